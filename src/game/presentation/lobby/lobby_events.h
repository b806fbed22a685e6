#pragma once

#include "base/routine.h"
#include "engine/scene/component.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/config_links.h"

namespace corvane {

class AnimationPlayer;
class Condition;
class SubScene;

// One ambient object of the lobby: shown while its condition holds and its add-on is loaded.
class EventItem final : public Object {
public:
    Ptr<corvane::Condition> Condition; // None qualifies.
    AddonConfigLink AddonConfig;       // Empty counts as loaded.
    SceneObjectLinkSafe Prefab;

    static void Describe(Fields<EventItem>& f);

    bool Qualifies() const;
};

// Objects that appear one at a time, in shuffled order, after a random wait each.
class EventLauncherConfig final : public ConfigBase {
public:
    std::optional<std::vector<Ptr<EventItem>>> Events;
    float TimeoutMin = 20;
    float TimeoutMax = 40;

    static void Describe(Fields<EventLauncherConfig>& f);
};

// Objects made once and shown while their spawner is enabled.
class EventSpawnerConfig final : public ConfigBase {
public:
    std::optional<std::vector<Ptr<EventItem>>> Events;

    static void Describe(Fields<EventSpawnerConfig>& f);
};

// Shows one qualifying item of its config at a time, each after a random wait, until the item's animation ends. With a
// sub-scene it starts at each activation of that sub-scene, else whenever it is enabled.
class EventLauncher final : public Component {
public:
    static void Describe(Fields<EventLauncher>& f);

    const Ref<SceneObject>& Instance() const { return _instance; }
    bool Running() const { return static_cast<bool>(_routine); }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnActivate();
    void Start();
    Routine EventRoutine();
    void DestroyInstance();

    Ref<SubScene> _subScene;
    EventLauncherConfigLinkSafe _config;
    RoutineHandle _routine;
    Ref<SceneObject> _instance;
};

// Makes every qualifying item of its config once, and shows them while it is enabled.
class EventSpawner final : public Component {
public:
    static void Describe(Fields<EventSpawner>& f);

    const std::vector<Ref<SceneObject>>& Instances() const { return _instances; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { _instances.clear(); }

private:
    void SetShown(bool shown);

    EventSpawnerConfigLinkSafe _config;
    std::vector<Ref<SceneObject>> _instances;
};

// Plays the clips of a model's animation in random order, one after another.
class RandomAnimationSelector final : public Component {
public:
    static void Describe(Fields<RandomAnimationSelector>& f);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Play();

    Ref<AnimationPlayer> _animation;
    Ref<AnimationPlayer> _defaultAnimation;
    RoutineHandle _routine;
};

} // namespace corvane
