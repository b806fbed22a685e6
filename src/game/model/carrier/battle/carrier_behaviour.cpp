/*
 * Runs a raid on a carrier as a cycle between a neutral position and one stage at a time, paced by
 * methods that the animation calls. NextStage tells the animator which stage to go to;
 * ActionFinishTransition then frees the ships' weapons and enables the slot. ChangePlatformsStatus
 * closes the stage and leads back to the neutral position, or to the end of the mission when no
 * slot is left. The raid timer runs beside this and fails the mission at zero. Stage numbers count
 * from 0 in NextStage and SetStage, but from 1 in ActionFinishTransition and _currentStage. The
 * other components fade the stage markers and choose materials and pickups by game mode.
 */
#include "game/model/carrier/battle/carrier_behaviour.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/animation/animator.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderers/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_renderer.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/input/clickable_object.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/controller/gameplay_options.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/effects/effect_config.h"
#include "game/model/battle/effects/effect_holder.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/battle/weapons/bullet_pool.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/slots/platform_slot.h"
#include "game/model/missions/background/stage_background.h"
#include "game/model/missions/stage_controller.h"
#include "game/model/modes/mode_config.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane {

const Registered<PlatformComplexityInfo, CarrierBehaviour, CarrierMaterialSelector::Item, CarrierMaterialSelector,
                 CarrierCollectableProvider>
    registered;

// These texts have to match the parameter names in the animator asset letter for letter.
// Respelling one here would compile and still cut the link to the animation.
const AnimatorId CarrierBehaviour::Parameter::SelfAttackId("SelfAtack");
const AnimatorId CarrierBehaviour::Parameter::SetNeutralPositionId("SetNeutralPosition");
const AnimatorId CarrierBehaviour::Parameter::NeutralPositionId("NeutralPosition");
const AnimatorId CarrierBehaviour::Parameter::LeftId("TimeLeft");
const AnimatorId CarrierBehaviour::Parameter::TurretsDestroyedId("TurretsDestroyed");
const AnimatorId CarrierBehaviour::Parameter::StageId("Stage");
const AnimatorId CarrierBehaviour::Parameter::CarrierDeathId("CarrierDeath");

namespace {

const AnimatorId TiltId("Tilt");
const AnimatorId HyperdriveId("Gyperdrive");

Ref<GameplayManager> Battle() {
    return AppController::Gameplay();
}

// Null when no battle is running, so callers test the result before they read or write anything.
Ptr<GameplayData> BattleData() {
    const Ref<GameplayManager> battle = Battle();
    return battle ? battle->Data() : nullptr;
}

} // namespace

// The stage markers

void PlatformComplexityInfo::Describe(Fields<PlatformComplexityInfo>& f) {
    f("_renderer", &PlatformComplexityInfo::_renderer);
    f("_clickableObject", &PlatformComplexityInfo::_clickableObject);
    f("_text", &PlatformComplexityInfo::_text);
    f("_selectedSprite", &PlatformComplexityInfo::_selectedSprite);
    f("_inactiveSprite", &PlatformComplexityInfo::_inactiveSprite);
    f("_activeSprite", &PlatformComplexityInfo::_activeSprite);
    f("_fadeTime", &PlatformComplexityInfo::_fadeTime);
    f("_selectedTime", &PlatformComplexityInfo::_selectedTime);
}

// Writes the alpha straight away and leaves running tweens alone, so a fade in progress would
// overwrite it on its next step.
void PlatformComplexityInfo::SetAlpha(float alpha) {
    if (_renderer)
        _renderer->Color.a = alpha;
    if (_text) {
        Color color = _text->Color();
        color.a = alpha;
        _text->SetColor(color);
    }
}

// Hides the marker at once, without a tween. The picture's node stays active and the finished flag
// is not touched.
void PlatformComplexityInfo::FadeOut() {
    SetAlpha(0);
}

