#pragma once

#include "base/routine.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/engine_utils/animation/behaviour_extended.h"
#include "game/model/missions/phases/phase_machine.h"

#include <optional>
#include <vector>

namespace corvane {

class AnimationClip;
class AnimationPlayer;
class Body;

// Plays its clips one after another while its step is current, and then runs its actions.
class PhaseAnimationActivity final : public PhaseActivity {
public:
    static void Describe(Fields<PhaseAnimationActivity>& f);

    void Attach() override;
    void Detach() override;

private:
    void PlayStep();
    Routine WaitForPlayer();

    Ref<AnimationPlayer> _currentAnimation;
    std::optional<std::vector<Ptr<AnimationClip>>> _animationClips;
    std::vector<Ref<BehaviourAction>> _onCompleteAttach;
    // Leave the clip playing when the step ends.
    bool _animationQueue = false;
    int32_t _animationIndex = 0;
};

// Shows one effect for each state, under its own object.
class PhaseFxBehaviour final : public StateBehaviour {
public:
    static void Describe(Fields<PhaseFxBehaviour>& f);

    int Index() const { return _index; }
    const std::vector<Ref<SceneObject>>& Spawned() const { return _spawned; }

    void SetState(int state) override;
    void OnDisable() override;

private:
    void Spawn(int state);

    std::optional<std::vector<SceneObjectLinkSafe>> _fx;
    std::optional<std::vector<HitLink>> _hits;
    // The device it belongs to; a dead one shows nothing more.
    Ref<Body> _parent;
    std::vector<Ref<SceneObject>> _spawned;
    int32_t _index = 0;
};

// Shows one object for each state and hides the others.
class PhaseObjectEnabler final : public StateBehaviour {
public:
    static void Describe(Fields<PhaseObjectEnabler>& f);

    // The object of the current state, clamped to the list.
    Ref<SceneObject> CurrentObj();

    void SetState(int state) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<std::vector<Ref<SceneObject>>> _objects;
    int32_t _currentState = 0;
    Ref<SceneObject> _currentObj;
};

// Puts state behaviours into one state.
class PhaseObstacleStateAction final : public BehaviourAction {
public:
    static void Describe(Fields<PhaseObstacleStateAction>& f);

    void Run() override;

private:
    int32_t _index = 0;
    std::vector<Ref<StateBehaviour>> _behaviours;
    // Every active state behaviour on it and below it.
    Ref<SceneObject> _targetObject;
};

} // namespace corvane
