#pragma once

#include "engine/scene/component.h"
#include "game/ground/content/assets/asset_links.h"

#include <string>
#include <vector>

namespace corvane {

class EffectPlayer;

// One effect that an event of the player's animations spawns: a hit visual or an effect template, at an anchor, free in
// the world or attached to the anchor, at once or after a delay.
struct EffectSlot {
    std::string _event;
    // The player's own object when unset.
    Ref<SceneObject> _transform;
    bool _inWorld = false;
    // A free spawn gets no rotation instead of the anchor's.
    bool _freezeRotation = false;
    SceneObjectLinkSafe _effectLink;
    // Kept with the record; spawning uses the link.
    Ref<SceneObject> _effect;
    // Spawned instead of the effect template when set.
    HitLink _hit;
    SoundEventsChainLink _sound;
    // Seconds of game time.
    float _delay = 0;

    static void Describe(Fields<EffectSlot>& f);

    const SceneObjectLinkSafe& Effect() const { return _effectLink; }
    const HitLink& Hit() const { return _hit; }
    bool Match(std::string_view event) const { return _event == event; }
    void Spawn(EffectPlayer& player) const;
};

// Plays the effects of an animated object: each animation event spawns the slots of its name, and enabling the object
// spawns those whose event ends in "OnEnable". Attached effects go back to their pools with the player.
class EffectPlayer final : public Component {
public:
    // The events that enabling the player raises: every name with this ending.
    static constexpr std::string_view OnEnablePattern = "*OnEnable";

    static void Describe(Fields<EffectPlayer>& f);

    std::vector<EffectSlot>& EffectSlots() { return _effectSlots; }
    const std::vector<Ref<SceneObject>>& SpawnedInstances() const { return _spawnedInstances; }

    // Called by animation events.
    void EventEffectByName(std::string_view event);
    // Makes pooled copies of its effects ahead of the battle: for each slot, `count` for each slot that shares its
    // template.
    Routine PreloadEnumerator(int count);
    void OnDespawnFromPool(Ref<SceneObject> instance);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct EffectSlot;

    void SpawnNow(const EffectSlot& slot);
    Routine SpawnAfter(EffectSlot slot);

    std::vector<EffectSlot> _effectSlots;
    std::vector<Ref<SceneObject>> _spawnedInstances;
};

} // namespace corvane