// Starts the fade and returns; the flag that tells its end goes up later, through FinishAfter. The
// flag is not lowered here, so a caller that waits for it has to lower it first, as
// SetActiveComplexityBlocks does.
void PlatformComplexityInfo::SetActive(bool active) {
    const float alpha = active ? 1.0f : 0.0f;
    // Showing takes half as long as hiding: a _fadeTime of 1 gives 0.5 seconds in and 1 second
    // out.
    const float seconds = active ? _fadeTime * 0.5f : _fadeTime;
    if (_renderer) {
        // Once the marker has been selected, the selected sprite wins over the other two,
        // whichever way the fade goes.
        const SpriteLink& sprite = _selected ? _selectedSprite : active ? _activeSprite : _inactiveSprite;
        if (sprite)
            _renderer->Sprite = sprite.Config();
        // An earlier fade has to stop first, or two tweens would pull the same alpha in different
        // directions.
        Tweens::KillAll(Owner(_renderer));
        // The node goes on before the fade in and off only after the fade out; otherwise the
        // change would not be seen.
        if (active)
            _renderer->Node().SetActive(true);
        const Ref<corvane::ClickableObject> button = _clickableObject;
        const Ref<SceneObject> picture(&_renderer->Node());
        // The picture may be destroyed while the fade runs, so the callback tests its reference
        // again. The button changes state at the end as well: a marker that fades in takes clicks
        // only once it is fully shown.
        Tweens::Fade(_renderer, alpha, seconds)->OnComplete({this, [this, active, picture] {
                                                                 if (!active && picture)
                                                                     picture->SetActive(false);
                                                                 if (_clickableObject)
                                                                     _clickableObject->SetEnabled(active);
                                                             }});
    }
    if (_text) {
        Tweens::KillAll(Owner(_text));
        Tweens::Fade(_text, alpha, seconds);
    }
    // Timed apart from the tweens, so that a marker without a renderer or a text still reports its
    // end and does not hold up the whole group.
    StartRoutine(FinishAfter(seconds));
}

void PlatformComplexityInfo::Select() {
    _selected = true;
    _animationFinished = false;
    if (_renderer) {
        if (_selectedSprite)
            _renderer->Sprite = _selectedSprite.Config();
        Tweens::KillAll(Owner(_renderer));
        const Ref<SceneObject> picture(&_renderer->Node());
        const Ref<TweenSequence> blink = Tweens::Sequence(Owner(_renderer));
        // One pass down and up takes half of _selectedTime, the same as the wait in FinishAfter
        // below. With a _selectedTime of 2, each fade lasts 0.5 seconds and the flag goes up after
        // 1 second, without waiting for the loops.
        blink->Append(Tweens::Fade(_renderer, 0.2f, _selectedTime * 0.25f));
        blink->Append(Tweens::Fade(_renderer, 1.0f, _selectedTime * 0.25f));
        blink->SetLoops(2);
        // The node is left switched off after the blink; a later SetActive(true) switches it on
        // again.
        blink->OnComplete({this, [picture] {
                               if (picture)
                                   picture->SetActive(false);
                           }});
    }
    StartRoutine(FinishAfter(_selectedTime * 0.5f));
}

Routine PlatformComplexityInfo::FinishAfter(float seconds) {
    co_yield WaitSeconds(seconds);
    _animationFinished = true;
}

void PlatformComplexityInfo::SetInfo(const std::string& complexityInfoTitle, Color complexityInfoColor) {
    if (!_text)
        return;
    _text->SetText(Localized(complexityInfoTitle));
    // The new colour takes over the present alpha, so that naming a hidden marker does not make it
    // appear.
    complexityInfoColor.a = _text->Color().a;
    _text->SetColor(complexityInfoColor);
}

void PlatformComplexityInfo::PreloadSprites() const {
    for (const SpriteLink* sprite : {&_selectedSprite, &_inactiveSprite, &_activeSprite})
        if (*sprite)
            sprite->Preload();
}

// Switches the button's whole node, while SetActive changes the enabled state of the button
// component. The two are independent: a node switched off here stays off through a fade in.
void PlatformComplexityInfo::SetEnabled(bool enabled) {
    if (_clickableObject)
        _clickableObject->Node().SetActive(enabled);
}

// The carrier

