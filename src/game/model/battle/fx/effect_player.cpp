/*
 * Turns named events into spawned visuals and sounds. An event, or enabling the object, selects
 * slots; each slot spawns at once or through a delayed routine, and both ways end in SpawnNow.
 * Attached instances are tracked in _spawnedInstances until their pool reports them back or the
 * player is disabled, while those spawned in the world are not tracked and outlast the player's
 * disabling. PreloadEnumerator walks the same slots to fill the pools beforehand.
 */
#include "game/model/battle/fx/effect_player.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/model/battle/fx/effect_helper.h"
#include "game/model/battle/visuals/hit_pool.h"

#include <algorithm>

namespace corvane {

void EffectSlot::Describe(Fields<EffectSlot>& f) {
    f("_event", &EffectSlot::_event);
    f("_transform", &EffectSlot::_transform);
    f("_inWorld", &EffectSlot::_inWorld);
    f("_freezeRotation", &EffectSlot::_freezeRotation);
    f("_effectLink", &EffectSlot::_effectLink);
    f("_effect", &EffectSlot::_effect);
    f("_hit", &EffectSlot::_hit);
    f("_sound", &EffectSlot::_sound);
    f("_delay", &EffectSlot::_delay);
}

void EffectPlayer::Describe(Fields<EffectPlayer>& f) {
    f("_effectSlots", &EffectPlayer::_effectSlots);
}

const Registered<EffectSlot, EffectPlayer> registered;

void EffectSlot::Spawn(EffectPlayer& player) const {
    if (_delay > 0)
        player.StartRoutine(player.SpawnAfter(*this));
    else
        player.SpawnNow(*this);
}

// The slot is taken by value because the routine resumes after the caller's copy of the list is
// gone.
Routine EffectPlayer::SpawnAfter(EffectSlot slot) {
    co_yield WaitSeconds(slot._delay);
    // Disabling stops the routine; a player that went inactive meanwhile shows nothing either.
    if (Enabled() && Node().IsActiveInHierarchy())
        SpawnNow(slot);
}

void EffectPlayer::SpawnNow(const EffectSlot& slot) {
    const Ref<SceneObject> anchor = slot._transform ? slot._transform : Ref<SceneObject>(&Node());
    const Ref<HitBase> hit = slot._hit ? slot._hit.Config() : nullptr;
    // The template link is not resolved when a hit is set, as the hit would be used anyway.
    const Ref<SceneObject> prefab = hit ? nullptr : slot._effectLink.Config();
    Ref<SceneObject> instance;
    if (slot._inWorld) {
        const Quaternion rotation = slot._freezeRotation ? Quaternion::Identity : anchor->Rotation();
        // No parent and no callback: the visual takes the anchor's position once and does not
        // follow it afterwards.
        instance = EffectHelper::Spawn(prefab, hit, anchor->Position(), rotation, nullptr);
    } else {
        instance = EffectHelper::Spawn(prefab, hit, anchor, {this, &EffectPlayer::OnDespawnFromPool});
        // The local reset puts the instance exactly on the anchor, whatever placement it brought
        // from its pool. It is listed so that OnDisable can return it.
        if (instance) {
            instance->SetLocalPosition(Vector3::Zero);
            instance->SetLocalRotation(Quaternion::Identity);
            _spawnedInstances.push_back(instance);
        }
    }
    // A slot that yields no visual also plays no sound, since the sound is started with the
    // instance as its object.
    if (!instance)
        return;
    if (slot._sound)
        if (const Ref<ISoundManager> sounds = AppController::Sound())
            sounds->Execute(slot._sound.Config().Get(), Ref<Object>(instance.Get()));
}

void EffectPlayer::EventEffectByName(std::string_view event) {
    if (event.empty()) {
        Log::Error("Event name is null or empty. {0} from {1}.EventEffectByName", Node().Name(),
                   TypeName(typeid(*this)));
        return;
    }
    // Holds the player for the whole loop, in case a spawn leads to its release.
    const Ptr<EffectPlayer> held(this);
    // A copy, since a spawn may run code that edits the slots.
    const std::vector<EffectSlot> slots = _effectSlots;
    for (const EffectSlot& slot : slots)
        if (slot.Match(event))
            slot.Spawn(*this);
}

void EffectPlayer::OnEnable() {
    // Copies being made for a pool are enabled too; without this check they would spawn effects
    // nobody asked for.
    if (Pool::IsPreload)
        return;
    const std::vector<EffectSlot> slots = _effectSlots;
    // Dropping the leading star leaves "OnEnable", so both "OnEnable" and "ShotOnEnable" match,
    // while "OnEnableShot" does not.
    for (const EffectSlot& slot : slots)
        if (slot._event.ends_with(OnEnablePattern.substr(1)))
            slot.Spawn(*this);
}

void EffectPlayer::OnDisable() {
    // Stopped first, so that no delayed slot can add an instance after the list has been emptied.
    StopAllRoutines();
    // A copy: each return takes its instance off the list.
    for (const Ref<SceneObject>& instance : std::vector(_spawnedInstances))
        if (instance)
            DestroyOrMoveToPool(instance);
    _spawnedInstances.clear();
}

void EffectPlayer::OnDespawnFromPool(Ref<SceneObject> instance) {
    // Does nothing when the instance is no longer listed, so a return reported after the clear is
    // harmless.
    std::erase(_spawnedInstances, instance);
}

Routine EffectPlayer::PreloadEnumerator(int count) {
    const Ptr<EffectPlayer> held(this);
    const std::vector<EffectSlot> slots = _effectSlots;
    for (const EffectSlot& slot : slots) {
        // Counts the slot itself, so the factor is at least 1. With count 2 and three slots on one
        // template, each of the three requests 2 * 3 = 6 copies. For a slot with a hit the number
        // has no effect, as the hit pool goes by its own.
        const auto sharing = std::ranges::count_if(
            slots, [&](const EffectSlot& other) { return other._effectLink.Id() == slot._effectLink.Id(); });
        const Ref<HitBase> hit = slot._hit ? slot._hit.Config() : nullptr;
        const Ref<SceneObject> effect = slot._effectLink ? slot._effectLink.Config() : nullptr;
        co_yield EffectHelper::PreloadFxEnumerator(effect, hit, count * static_cast<int>(sharing));
    }
}

} // namespace corvane
