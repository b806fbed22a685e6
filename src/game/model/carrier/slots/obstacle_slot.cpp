/*
 * Runs a device on a platform from set-up to death. InitSlot finds the body, joins the
 * fixed-update loop and leaves the slot disabled; EnableSlot then switches colliders, hammers,
 * summoners and controlled weapons on and off. When the body dies, OnDeathEvent changes what is
 * drawn, raises the slot's own DeathEvent once and leaves the loop. The gun slot readies its
 * weapon before the shared set-up so that the set-up can hold it, while the hammer slot sets its
 * damage afterwards because it needs the body found there.
 */
#include "game/model/carrier/slots/obstacle_slot.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/animation/animation_player.h"
#include "engine/graphics/renderers/renderer.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/model/battle/ai/rail_slot.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/battle/weapons/spawner.h"
#include "game/model/carrier/devices/hammer_slot.h"
#include "game/model/carrier/devices/obstacle_config.h"
#include "game/model/carrier/devices/simple_summoner.h"
#include "game/model/carrier/slots/turret_slot.h"

#include <algorithm>

namespace corvane {

const Registered<ObstacleSlot, GunDeviceSlot, HammerDeviceSlot> registered;

void ObstacleSlot::Describe(Fields<ObstacleSlot>& f) {
    f("_body", &ObstacleSlot::_body);
    f("_deadObject", &ObstacleSlot::_deadObject);
    f("_liveRender", &ObstacleSlot::_liveRender);
    f("_visibleOnDeath", &ObstacleSlot::_visibleOnDeath);
    f("_hideOnDestroyedPlatform", &ObstacleSlot::_hideOnDestroyedPlatform);
    f("_animation", &ObstacleSlot::_animation);
}

// Without a body the slot is neither registered nor configured. With a body but no config it is
// registered and disabled, yet spawns no weapons and does not listen for the body's death.
void ObstacleSlot::InitSlot(const Ptr<ObstacleConfig>& config, int32_t levelOffset) {
    if (!_body)
        _body = Node().GetComponentInChildren<corvane::Body>();
    if (!_body) {
        // Dead from the start, so that it never holds its platform back.
        Log::Warning("Body Required, obstacle name {0}", Node().Name());
        _dead = true;
        return;
    }
    Register();
    _config = config;
    _body->InTouchable = true;
    // Must follow the assignment of _config, which EnableSlot reads to hold weapons and to set the
    // body's flags.
    EnableSlot(false);
    if (!_config)
        return;
    // With a platform offset of 4 and a device offset of 2, weapons and summoners get level 6,
    // while a spawner's bonus offset below stays 4.
    const int32_t level = levelOffset + _config->LevelOffset;
    // Under WeaponControl nothing is spawned here, so no weapon appears after EnableSlot has
    // already taken its hold.
    if (!_config->Required && !_config->WeaponControl) {
        WeaponData data;
        data.Level = 1;
        for (const Ref<SlotPoint>& mount : Node().GetComponentsInChildren<SlotPoint>(Inactive::Include)) {
            mount->ReSpawnWeapon(_config->Rank, level, _body, data);
            // A spawner's bonus level follows the platform alone, not the device's own offset.
            if (const Ref<Spawner> spawner = mount->Weapon().As<Spawner>())
                spawner->SetBonusLevelOffset(levelOffset);
        }
    }
    if (_animation && _config->AnimationOnActive)
        PlayClip(_config->AnimationOnActive);
    const Ptr<SummonerDeviceConfig> summoning = _config.As<SummonerDeviceConfig>();
    for (const Ref<SimpleSummoner>& summoner : Node().GetComponentsInChildren<SimpleSummoner>(Inactive::Include)) {
        summoner->SetLevelOffset(level);
        if (summoning)
            summoner->Init(summoning);
    }
    // Dropped again in Unsubscribe, when the mission finishes, and in OnDisable.
    _body->DeathEvent.Add(this, &ObstacleSlot::OnDeathEvent);
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->MissionFinishEvent.Add(this, &ObstacleSlot::Unsubscribe);
}

// Without a config only the colliders, hammers and summoners are switched. Weapons are paused only
// under WeaponControl; others are left alone by a disabled slot.
void ObstacleSlot::EnableSlot(bool enable) {
    _enabled = enable;
    // Inactive children are included, so a collider whose object is activated later already has
    // the right state.
    for (const Ref<Collider>& collider : Node().GetComponentsInChildren<Collider>(Inactive::Include))
        collider->SetEnabled(enable);
    for (const Ref<HammerSlot>& hammer : Node().GetComponentsInChildren<HammerSlot>())
        hammer->SetPause(!enable);
    for (const Ref<SimpleSummoner>& summoner : Node().GetComponentsInChildren<SimpleSummoner>())
        summoner->SetPause(!enable);
    if (!_config)
        return;
    if (_config->WeaponControl)
        HoldWeapons(!enable);
    if (_body) {
        _body->ForceImmortal = _body->IsImmortal() || _config->Immortal;
        _body->IsTargetable = enable && !_body->IsImmortal();
    }
    RailInit();
}

// Calls of hold, hold, release pause each weapon once and unpause it once, as the repeated hold
// returns early.
void ObstacleSlot::HoldWeapons(bool hold) {
    // Pauses are counted: a hold taken at every phase change would never be released in a later phase.
    if (hold == _weaponsHeld)
        return;
    _weaponsHeld = hold;
    // The release reaches the weapons that the hold reached.
    if (hold)
        _heldWeapons = Node().GetComponentsInChildren<CarrierWeaponBehaviour>();
    // The list is kept from hold to release, and a reference in it may have become empty by then.
    for (const Ref<CarrierWeaponBehaviour>& weapon : _heldWeapons)
        if (weapon)
            weapon->SetPause(hold);
    if (!hold)
        _heldWeapons.clear();
}

// True only between a hold and its release, since the release empties the list. Compares identity,
// not settings.
bool ObstacleSlot::Holds(const CarrierWeaponBehaviour& weapon) const {
    return std::ranges::any_of(_heldWeapons, [&](const Ref<CarrierWeaponBehaviour>& held) { return held == &weapon; });
}

void ObstacleSlot::Kill() {
    if (!_body)
        return;
    // EnableSlot may have set ForceImmortal from the config, so it is cleared before the kill.
    _body->ForceImmortal = false;
    _body->Kill(DamageReason::Damage);
}

// Called by every EnableSlot that has a config, for disabling as well as enabling, so StartMoving
// and Init are repeated on each switch. Under a config of another kind the hammers are given a
// null one.
void ObstacleSlot::RailInit() {
    for (const Ref<RailSlot>& rail : Node().GetComponentsInChildren<RailSlot>())
        rail->StartMoving();
    const Ptr<HammerDeviceConfig> hammerConfig = _config.As<HammerDeviceConfig>();
    for (const Ref<HammerSlot>& hammer : Node().GetComponentsInChildren<HammerSlot>())
        hammer->Init(hammerConfig);
}

// The _dead flag lets the body of this handler run once; a further death only leaves the loop.
// With _visibleOnDeath the renderers stay as they are and no dead object is made.
void ObstacleSlot::OnDeathEvent(corvane::Body&, DamageReason, bool) {
    if (_dead) {
        Unregister();
        return;
    }
    if (!_visibleOnDeath) {
        const Ref<SceneObject> parent = Node().Parent();
        // The order matters: first all under the parent go dark, then this node's children are
        // shown, and last the _liveRender ones are hidden, as they may be among those just shown.
        // A renderer on the node itself is not turned back on.
        if (parent)
            for (const Ref<Renderer>& renderer : parent->GetComponentsInChildren<Renderer>())
                renderer->SetEnabled(false);
        for (const Ref<Renderer>& renderer : Node().GetComponentsInChildren<Renderer>())
            if (&renderer->Node() != &Node())
                renderer->SetEnabled(true);
        for (const Ref<Renderer>& renderer : _liveRender)
            if (renderer)
                renderer->SetEnabled(false);
        // Made after the parent's renderers are switched off, or the new object's would be
        // switched off with them.
        if (_deadObject && parent)
            _deadObject.Instantiate(parent);
    }
    // Set before DeathEvent is raised, so a listener that brings about another death call meets
    // the guard and the event is not raised twice.
    _dead = true;
    for (const Ref<SimpleSummoner>& summoner : Node().GetComponentsInChildren<SimpleSummoner>())
        summoner->Dead(false);
    for (const Ref<RailSlot>& rail : Node().GetComponentsInChildren<RailSlot>())
        rail->Dead();
    DeathEvent(*this);
    Unregister();
}

// From here on a death of the body no longer reaches OnDeathEvent, so the slot neither changes its
// look nor raises DeathEvent.
void ObstacleSlot::Unsubscribe() {
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->MissionFinishEvent.Remove(this, &ObstacleSlot::Unsubscribe);
    if (_body)
        _body->DeathEvent.Remove(this, &ObstacleSlot::OnDeathEvent);
}

// The state's number is not used: each call plays the same transition clip, if the config has one.
void ObstacleSlot::SetState(int) {
    if (_animation && _config && _config->StateAnimationTransition)
        PlayClip(_config->StateAnimationTransition);
}

// Only plays a clip; weapons, hammers and summoners are paused through EnableSlot.
void ObstacleSlot::SetPause(bool value) {
    if (!_animation || !_config)
        return;
    const AnimationClipLink& clip = value ? _config->OnPauseAnimation : _config->OnUnpauseAnimation;
    if (clip)
        PlayClip(clip);
}

// Passes the fixed step on to the body. The slot is on the LoopManager from InitSlot until death
// or OnDisable.
void ObstacleSlot::OnFixedUpdate(float) {
    if (_body)
        _body->OnFixedUpdate();
}

// After a death the slot has already left the loop, and the flag in Unregister makes the second
// call do nothing.
void ObstacleSlot::OnDisable() {
    if (_body)
        _body->DeathEvent.Remove(this, &ObstacleSlot::OnDeathEvent);
    Unregister();
}

// The flag pairs each registration with one removal, even if InitSlot runs twice or a disable
// follows a death.
void ObstacleSlot::Register() {
    if (_registered)
        return;
    _registered = true;
    LoopManager::Register(this);
}

void ObstacleSlot::Unregister() {
    if (!_registered)
        return;
    _registered = false;
    LoopManager::Unregister(this);
}

// Callers must have checked _animation. A clip that does not resolve is skipped, and the animation
// goes on as it was.
void ObstacleSlot::PlayClip(const AnimationClipLink& clip) {
    if (const Ptr<AnimationClip> loaded = clip.Config())
        _animation->Play(loaded);
}

void GunDeviceSlot::Describe(Fields<GunDeviceSlot>& f) {
    f.Base<ObstacleSlot>();
    f("_weapon", &GunDeviceSlot::_weapon);
}

// Takes the assigned weapon, else one on the node, else adds one, so that InitSlot can use _weapon
// without a check.
void GunDeviceSlot::OnCreate() {
    if (!_weapon)
        _weapon = Node().GetComponent<CarrierWeaponBehaviour>();
    if (!_weapon)
        _weapon = Node().AddComponent<CarrierWeaponBehaviour>();
}

// A config of another kind is logged and leaves the weapon unset, but the shared set-up still runs
// with it. That set-up comes last because it disables the slot and so holds this weapon under
// WeaponControl.
void GunDeviceSlot::InitSlot(const Ptr<ObstacleConfig>& config, int32_t levelOffset) {
    if (const Ptr<GunDeviceConfig> gun = config.As<GunDeviceConfig>()) {
        _weapon->InitTurret(Ref<SceneObject>(&Node()), gun->GunStruct ? &*gun->GunStruct : nullptr,
                            levelOffset + gun->LevelOffset);
        _weapon->ResetState();
        _weapon->UpdateGunSettings();
    } else {
        Log::Error("{0} is not a gun config", config ? config->ToString() : std::string("none"));
    }
    ObstacleSlot::InitSlot(config, levelOffset);
}

void HammerDeviceSlot::Describe(Fields<HammerDeviceSlot>& f) {
    f.Base<ObstacleSlot>();
}

void HammerDeviceSlot::InitSlot(const Ptr<ObstacleConfig>& config, int32_t levelOffset) {
    // Comes first because it finds the body that the damage is set on; Body() can still be null
    // afterwards.
    ObstacleSlot::InitSlot(config, levelOffset);
    const Ptr<HammerDeviceConfig> hammer = config.As<HammerDeviceConfig>();
    if (!hammer) {
        Log::Error("{0} is not a hammer config", config ? config->ToString() : std::string("none"));
        return;
    }
    // The platform's and the device's offsets add up: 3 and 1 read the damage at level 4.
    if (Body() && hammer->Damage)
        Body()->SetDamage({DamageType::Body, hammer->Damage->Value(levelOffset + hammer->LevelOffset)}, true);
}

} // namespace corvane