void CarrierBehaviour::Describe(Fields<CarrierBehaviour>& f) {
    f("_slots", &CarrierBehaviour::_slots);
    f("_platformTime", &CarrierBehaviour::_platformTime);
    f("_choosingTime", &CarrierBehaviour::_choosingTime);
    f("_carrierAnimator", &CarrierBehaviour::_carrierAnimator);
    f("_customz", &CarrierBehaviour::_customz);
    f("_zoomTime", &CarrierBehaviour::_zoomTime);
    f("_startEnemyId", &CarrierBehaviour::_startEnemyId);
    f("_transitionEffect", &CarrierBehaviour::_transitionEffect);
    f("_extraTimeToEndMatch", &CarrierBehaviour::_extraTimeToEndMatch);
    f("_platformComplexityInfos", &CarrierBehaviour::_platformComplexityInfos);
    f("_effectHolder", &CarrierBehaviour::_effectHolder);
    f("_destroyBullets", &CarrierBehaviour::_destroyBullets);
    // The animation finds these methods by the text given here. A method may be renamed in C++ as
    // long as its text stays the same.
    f.Method("ActionSetNeutralPositionFinished", &CarrierBehaviour::ActionSetNeutralPositionFinished);
    f.Method("ActionSetTimer", &CarrierBehaviour::ActionSetTimer);
    f.Method("ActionStartTimer", &CarrierBehaviour::ActionStartTimer);
    f.Method("ActionPauseTimer", &CarrierBehaviour::ActionPauseTimer);
    f.Method("ActionStartFlyAway", &CarrierBehaviour::ActionStartFlyAway);
    f.Method("StartTransition", &CarrierBehaviour::StartTransition);
    f.Method("ActionFinishTransition", &CarrierBehaviour::ActionFinishTransition);
    f.Method("ActionTiltEffect", &CarrierBehaviour::ActionTiltEffect);
    f.Method("ActionTransitionEffect", &CarrierBehaviour::ActionTransitionEffect);
    f.Method("ActionBackgroundSpeedModificator", &CarrierBehaviour::ActionBackgroundSpeedModificator);
}

void CarrierBehaviour::OnStart() {
    IGameplayContext* context = Context();
    const GameplayOptions* options = context ? &context->Options() : nullptr;
    _descriptor = options ? options->Carrier : std::nullopt;
    // A carrier from outside may bring levels below the range, which would build turrets without hit points that can
    // never be brought down: they count as level 0.
    if (_descriptor) {
        bool below = _descriptor->CoreLevel < 0;
        _descriptor->CoreLevel = std::max(_descriptor->CoreLevel, 0);
        if (_descriptor->Platforms)
            for (PlatformDescriptor& platform : *_descriptor->Platforms) {
                // Looked at before the clamps, which would wipe out the evidence. However many
                // levels are too low, one warning comes out at the end.
                below = below || platform.Level < 0 || platform.EnergyLevel < 0;
                platform.Level = std::max<int16_t>(platform.Level, 0);
                platform.EnergyLevel = std::max<int16_t>(platform.EnergyLevel, 0);
            }
        if (below)
            Log::Warning("The carrier's levels are below the range and count as 0");
    }
    const Ptr<ModeConfig> mode = options ? options->Mode() : nullptr;
    const ModeGameplayType type = mode ? mode->GameplayType : ModeGameplayType{};
    // A time of 0 or less in the config counts as not set and leaves the component's own
    // _platformTime in force.
    if (const Ptr<CarrierMechanicsConfig> mechanics = CarrierMechanicsConfig::Instance())
        if (const int32_t time = mechanics->GetCurrentPlatformTime(type); time > 0)
            _platformTime = time;
    SetBool(Parameter::SelfAttackId, mode && type == ModeGameplayType::SelfAttack);

    const Ptr<GameplayData> data = BattleData();
    for (const Ref<PlatformSlot>& slot : _slots) {
        if (!slot)
            continue;
        slot->Init(context, Ref<CarrierBehaviour>(this));
        PlatformInfo info;
        info.PlatformIndex = slot->Index();
        // NextStage replaces this with the place in the order of play once the stage is picked.
        info.PickIndex = PlatformInfo::NotReached;
        info.Locked = slot->Dead();
        const PlatformDescriptor* platform = _descriptor ? _descriptor->GetPlatformDescriptor(slot->Index()) : nullptr;
        // Only valid ids count as turrets: a list of valid, empty, valid gives 2. A slot that the
        // descriptor does not mention keeps the default count.
        if (platform)
            info.TurretCount = static_cast<int32_t>(
                std::ranges::count_if(OrEmpty(platform->Turrets), [](const ResourceId& id) { return id.Valid(); }));
        if (data)
            data->PlatformData.push_back(info);
    }
    // A carrier from outside may name stages that this carrier does not have: they are left out.
    if (_descriptor)
        for (const PlatformDescriptor& platform : OrEmpty(_descriptor->Platforms))
            if (!std::ranges::any_of(
                    _slots, [&](const Ref<PlatformSlot>& slot) { return slot && slot->Index() == platform.Index; }))
                Log::Warning("The carrier has no stage {0} for platform {1}", platform.Index, platform.Geometry.Id);
    // The raid opens as it goes on after each platform: at the neutral position, with weapons
    // held, here with 0 completed stages.
    SetNeutralTransition();
    UpdateComplexity();
    for (const Ref<PlatformComplexityInfo>& marker : _platformComplexityInfos)
        if (marker)
            marker->FadeOut();
    // A carrier without a platform to fight has nothing left standing: the raid ends as after its last platform,
    // rather than holding the pilots at the neutral position for good.
    if (std::ranges::none_of(_slots, [](const Ref<PlatformSlot>& slot) { return slot && !slot->Dead(); })) {
        Log::Warning("The carrier has no platform to fight");
        StartRoutine(CompleteAfter(static_cast<float>(_extraTimeToEndMatch)));
    }
}

