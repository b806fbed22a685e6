#pragma once

#include "base/token.h"
#include "engine/scene/scene_object.h"
#include "game/ground/engine_utils/animation/common_spawner.h"
#include "game/ground/engine_utils/animation/overridable.h"
#include "game/ground/engine_utils/animation/rotators.h"
#include "game/model/battle/ai/rail_slot.h"
#include "game/model/carrier/devices/simple_summoner.h"

#include <vector>

namespace corvane {

// Gives the devices in one placement of a template stats of its own: once the spawner beside it has made its copy,
// the matching devices in the copy take the override's per-state stats.
class OverrideBehaviour : public Component {
public:
    // Which of up to three devices of one kind it speaks to.
    corvane::OverridePosition OverridePosition = corvane::OverridePosition::First;

    static void Describe(Fields<OverrideBehaviour>& f);

    const Ref<CommonSpawner>& Spawner() const { return _spawner; }

    // Authoring: re-bases the override on the device's new defaults, keeping what the author changed.
    virtual void ResetDefault() = 0;
    // Authoring: copies the device's stats into the override.
    virtual void ResetOverload() = 0;

    void OnCreate() override;
    void OnStart() override;

protected:
    virtual void SetOverload() = 0;

    Ref<CommonSpawner> _spawner;

private:
    Token _spawned;
};

// The override of one kind of device, T, whose per-state stats are TDescriptors.
template <class T, class TDescriptor>
    requires std::derived_from<T, IOverridable<TDescriptor>> &&
             std::derived_from<TDescriptor, IStatDescriptor<TDescriptor>>
class TypedOverrideBehaviour : public OverrideBehaviour {
public:
    const std::vector<Ptr<TDescriptor>>& Stats() const { return _stats; }

    void ResetOverload() override {
        for (const Ref<T>& device : Matching(Inactive::Skip)) {
            if (device->StatStates().empty())
                continue;
            // Copies of their own for the defaults: sharing them with the stats would make every change of the
            // author's look like a default, and the next re-basing would undo it.
            _stats = Clones(device->StatStates());
            _hideStats = Clones(device->StatStates());
        }
    }

    void ResetDefault() override {
        if (_stats.empty())
            return;
        const std::vector<Ptr<TDescriptor>> old = _hideStats;
        const std::vector<Ref<T>> devices = Matching(Inactive::Skip);
        if (devices.empty())
            return;
        _hideStats = devices.back()->StatStates();
        for (size_t i = 0; i < _stats.size() && i < old.size() && i < _hideStats.size(); ++i)
            if (_stats[i])
                _stats[i]->ResetDefaultStats(old[i].Get(), _hideStats[i].Get());
    }

protected:
    // Before the device takes the stats.
    virtual void OnBeforeOverload(T& device) {}

    void SetOverload() override {
        if (!_spawner || !_spawner->Created())
            return;
        for (const Ref<T>& device : _spawner->Created()->template GetComponentsInChildren<T>(Inactive::Include)) {
            if (device->GetOverridePosition() != OverridePosition)
                continue;
            OnBeforeOverload(*device);
            device->SetOverload(_stats);
        }
    }

    std::vector<Ptr<TDescriptor>> _stats;
    // The device's defaults that the stats were last based on.
    std::vector<Ptr<TDescriptor>> _hideStats;

private:
    static std::vector<Ptr<TDescriptor>> Clones(const std::vector<Ptr<TDescriptor>>& stats) {
        std::vector<Ptr<TDescriptor>> copies;
        for (const Ptr<TDescriptor>& one : stats)
            copies.push_back(one ? one->Clone() : nullptr);
        return copies;
    }

    std::vector<Ref<T>> Matching(Inactive inactive) const {
        std::vector<Ref<T>> found;
        for (const Ref<T>& device : Node().template GetComponentsInChildren<T>(inactive))
            if (device->IsActiveAndEnabled() && device->GetOverridePosition() == OverridePosition)
                found.push_back(device);
        return found;
    }
};

// Per-placement paths of a rail: the rail also takes points of the placement, which the paths can then use.
class PathOverride final : public TypedOverrideBehaviour<RailSlot, RailSlotPathStats> {
public:
    static void Describe(Fields<PathOverride>& f);

protected:
    // Before the stats, since the rail lays its path through its points as it takes them.
    void OnBeforeOverload(RailSlot& rail) override;

private:
    std::vector<Ref<SceneObject>> _registryOverride;
};

// Per-placement rotation of a rotating part.
class EndlessRotatingOverride final : public TypedOverrideBehaviour<EndlessRotating, RotationStats> {
public:
    static void Describe(Fields<EndlessRotatingOverride>& f);
};

// Per-placement summons of a summoner: which ships, in which order, and the reload, by state.
class SimpleSummonerOverride final : public TypedOverrideBehaviour<SimpleSummoner, SummonerStats> {
public:
    static void Describe(Fields<SimpleSummonerOverride>& f);
};

} // namespace corvane
