/*
 * Moves a scene node from point to point of a list, timed by the statistics of the current state,
 * and can turn it towards a player target in the battle scene. OnUpdate calls Move, which runs
 * _stateTimer down and at zero lets ChangePath choose a hold or the next point. SetState switches
 * statistics at once or plays the current timeline at double speed to its end, where SpeedUpEnd
 * switches. The path and point indices must fit _currentStats, so after OnCreate its changes go
 * through ResetState.
 */
#include "game/model/battle/ai/rail_slot.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "base/log.h"
#include "base/math/scalar.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/engine_utils/animation/rotators.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/camera/math_utils.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

// Turning speed of a slot is this many degrees a second per unit of its statistics.
constexpr float DegreesPerRotationUnit = 50;

// Brings an index into [0, count), negative ones too: -1 of 4 gives (-1 + 4) % 4 = 3. A count of 0
// returns the index unchanged.
int Wrap(int index, int count) {
    return count > 0 ? ((index % count) + count) % count : index;
}

bool InBattleScene() {
    const Ref<ISceneManager> scenes = AppController::Scene();
    const Ptr<SceneManagerConfig>& config = SceneManagerConfig::Instance();
    return scenes && config && scenes->SceneId().Valid() && scenes->SceneId() == config->GameScene.Id();
}

} // namespace

// Path statistics

void RailSlotPathStats::Describe(Fields<RailSlotPathStats>& f) {
    f("PathList", &RailSlotPathStats::_pathList);
    f("Timing", &RailSlotPathStats::_timing);
    f("Linear", &RailSlotPathStats::_linear);
    f("FindTarget", &RailSlotPathStats::_findTarget);
    f("RotationSpeed", &RailSlotPathStats::_rotationSpeed);
    f("HoldTimer", &RailSlotPathStats::_holdTimer);
}

std::string RailSlotPathStats::ToString() const {
    return Args("path {0} points, {1} timings, linear {2}, find target {3}, rotation {4}, hold {5}", _pathList.size(),
                _timing.size(), _linear, _findTarget, _rotationSpeed, _holdTimer);
}

// With an old default hold of 2 and a new one of 3, a slot at 2 goes to 3 and one overridden to 5
// keeps 5. An override equal to the old default cannot be told from it and changes too.
void RailSlotPathStats::ResetDefaultStats(const RailSlotPathStats* oldStats, const RailSlotPathStats* newStats) {
    if (!oldStats || !newStats)
        return Log::Error("empty stats - old stats: {0} new stats: {1}", oldStats ? oldStats->ToString() : "null",
                          newStats ? newStats->ToString() : "null");
    // What an override changed stays; what still has the old default takes the new one.
    if (_pathList == oldStats->_pathList)
        _pathList = newStats->_pathList;
    if (_timing == oldStats->_timing)
        _timing = newStats->_timing;
    if (_linear == oldStats->_linear)
        _linear = newStats->_linear;
    if (_findTarget == oldStats->_findTarget)
        _findTarget = newStats->_findTarget;
    if (Math::Approximately(_rotationSpeed, oldStats->_rotationSpeed))
        _rotationSpeed = newStats->_rotationSpeed;
    if (Math::Approximately(_holdTimer, oldStats->_holdTimer))
        _holdTimer = newStats->_holdTimer;
}

Ptr<RailSlotPathStats> RailSlotPathStats::Clone() const {
    return Make<RailSlotPathStats>(_timing, _linear, _findTarget, _rotationSpeed, _holdTimer, _pathList);
}

// RailSlot

void RailSlot::Describe(Fields<RailSlot>& f) {
    f("OverridePosition", &RailSlot::_overridePosition);
    f("PointRegistry", &RailSlot::_pointRegistry);
    f("PathStateStats", &RailSlot::_pathStateStats);
    f("CurrentPoint", &RailSlot::_currentPoint);
    f("StaticSlot", &RailSlot::_staticSlot);
    f("Recursive", &RailSlot::_recursive);
    f("InverseTargeting", &RailSlot::_inverseTargeting);
    f("AutoSuggest", &RailSlot::_autoSuggest);
}

Ptr<RailSlot::PathStats> RailSlot::GetCurrentStats() const {
    if (_pathStateStats.empty())
        return nullptr;
    const size_t last = _pathStateStats.size() - 1;
    // The state index is clamped, not rejected: with three entries, state -1 uses the first and
    // state 7 the last.
    return _pathStateStats[std::min(static_cast<size_t>(std::max(_stateIndex, 0)), last)];
}

void RailSlot::RebuildPath() {
    // Without statistics or a registry the previous path stays as it was.
    if (!_currentStats || _pointRegistry.empty())
        return;
    _path.clear();
    const int count = static_cast<int>(_pointRegistry.size());
    for (const int32_t index : _currentStats->PathList()) {
        if (index < 0 || index >= count) {
            Log::Error("[RailSlot] {0}: point {1} is not in the registry of {2}", Node().Name(), index, count);
            continue;
        }
        _path.push_back(_pointRegistry[static_cast<size_t>(index)]);
    }
}