// Each subscription is dropped together with its flag. A flag left standing would keep ResetState
// or ActionStartTimer from subscribing again if the carrier is switched back on.
void CarrierBehaviour::OnDisable() {
    if (const Ref<ITimeManager> time = AppController::Time())
        time->TickEvent.Remove(this, &CarrierBehaviour::TimeOnTickEvent);
    _ticking = false;
    if (const Ref<GameplayManager> battle = Battle()) {
        battle->PlayerShipSpawnEvent.Remove(this, &CarrierBehaviour::OnPlayerShipSpawn);
        battle->RemotePlayerSpawnEvent.Remove(this, &CarrierBehaviour::OnRemotePlayerSpawn);
    }
    _playerSpawnSubscribed = _remoteSpawnSubscribed = false;
}

// Compares the slot's own index, not its place in _slots as NextStage does.
bool CarrierBehaviour::IsStageAlive(int32_t stage) const {
    return std::ranges::any_of(
        _slots, [&](const Ref<PlatformSlot>& slot) { return slot && slot->Index() == stage && !slot->Dead(); });
}

// A carrier without markers counts as finished, so nobody waits for a fade that does not exist.
bool CarrierBehaviour::ComplexityAnimationFinished() const {
    return std::ranges::all_of(_platformComplexityInfos, [](const Ref<PlatformComplexityInfo>& marker) {
        return marker && marker->AnimationFinished();
    });
}

void CarrierBehaviour::SetComplexityAnimationFinished(bool value) {
    for (const Ref<PlatformComplexityInfo>& marker : _platformComplexityInfos)
        if (marker)
            marker->SetAnimationFinished(value);
}

void CarrierBehaviour::SetActiveComplexityBlocks(bool active) {
    // Lowered before the fades start, so that a flag left over from an earlier fade is not taken
    // for the end of this one.
    SetComplexityAnimationFinished(false);
    for (const Ref<PlatformComplexityInfo>& marker : _platformComplexityInfos)
        if (marker)
            marker->SetActive(active);
}

// A marker's place in the list is the platform index it stands for. Markers whose platform is
// missing or has no valid geometry are faded out; without a descriptor or with no platforms in it,
// the markers stay as they are.
void CarrierBehaviour::UpdateComplexity() {
    if (!_descriptor || OrEmpty(_descriptor->Platforms).empty())
        return;
    for (size_t i = 0; i < _platformComplexityInfos.size(); ++i) {
        const PlatformDescriptor* platform = _descriptor->GetPlatformDescriptor(static_cast<int32_t>(i));
        if ((!platform || !platform->Geometry.Valid()) && _platformComplexityInfos[i])
            _platformComplexityInfos[i]->SetActive(false);
    }
}

// The stage cycle

void CarrierBehaviour::SetNeutralTransition() {
    StorageStage(false);
    ResetState();
    SetBool(Parameter::SetNeutralPositionId, true);
    // The number of completed stages picks the neutral position: 0 at the start of the raid, 1
    // after the first platform.
    SetInt(Parameter::NeutralPositionId, _completedStages);
}

// Does the camera move and the weapon hold of SetNeutralTransition, but leaves the animator's
// parameters alone.
void CarrierBehaviour::StartTransition() {
    StorageStage(false);
    ResetState();
}

