#pragma once

#include "base/fields/enum_info.h"
#include "base/math/vector.h"
#include "base/signal.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/ground/engine_utils/animation/overridable.h"
#include "game/ground/engine_utils/animation/state_behaviour.h"
#include "game/model/battle/weapons/laser_sequence.h"

#include <string>
#include <vector>

namespace corvane {

class EndlessRotating;

// Moves a part of a battle object back and forth along a fixed set of points, with a time for each segment, optional
// holds at each point and optional turning toward the player. Each phase state has its own path statistics, which
// an override can replace.
class RailSlot final : public StateBehaviour,
                       public IOverridable<class RailSlotPathStats>,
                       public IUpdateListener,
                       public IRailRotation {
public:
    // Waiting, Holding and Moving are run states. Saved by a pause, Empty means not paused and Dead stopped for good.
    enum class State : int32_t { Waiting = 0, Holding = 1, Moving = 2, Empty = 3, Dead = 4 };
    using PathStats = RailSlotPathStats;

    static void Describe(Fields<RailSlot>& f);

    // Raised when a segment or a hold ends at the path's first point.
    Signal<> OnTimelineEnd;

    void SetState(int i) override;
    // True pauses, false resumes. Pausing a paused or dead slot does nothing, and so does resuming a running or dead
    // one.
    void SetPause(bool state) override;
    void OnUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::Gameplay; }
    corvane::OverridePosition GetOverridePosition() const override { return _overridePosition; }
    const std::vector<Ptr<PathStats>>& StatStates() const override { return _pathStateStats; }
    void SetOverload(std::vector<Ptr<PathStats>> stats) override;

    // Only once.
    void StartMoving();
    void Dead();

    // Of the statistics in force; 0, and not written, without any.
    float RotationSpeed() const override;
    void SetRotationSpeed(float speed) override;
    Ref<EndlessRotating> Rotating() const override { return _rotating; }

    Ptr<PathStats> GetCurrentStats() const;
    void ResetState();
    void SetStateTimer(const PathStats& oldStats, const PathStats& newStats);
    float GetPointTime(const std::vector<float>& timing) const;
    void SpeedUpTimeline();
    void SpeedUpEnd();
    void ChangePath();
    void Move(float deltaTime);
    // Turns `current` (the slot itself without one) toward the target on the game plane, by at most rotationSpeed
    // × 50 degrees a second.
    void LookAt(float deltaTime, Vector3 target, float rotationSpeed, SceneObject* current, bool inverse);

    std::vector<Ref<SceneObject>>& PointRegistry() { return _pointRegistry; }
    State RunState() const { return _state; }
    State PauseState() const { return _pauseState; }
    int CurrentPoint() const { return _currentPoint; }
    int LastCurrentPoint() const { return _lastCurrentPoint; }
    float StateTimer() const { return _stateTimer; }
    bool SpeedUp() const { return _speedup; }
    int StateIndex() const { return _stateIndex; }
    const std::vector<Ref<SceneObject>>& Path() const { return _path; }

    void OnCreate() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RebuildPath();
    Vector3 PointPosition(int index) const;

    corvane::OverridePosition _overridePosition = corvane::OverridePosition::First;
    std::vector<Ref<SceneObject>> _pointRegistry;
    std::vector<Ptr<PathStats>> _pathStateStats;
    int32_t _currentPoint = 0;
    bool _staticSlot = true;
    bool _recursive = false;
    bool _inverseTargeting = true;
    bool _autoSuggest = true;

    Ref<EndlessRotating> _rotating;
    float _stateTimer = 0;
    int32_t _iterator = 1;
    int32_t _lastCurrentPoint = 0;
    bool _moveStart = false;
    State _pauseState = State::Empty;
    State _state = State::Waiting;
    Ptr<PathStats> _currentStats;
    int32_t _stateIndex = 0;
    std::vector<Ref<SceneObject>> _path;
    bool _speedup = false;
    int32_t _targetIndex = 0;
    Token _speedUpEnd;
};
CORVANE_ENUM(RailSlot::State, Waiting, Holding, Moving, Empty, Dead)

// One phase state's way along a rail slot's points.
class RailSlotPathStats final : public Object, public IStatDescriptor<RailSlotPathStats> {
public:
    RailSlotPathStats() = default;
    RailSlotPathStats(std::vector<float> timing, bool linear, bool findTarget, float rotationSpeed, float holdTimer,
                      std::vector<int32_t> pathList)
        : _pathList(std::move(pathList)),
          _timing(std::move(timing)),
          _linear(linear),
          _findTarget(findTarget),
          _rotationSpeed(rotationSpeed),
          _holdTimer(holdTimer) {}

    static void Describe(Fields<RailSlotPathStats>& f);

    // Indices into the slot's point registry, in visiting order.
    const std::vector<int32_t>& PathList() const { return _pathList; }
    // Seconds of the segment that ends at each path point.
    const std::vector<float>& Timing() const { return _timing; }
    // Else the segments ease in and out.
    bool Linear() const { return _linear; }
    bool FindTarget() const { return _findTarget; }
    float RotationSpeed() const { return _rotationSpeed; }
    void SetRotationSpeed(float speed) { _rotationSpeed = speed; }
    // Seconds at each reached point; none at 0 or less.
    float HoldTimer() const { return _holdTimer; }

    void ResetDefaultStats(const RailSlotPathStats* oldStats, const RailSlotPathStats* newStats) override;
    Ptr<RailSlotPathStats> Clone() const override;
    std::string ToString() const;

private:
    std::vector<int32_t> _pathList;
    std::vector<float> _timing;
    bool _linear = false;
    bool _findTarget = false;
    float _rotationSpeed = 0;
    float _holdTimer = 0;
};

} // namespace corvane