Vector3 RailSlot::PointPosition(int index) const {
    // Callers make sure that _path is not empty, since Wrap yields no valid index for a count of
    // 0. A null point stands for the slot's own current position.
    const Ref<SceneObject>& point = _path[static_cast<size_t>(Wrap(index, static_cast<int>(_path.size())))];
    return point ? point->Position() : Node().Position();
}

void RailSlot::OnCreate() {
    _currentStats = GetCurrentStats();
    _rotating = Node().GetComponent<EndlessRotating>();
    if (!_staticSlot && _currentStats) {
        RebuildPath();
        if (!_path.empty())
            Node().SetPosition(PointPosition(_currentPoint));
    }
}

void RailSlot::OnEnable() {
    LoopManager::Register(this);
}

void RailSlot::OnDisable() {
    LoopManager::Unregister(this);
}

void RailSlot::ResetState() {
    _currentStats = GetCurrentStats();
    if (!_currentStats)
        return;
    // Every slot takes the new state's points, not only one that rotates, so its timings fit its points.
    RebuildPath();
    // The new path may be shorter than the old: point 5 of a path of 4 becomes point 1.
    if (!_path.empty()) {
        const int count = static_cast<int>(_path.size());
        _currentPoint = Wrap(_currentPoint, count);
        _lastCurrentPoint = Wrap(_lastCurrentPoint, count);
    }
    // The endless spin is stopped while the state has the slot turn to targets, and released by a
    // state that does not.
    if (_rotating)
        _rotating->SetForceStop(_currentStats->FindTarget());
}

// A point without a timing takes 0 seconds, which Move treats as a jump.
float RailSlot::GetPointTime(const std::vector<float>& timing) const {
    return _currentPoint >= 0 && static_cast<size_t>(_currentPoint) < timing.size()
               ? timing[static_cast<size_t>(_currentPoint)]
               : 0;
}

// Keeps the share of the segment still to go: with 1 s left of 2 s, a new time of 3 s leaves 3 / 2
// * 1 = 1.5 s. If either time is about zero the timer stays, which also rules out a division by
// zero.
void RailSlot::SetStateTimer(const PathStats& oldStats, const PathStats& newStats) {
    const float before = GetPointTime(oldStats.Timing());
    // At least 1, so that without timings both indices wrap to 0.
    const int count = std::max(static_cast<int>(newStats.Timing().size()), 1);
    _currentPoint = Wrap(_currentPoint, count);
    _lastCurrentPoint = Wrap(_lastCurrentPoint, count);
    const float after = GetPointTime(newStats.Timing());
    if (!Math::Approximately(before, 0) && !Math::Approximately(after, 0))
        _stateTimer = after / before * _stateTimer;
}

void RailSlot::SetState(int i) {
    // Holds on to the old timings, which SetStateTimer needs after ResetState has replaced
    // _currentStats.
    const Ptr<PathStats> old = _currentStats;
    // Set even when the switch is put off: until SpeedUpEnd, GetCurrentStats gives the new state
    // while movement still follows _currentStats.
    _stateIndex = i;
    const bool moves = !_staticSlot && old && !_path.empty();
    // A slot that does not move never reaches the end of its timeline: it takes the state at once.
    if (!moves || _autoSuggest || _currentPoint == static_cast<int>(old->PathList().size())) {
        ResetState();
        if (old && _currentStats)
            SetStateTimer(*old, *_currentStats);
        return;
    }
    // A later call overwrites this, so of several requests put off during one speed-up the last
    // one wins.
    _targetIndex = i;
    SpeedUpTimeline();
}

void RailSlot::SpeedUpTimeline() {
    _speedup = true;
    _speedUpEnd.Dispose();
    _speedUpEnd = OnTimelineEnd.Subscribe(this, &RailSlot::SpeedUpEnd);
}

void RailSlot::SpeedUpEnd() {
    _speedup = false;
    _speedUpEnd.Dispose();
    _stateIndex = _targetIndex;
    ResetState();
    // Move calls ChangePath right after this handler, so with a forward iterator and no hold the
    // slot next heads from point 0 to point 1 of the new path.
    _currentPoint = 0;
    _lastCurrentPoint = std::max(static_cast<int>(_path.size()) - 1, 0);
}

void RailSlot::StartMoving() {
    // A second call must not reach ChangePath, which would step on in the middle of a segment.
    if (_moveStart)
        return;
    _state = State::Moving;
    ChangePath();
    _moveStart = true;
}