void CarrierBehaviour::StorageStage(bool start) {
    if (_carrierAnimator && start)
        SetBool(Parameter::TurretsDestroyedId, true);
    const Ref<Camera> camera = GameCamera::GameplayCamera();
    if (!camera)
        return;
    const Ref<SceneObject> node(&camera->Node());
    // Two fixed depths, so that a zoom cut short or a call out of turn leaves no drift.
    if (!_baseDepth)
        _baseDepth = node->Position().z;
    Vector3 target = node->Position();
    // With a base depth of -10 and a _customz of -3, the camera goes to -13 between stages and
    // back to -10 when start is true.
    target.z = start ? *_baseDepth : *_baseDepth + _customz;
    // The last zoom has to end first, or both would move the same camera node.
    Tweens::Kill(_zoom);
    _zoom = Tweens::Move(node, target, _zoomTime);
}

// Clears the bullets and holds the fire of both ships. A ship that has not spawned yet is held
// when its spawn event arrives; the subscribed flags keep repeated calls from adding the handler
// twice.
void CarrierBehaviour::ResetState() {
    BulletPool::Instance().PushAll();
    const Ref<GameplayManager> battle = Battle();
    const Ptr<GameplayData> data = battle ? battle->Data() : nullptr;
    const Ref<Ship> player = data ? data->PlayerShip : nullptr;
    if (player) {
        HoldShip(player, _heldPlayer);
    } else if (battle && !_playerSpawnSubscribed) {
        _playerSpawnSubscribed = true;
        battle->PlayerShipSpawnEvent.Add(this, &CarrierBehaviour::OnPlayerShipSpawn);
    }
    const Ref<Ship> remote = data ? data->RemotePlayerShip : nullptr;
    if (remote) {
        HoldShip(remote, _heldRemote);
    } else if (battle && !_remoteSpawnSubscribed) {
        _remoteSpawnSubscribed = true;
        battle->RemotePlayerSpawnEvent.Add(this, &CarrierBehaviour::OnRemotePlayerSpawn);
    }
}

void CarrierBehaviour::HoldShip(const Ref<Ship>& ship, Ref<Ship>& held) {
    // Pauses are counted and only the next stage's start releases one: the carrier holds at most one on a ship.
    if (held == ship)
        return;
    held = ship;
    ship->PauseWeapons(true, SlotPointMask::All, false);
}

// Takes back a pause only if this carrier put it on this ship, since releasing another one's pause
// would upset the count. The ship's sleep ends either way. The ship must not be null; SetStage
// checks that first.
void CarrierBehaviour::ReleaseShip(const Ref<Ship>& ship, Ref<Ship>& held) {
    if (held == ship)
        ship->PauseWeapons(false, SlotPointMask::All, false);
    held = nullptr;
    ship->ChangeSleep(false);
}

void CarrierBehaviour::OnPlayerShipSpawn(const Ref<Ship>& ship, SpawnType) {
    // The handler serves one spawn and takes itself off; the next ResetState adds it again if the
    // ship is missing then.
    if (const Ref<GameplayManager> battle = Battle())
        battle->PlayerShipSpawnEvent.Remove(this, &CarrierBehaviour::OnPlayerShipSpawn);
    _playerSpawnSubscribed = false;
    if (ship)
        HoldShip(ship, _heldPlayer);
}

void CarrierBehaviour::OnRemotePlayerSpawn(const Ref<Ship>& ship) {
    if (const Ref<GameplayManager> battle = Battle())
        battle->RemotePlayerSpawnEvent.Remove(this, &CarrierBehaviour::OnRemotePlayerSpawn);
    _remoteSpawnSubscribed = false;
    if (ship)
        HoldShip(ship, _heldRemote);
}

// Takes a stage counted from 0. A number out of range, an empty slot or a dead one is turned down
// before the animator or the battle data change, so the carrier stays at its neutral position.
void CarrierBehaviour::NextStage(int32_t stage) {
    if (stage < 0 || static_cast<size_t>(stage) >= _slots.size() || !_slots[stage] || _slots[stage]->Dead())
        return;
    SetBool(Parameter::SetNeutralPositionId, false);
    SetInt(Parameter::StageId, stage);
    if (const Ptr<GameplayData> data = BattleData()) {
        data->SetCurrentPlatformData(stage);
        // The picks are numbered in order of play: if stage 3 is chosen first, its record gets 0,
        // and the next stage chosen gets 1.
        if (PlatformInfo* record = data->CurrentPlatformData())
            record->PickIndex = _completedStages;
    }
}

void CarrierBehaviour::SetStage(int32_t stage) {
    const Ref<GameplayManager> battle = Battle();
    const Ptr<GameplayData> data = battle ? battle->Data() : nullptr;
    if (const Ref<Ship> player = data ? data->PlayerShip : nullptr)
        ReleaseShip(player, _heldPlayer);
    if (const Ref<Ship> remote = data ? data->RemotePlayerShip : nullptr)
        ReleaseShip(remote, _heldRemote);
    if (battle) {
        // A ship that was still awaited no longer needs holding once the stage runs. If the
        // handlers stayed, a ship spawning in mid-stage would have its weapons paused.
        battle->PlayerShipSpawnEvent.Remove(this, &CarrierBehaviour::OnPlayerShipSpawn);
        battle->RemotePlayerSpawnEvent.Remove(this, &CarrierBehaviour::OnRemotePlayerSpawn);
        battle->SetCarrierStage(stage);
    }
    _playerSpawnSubscribed = _remoteSpawnSubscribed = false;
}

// _currentStage counts from 1 and 0 means no stage. With three slots, 3 gives the last one and 4
// gives null.
Ref<PlatformSlot> CarrierBehaviour::GetCurrentSlot() const {
    if (_currentStage <= 0 || static_cast<size_t>(_currentStage) > _slots.size())
        return nullptr;
    return _slots[static_cast<size_t>(_currentStage - 1)];
}

void CarrierBehaviour::ChangePlatformsStatus() {
    const Ref<GameplayManager> battle = Battle();
    const Ptr<GameplayData> data = battle ? battle->Data() : nullptr;
    // Past the started state the outcome is settled, so neither the records nor the stage count
    // change any more. The test relies on the order of the GameplayState values.
    if (data && data->State > GameplayState::Started)
        return;
    if (data && Node().IsActiveInHierarchy())
        if (PlatformInfo* record = data->CurrentPlatformData()) {
            // Passed says that the stage is over; Completed also asks that the local player is
            // alive at that moment.
            record->Completed = !data->IsLocalPlayerDead();
            record->Passed = true;
        }
    // Has to come before SetNeutralTransition, which hands the new count to the animator as the
    // next neutral position.
    ++_completedStages;
    if (battle)
        battle->DispatchChangePlatform();
    const bool remaining =
        std::ranges::any_of(_slots, [](const Ref<PlatformSlot>& slot) { return slot && !slot->Dead(); });
    if (remaining) {
        SetBool(Parameter::TurretsDestroyedId, false);
        SetNeutralTransition();
        return;
    }
    // The animator gets the number of the last stage counted from 1, as _currentStage holds it.
    SetInt(Parameter::CarrierDeathId, _currentStage);
    ResetState();
    if (IsActiveAndEnabled())
        StartRoutine(CompleteAfter(static_cast<float>(_extraTimeToEndMatch)));
}

Routine CarrierBehaviour::CompleteAfter(float seconds) {
    co_yield WaitSeconds(seconds);
    // The battle is looked up after the wait, because it may have ended in the meantime.
    if (const Ref<GameplayManager> battle = Battle())
        battle->CompleteMission(false, true, true);
}

// The animation's calls

void CarrierBehaviour::ActionSetNeutralPositionFinished() {
    if (const Ref<GameplayManager> battle = Battle())
        battle->ShowNeutralCarrierPosition(Ref<CarrierBehaviour>(this));
    // Run again at the neutral position, so that markers without a platform are hidden each time
    // the choice comes up.
    UpdateComplexity();
}

// Counts stages from 1: a call with 3 leads to SetStage(2) and enables _slots[2]. A repeated call
// with the same stage does nothing, so the slot is not enabled twice.
void CarrierBehaviour::ActionFinishTransition(int stage) {
    if (stage == _currentStage)
        return;
    _currentStage = stage;
    SetStage(stage - 1);
    if (const Ref<PlatformSlot> slot = GetCurrentSlot())
        slot->Enable();
}

void CarrierBehaviour::ActionTiltEffect(int tiltParam) {
    if (const Ptr<GameplayData> data = BattleData()) {
        if (data->PlayerShip)
            data->PlayerShip->SetTransition(TiltId.Value, tiltParam);
        if (data->RemotePlayerShip)
            data->RemotePlayerShip->SetTransition(TiltId.Value, tiltParam);
    }
}