void RailSlot::ChangePath() {
    if (_staticSlot || !_currentStats || _path.empty()) {
        _moveStart = false;
        return;
    }
    // The hold comes between two segments: the call at the end of a segment starts it and keeps
    // the point, and the call at its end finds Holding and steps on.
    if (_state == State::Moving && _currentStats->HoldTimer() > 0) {
        _state = State::Holding;
        _stateTimer = _currentStats->HoldTimer();
        return;
    }
    const int count = static_cast<int>(_path.size());
    _lastCurrentPoint = _currentPoint;
    _currentPoint += _iterator;
    if (_currentPoint < 0 || _currentPoint >= count) {
        // With 4 points, a recursive slot at 3 steps to 4, is put back to 3 and turns round, so it
        // spends one more segment at 3 before it heads for 2. Other slots go from 3 to 0.
        if (_recursive) {
            _currentPoint = _currentPoint >= count ? count - 1 : 0;
            _iterator = -_iterator;
        } else {
            _currentPoint = 0;
        }
    }
    _state = State::Moving;
    // A timing belongs to the point being approached: entry i is the length of the segment that
    // ends at point i.
    _stateTimer = GetPointTime(_currentStats->Timing());
}

void RailSlot::Move(float deltaTime) {
    if (!_currentStats || _path.empty() || _staticSlot || _state == State::Waiting || _pauseState != State::Empty)
        return;
    // Time left over after the end of a segment is dropped, so one call passes one point at most.
    _stateTimer = std::max(_stateTimer - deltaTime * (_speedup ? 2.0f : 1.0f), 0.0f);
    if (_state == State::Moving) {
        const float total = GetPointTime(_currentStats->Timing());
        // A segment without time is a jump.
        float p = total > 0 ? Math::Clamp((total - _stateTimer) / total, 0.0f, 1.0f) : 1;
        if (!_currentStats->Linear())
            p = 3 * p * p - 2 * p * p * p;
        const Vector3 from = PointPosition(_lastCurrentPoint);
        Node().SetPosition(from + (PointPosition(_currentPoint) - from) * p);
    } else if (_state == State::Holding) {
        Node().SetPosition(PointPosition(_currentPoint));
    }
    if (_stateTimer <= 0) {
        // Raised before ChangePath, while _currentPoint is still the point just reached. With a
        // hold at point 0 it is raised on arrival and again when the hold ends.
        if (_currentPoint == 0)
            OnTimelineEnd();
        ChangePath();
    }
}

void RailSlot::OnUpdate(float deltaTime) {
    Move(deltaTime);
    // Turning does not depend on the path: a static slot with statistics turns to its target as
    // well.
    if (!_currentStats || !_currentStats->FindTarget() || !InBattleScene())
        return;
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const Ptr<GameplayData> data = gameplay ? gameplay->Data() : nullptr;
    if (const Ref<Body> target = data ? data->AnyPlayerTarget() : nullptr)
        LookAt(deltaTime, target->Node().Position(), RotationSpeed(), nullptr, _inverseTargeting);
}

void RailSlot::LookAt(float deltaTime, Vector3 target, float rotationSpeed, SceneObject* current, bool inverse) {
    if (_pauseState != State::Empty)
        return;
    SceneObject& turned = current ? *current : Node();
    const Camera* camera = GameCamera::GameplayCamera().Get();
    const Vector3 v = MathUtils::Project(camera, target, 0) - MathUtils::Project(camera, turned.Position(), 0);
    const float angle = std::atan2(v.y, v.x) * 180 / 3.14159265358979f;
    const Vector3 euler = turned.Rotation().EulerAngles();
    // The angle counts from the x axis, so adding 90 points the slot's -y side at the target: one
    // straight below gives -90 + 90 = 0, no turn. The inverse points its +y side there.
    const Quaternion wanted = Quaternion::Euler(euler.x, euler.y, angle + (inverse ? -90.0f : 90.0f));
    // Limits the turn per frame: a speed of 2 over 0.02 s allows 2 * 50 * 0.02 = 2 degrees.
    turned.SetRotation(
        Quaternion::RotateTowards(turned.Rotation(), wanted, rotationSpeed * DegreesPerRotationUnit * deltaTime));
}

// Takes effect at once, without playing the old timeline out. An empty list leaves no current
// statistics, and OnUpdate then neither moves nor turns the slot.
void RailSlot::SetOverload(std::vector<Ptr<PathStats>> stats) {
    _pathStateStats = std::move(stats);
    ResetState();
}

void RailSlot::SetPause(bool state) {
    if (state) {
        // _pauseState keeps the state to come back to, so a repeated pause must not overwrite it
        // with Waiting.
        if (_pauseState != State::Empty)
            return;
        _pauseState = _state;
        _state = State::Waiting;
        return;
    }
    if (_pauseState == State::Empty || _pauseState == State::Dead)
        return;
    _state = _pauseState;
    _pauseState = State::Empty;
}

// Shares _pauseState with the pause, so the same checks stop Move and LookAt, and SetPause cannot
// bring the slot back.
void RailSlot::Dead() {
    _pauseState = State::Dead;
}

float RailSlot::RotationSpeed() const {
    return _currentStats ? _currentStats->RotationSpeed() : 0;
}

// Writes into the statistics object of the current state, so the speed is still there when the
// slot returns to that state.
void RailSlot::SetRotationSpeed(float speed) {
    if (_currentStats)
        _currentStats->SetRotationSpeed(speed);
}

const Registered<RailSlotPathStats, RailSlot> registered;

} // namespace corvane