// Stands for a switch: 1 or more adds the effect, anything less removes it. The ships receive the
// number itself.
void CarrierBehaviour::ActionTransitionEffect(int enable) {
    if (_effectHolder) {
        if (enable >= 1) {
            if (const Ptr<EffectConfig> config = _transitionEffect.Load())
                _playerTransitionEffect = _effectHolder->Add(config, SlotKind::Center, false);
        } else if (_playerTransitionEffect) {
            // The handle is emptied as it is handed over, so a second call to switch off finds
            // nothing to remove.
            _effectHolder->Remove(std::exchange(_playerTransitionEffect, nullptr));
        }
    }
    if (const Ptr<GameplayData> data = BattleData()) {
        if (data->PlayerShip)
            data->PlayerShip->SetTransition(HyperdriveId.Value, enable);
        if (data->RemotePlayerShip)
            data->RemotePlayerShip->SetTransition(HyperdriveId.Value, enable);
    }
}

void CarrierBehaviour::ActionBackgroundSpeedModificator(float speed) {
    IGameplayContext* context = Context();
    const Ref<IGameplayStageSystem> stage = context ? context->Stage() : nullptr;
    const Ref<StageController> controller = stage ? stage->Controller() : nullptr;
    if (controller && controller->Background())
        controller->Background()->AddSpeed(speed);
}

// The raid timer

int32_t CarrierBehaviour::TimeLeft() const {
    const Ref<ITimeManager> time = AppController::Time();
    // Before the timer starts nothing has gone by; a clock that jumps still gives a count of seconds.
    if (!time || _startDateTime == DateTime::MinValue)
        return _remainingTime;
    const double elapsed = (time->SystemTimeUTC() - _startDateTime).TotalSeconds();
    const double limit = static_cast<double>(std::numeric_limits<int32_t>::max() / 2);
    // Whole seconds are cut, not rounded: 120 at the start and 30.9 seconds gone leave 90. The
    // limit of half the int32_t range keeps the conversion defined and leaves room for the
    // subtraction. A clock set back gives a negative elapsed time, which adds seconds.
    return _remainingTime - static_cast<int32_t>(std::clamp(std::trunc(elapsed), -limit, limit));
}

void CarrierBehaviour::ActionSetTimer(int init) {
    if (init < 1 || _timerInit)
        return;
    _timerInit = true;
    // Counts once in a raid, however often the animation calls. The time is added rather than set,
    // so seconds that AddTimeLimit gave beforehand are kept.
    _remainingTime += _platformTime;
}

void CarrierBehaviour::ActionStartTimer() {
    const Ref<ITimeManager> time = AppController::Time();
    if (time) {
        // Counting starts afresh from _remainingTime, which must already hold what is left.
        // ActionSetTimer fills it for the first stage and ActionPauseTimer for the following ones.
        _startDateTime = time->SystemTimeUTC();
        if (!_ticking)
            time->TickEvent.Add(this, &CarrierBehaviour::TimeOnTickEvent);
        _ticking = true;
    }
    if (const Ptr<GameplayData> data = BattleData())
        data->SetTimeLimit(static_cast<float>(TimeLeft()));
}

void CarrierBehaviour::ActionPauseTimer() {
    if (const Ref<ITimeManager> time = AppController::Time())
        time->TickEvent.Remove(this, &CarrierBehaviour::TimeOnTickEvent);
    _ticking = false;
    const Ptr<GameplayData> data = BattleData();
    const bool destroyed =
        std::ranges::all_of(_slots, [](const Ref<PlatformSlot>& slot) { return !slot || slot->Dead(); });
    if (destroyed) {
        // With no platform left to fight there is no time to add, and the pause is reported with
        // 0.
        if (data)
            data->PauseTimeLimit(0);
        return;
    }
    // What is left carries over and the next platform's time comes on top: 40 seconds left and a
    // _platformTime of 60 make 100. The next ActionStartTimer counts down from there.
    _remainingTime = TimeLeft() + _platformTime;
    if (data) {
        data->SetTimeLimit(static_cast<float>(_remainingTime));
        data->PauseTimeLimit(_platformTime);
    }
}

// The start time stays as it is, so the extra seconds show in TimeLeft at once: 30 left and 15
// added give 45.
void CarrierBehaviour::AddTimeLimit(int32_t seconds) {
    _remainingTime += seconds;
    if (const Ptr<GameplayData> data = BattleData())
        data->SetTimeLimit(static_cast<float>(TimeLeft()));
}

// A carrier that is hidden or has no animator neither shows the time nor fails the mission. At 1
// second left the raid still goes on; at 0 it is lost.
void CarrierBehaviour::TimeOnTickEvent() {
    if (!_carrierAnimator || !Node().IsActiveInHierarchy())
        return;
    const int32_t left = TimeLeft();
    SetInt(Parameter::LeftId, left);
    if (left < 1)
        if (const Ref<GameplayManager> battle = Battle())
            battle->MissionFail(false, true, true);
}

// The animator is optional: without one the value is dropped and the rest of the cycle carries on.
void CarrierBehaviour::SetBool(AnimatorId id, bool value) {
    if (_carrierAnimator)
        _carrierAnimator->SetBool(id, value);
}

void CarrierBehaviour::SetInt(AnimatorId id, int value) {
    if (_carrierAnimator)
        _carrierAnimator->SetInt(id, value);
}

// The carrier's look and drops

namespace {

ModeGameplayType GameplayTypeOf(const IGameplayContext* context) {
    const Ptr<ModeConfig> mode = context ? context->Options().Mode() : nullptr;
    return mode ? mode->GameplayType : ModeGameplayType{};
}

} // namespace

void CarrierMaterialSelector::Item::Describe(Fields<Item>& f) {
    f("_renderer", &Item::_renderer);
    f("_normalMaterial", &Item::_normalMaterial);
    f("_enemyMaterial", &Item::_enemyMaterial);
}

void CarrierMaterialSelector::Item::Apply(bool isEnemy) const {
    const MaterialLinkSafe& link = isEnemy ? _enemyMaterial : _normalMaterial;
    // An empty link leaves the renderer with the material it already has.
    if (_renderer && link)
        _renderer->Material = link.Config();
}

void CarrierMaterialSelector::Describe(Fields<CarrierMaterialSelector>& f) {
    f("_items", &CarrierMaterialSelector::_items);
}

void CarrierMaterialSelector::OnStart() {
    // Self attack shows the normal materials, and other game types show the enemy ones.
    const bool isEnemy = GameplayTypeOf(Context()) != ModeGameplayType::SelfAttack;
    for (const Item& item : _items)
        if (item._renderer)
            item.Apply(isEnemy);
}

void CarrierCollectableProvider::Describe(Fields<CarrierCollectableProvider>& f) {
    f("_state", &CarrierCollectableProvider::_state);
}

CollectableMakerLink CarrierCollectableProvider::Collectables() const {
    const Ref<GameplayManager> battle = Battle();
    const IGameplayContext* context = battle ? battle->Context().Get() : nullptr;
    if (!context || !context->Options().Mode())
        return {};
    const Ptr<CarrierMechanicsConfig> mechanics = CarrierMechanicsConfig::Instance();
    const std::vector<CollectableMakerLink>& pickups =
        mechanics->GetCurrentPickups(context->Options().Mode()->GameplayType);
    // Has to come before the clamp, whose upper bound would otherwise be -1, below its lower one.
    if (pickups.empty())
        return {};
    // A _state outside the list takes the nearest end: with three pickups, -1 gives the first and
    // 7 the last.
    return pickups[static_cast<size_t>(std::clamp<int32_t>(_state, 0, static_cast<int32_t>(pickups.size()) - 1))];
}

Routine CarrierCollectableProvider::PreloadEnumerator(int count) {
    const Ref<GameplayManager> battle = Battle();
    const IGameplayContext* context = battle ? battle->Context().Get() : nullptr;
    const Ptr<ModeConfig> mode = context ? context->Options().Mode() : nullptr;
    const Ptr<CarrierMechanicsConfig> mechanics = CarrierMechanicsConfig::Instance();
    // Held as a copy, since the routine stops at each co_yield and a reference would depend on the
    // config's list staying put in between.
    const std::vector<CollectableMakerLink> pickups =
        mechanics->GetCurrentPickups(mode ? mode->GameplayType : ModeGameplayType{});
    size_t n = pickups.size();
    if (context && context->Options().Carrier) {
        const auto& platforms = OrEmpty(context->Options().Carrier->Platforms);
        // Pickups beyond the number of platforms with valid geometry are not preloaded: five
        // pickups and three such platforms load the first three. Without a carrier in the options
        // the whole list is loaded.
        n = std::min<size_t>(n, static_cast<size_t>(std::ranges::count_if(
                                    platforms, [](const PlatformDescriptor& p) { return p.Geometry.Valid(); })));
    }
    for (size_t i = 0; i < n; ++i)
        if (const Ptr<CollectableMaker> maker = pickups[i].Load())
            co_yield maker->PreloadEnumerator(count);
}

} // namespace corvane
