/*
 * Rotates scene objects in three independent ways. The first runs on tweens: each change of state,
 * stats or force stop goes through ResetRotation, which kills what runs, turns the object back to
 * its origin and, on completion, calls BeginRotation to start an endless turn or a swing. The
 * second draws a speed and an axis when enabled and turns a little on each fixed update until its
 * slow-down is over. The third compares its position with that of the frame before and turns
 * towards where it was.
 */
#include "game/ground/engine_utils/animation/rotators.h"

#include "base/fields/fields.h"
#include "base/fields/math_fields.h"
#include "base/format.h"
#include "base/math/scalar.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/camera/math_utils.h"

namespace corvane {
namespace {

const Registered<RotationStats, EndlessRotating, Rotator, RotateOnPosition> registered;

bool AboutZero(float value) {
    return Math::Approximately(value, 0);
}

} // namespace

void RotationStats::Describe(Fields<RotationStats>& f) {
    f("RotateTime", &RotationStats::_rotateTime);
    f("Polarity", &RotationStats::_polarity);
    f("Angle", &RotationStats::_angle);
    f("TransitionTime", &RotationStats::_transitionTime);
    f("Circle", &RotationStats::_circle);
    f("EaseType", &RotationStats::_easeType);
}

std::string RotationStats::ToString() const {
    return Args("{0} {1} {2} {3} {4} {5}", _rotateTime, _polarity, _angle, _transitionTime, _circle,
                corvane::ToString(_easeType));
}

// A three-way merge: what still has the old default takes the new one.
void RotationStats::ResetDefaultStats(const RotationStats* oldStats, const RotationStats* newStats) {
    // With either side missing there is nothing to compare, so the values stay as they are and
    // only the error is logged.
    if (!oldStats || !newStats)
        return Log::Error("empty stats - old stats: {0} new stats: {1}", oldStats ? oldStats->ToString() : "null",
                          newStats ? newStats->ToString() : "null");
    // Floats are compared with a tolerance, the other types exactly. When a default goes from 2 to
    // 3, a value of 2 becomes 3 and a value of 5 stays. An override that happens to equal the old
    // default cannot be told from it and moves too.
    const auto merge = [](auto& value, auto old, auto fresh) {
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(value)>, float>) {
            if (AboutZero(value - old))
                value = fresh;
        } else if (value == old) {
            value = fresh;
        }
    };
    merge(_rotateTime, oldStats->_rotateTime, newStats->_rotateTime);
    merge(_polarity, oldStats->_polarity, newStats->_polarity);
    merge(_angle, oldStats->_angle, newStats->_angle);
    merge(_transitionTime, oldStats->_transitionTime, newStats->_transitionTime);
    merge(_circle, oldStats->_circle, newStats->_circle);
    merge(_easeType, oldStats->_easeType, newStats->_easeType);
}

Ptr<RotationStats> RotationStats::Clone() const {
    return Make<RotationStats>(_rotateTime, _polarity, _angle, _transitionTime, _circle, _easeType);
}

void EndlessRotating::Describe(Fields<EndlessRotating>& f) {
    f("OverridePosition", &EndlessRotating::OverridePosition);
    f("Stats", &EndlessRotating::Stats);
}

// The origin is taken once, here. Every later return goes to this angle, not to the one the object
// has at that moment.
void EndlessRotating::OnCreate() {
    _currentStats = GetCurrentStats();
    _origin = Node().LocalEulerAngles();
}

void EndlessRotating::OnStart() {
    ResetRotation();
}

// The index is clamped, so a state without stats of its own uses the nearest: with three entries,
// state 5 gives the third and state -1 the first. The result is the object held in Stats, not a
// copy, and it may be null.
Ptr<RotationStats> EndlessRotating::GetCurrentStats() const {
    if (Stats.empty())
        return nullptr;
    return Stats[static_cast<size_t>(std::clamp(_stateIndex, 0, static_cast<int>(Stats.size()) - 1))];
}

// A state asked for during a force stop is dropped, not kept for later: the index still names the
// old one when the stop ends.
void EndlessRotating::SetState(int i) {
    if (i == _stateIndex || _forceStop)
        return;
    _stateIndex = i;
    ResetState();
}

void EndlessRotating::SetPause(bool value) {
    Tweens::PauseAll(Ref(&Node()), value);
    if (const Ptr<Tween> sequence = _sequence.Lock())
        value ? sequence->Pause() : sequence->Resume();
}

// Any stats at all take over, so that a phase override of a single state is not lost.
void EndlessRotating::SetOverload(std::vector<Ptr<RotationStats>> stats) {
    // An empty list still replaces Stats, but _currentStats and the running rotation stay as they
    // were.
    Stats = std::move(stats);
    if (Stats.empty())
        return;
    _currentStats = GetCurrentStats();
    if (_currentStats && !_forceStop)
        ResetRotation();
}

// With fewer than two entries every state has the same stats, so the running rotation is not
// interrupted.
void EndlessRotating::ResetState() {
    if (Stats.size() < 2)
        return;
    _currentStats = GetCurrentStats();
    if (_currentStats && !_forceStop)
        ResetRotation();
}

// Must come before a new rotation: the loops add to the present angle, so one left running would
// mix its turn into the next.
void EndlessRotating::KillTweens() {
    Tweens::KillAll(Ref(&Node()));
    Tweens::Kill(_sequence);
    _currentTween = nullptr;
}

void EndlessRotating::SetForceStop(bool force) {
    if (force) {
        KillTweens();
        // The flag is cleared before ResetRotation, which returns at once while it is set. Letting
        // go without a stop in force does nothing, so a running rotation is not restarted.
        _forceStop = true;
    } else if (std::exchange(_forceStop, false)) {
        ResetRotation();
    }
}

void EndlessRotating::ChangeSpeed(float speed) {
    if (!_currentStats)
        return;
    // The stats object is shared with Stats, so the new time outlasts this rotation, and factors
    // multiply: 2 seconds changed twice by 0.5 become 0.5 seconds.
    _currentStats->SetRotateTime(_currentStats->RotateTime() * speed);
    // Leaves before the division below; a factor of 0 does not touch the time scale of running
    // tweens.
    if (speed <= Math::Epsilon)
        return;
    for (const Ref<Tween>& tween : {_currentTween, _sequence}) {
        if (const Ptr<Tween> running = tween.Lock())
            running->SetTimeScale(running->TimeScale() / speed);
    }
}

void EndlessRotating::ResetRotation() {
    if (!_currentStats || _forceStop)
        return;
    KillTweens();
    const RotationStats& stats = *_currentStats;
    // Without a transition time, states other than 0 take half a rotation time to return, so a
    // RotateTime of 2 gives 1 second. State 0 keeps the 0.
    const float seconds =
        AboutZero(stats.TransitionTime()) && _stateIndex != 0 ? stats.RotateTime() * 0.5f : stats.TransitionTime();
    _currentTween = Tweens::LocalRotate(Ref(&Node()), _origin, seconds)
                        ->SetEase(stats.EaseType())
                        ->OnComplete({this, &EndlessRotating::BeginRotation});
}

void EndlessRotating::BeginRotation() {
    if (!_currentStats || _forceStop)
        return;
    const RotationStats& stats = *_currentStats;
    const Ref<SceneObject> object = &Node();
    // With a polarity of 1 or -1 the turn is a full 360 degrees and ends at the angle it began
    // with, so the restart shows no jump.
    if (stats.Circle()) {
        _currentTween = Tweens::LocalRotate(object, {0, 0, stats.Polarity() * 360}, stats.RotateTime(), RotateMode::Add)
                            ->SetEase(stats.EaseType())
                            ->SetLoops(-1, LoopType::Restart);
        return;
    }
    // The first leg goes from the origin to one end, and the loop then runs from end to end. With
    // polarity 1 and angle 30 the offset goes to -30, then by +60 to 30 and by -60 back to -30.
    // The two legs of the loop cancel out, so it does not drift.
    const float swing = stats.Polarity() * stats.Angle();
    _currentTween =
        Tweens::LocalRotate(object, {0, 0, -swing}, stats.RotateTime(), RotateMode::Add)
            ->SetEase(stats.EaseType())
            ->OnComplete(
                {this, [this, object, swing] {
                     // The stats are read again here, so a time altered by ChangeSpeed during the
                     // first leg counts for the loop. The swing is the one captured before that
                     // leg.
                     const RotationStats& now = *_currentStats;
                     const Ref<TweenSequence> sequence = Tweens::Sequence(object);
                     sequence->Append(Tweens::LocalRotate(object, {0, 0, 2 * swing}, now.RotateTime(), RotateMode::Add)
                                          ->SetEase(now.EaseType()));
                     sequence->Append(Tweens::LocalRotate(object, {0, 0, -2 * swing}, now.RotateTime(), RotateMode::Add)
                                          ->SetEase(now.EaseType()));
                     sequence->SetLoops(-1);
                     _sequence = _currentTween = sequence;
                 }});
}

void Rotator::Describe(Fields<Rotator>& f) {
    f("AngularSpeedMin", &Rotator::AngularSpeedMin);
    f("AngularSpeedMax", &Rotator::AngularSpeedMax);
    f("RandomAxis", &Rotator::RandomAxis);
    f("RandomPhase", &Rotator::RandomPhase);
    f("Axis", &Rotator::Axis);
    f("Duration", &Rotator::Duration);
    f("Ease", &Rotator::Ease);
}

void Rotator::OnEnable() {
    _timer = 0;
    _startSpeed = _random.Range(AngularSpeedMin, AngularSpeedMax);
    // An axis of zero length has no direction to normalize, so it falls back to a random one.
    _currentAxis = RandomAxis || AboutZero(Axis.LengthSquared()) ? _random.InsideUnitSphere() : Axis.Normalized();
    if (RandomPhase)
        Node().SetLocalRotation(Node().LocalRotation() *
                                Quaternion::AngleAxis(static_cast<float>(_random.Range(0, 360)), _currentAxis));
    // A start speed of 0 or below is never registered, so the object gets no fixed updates.
    if (_startSpeed > Math::Epsilon && _currentAxis.LengthSquared() > Math::Epsilon)
        LoopManager::Register(this);
}

void Rotator::OnDisable() {
    LoopManager::Unregister(this);
}

void Rotator::OnFixedUpdate(float deltaTime) {
    _timer += deltaTime;
    // A negative Duration keeps t at 0, so the speed does not fall. With a linear ease, a Duration
    // of 4 and a start speed of 90, one second gives t = 0.25 and a speed of 67.5.
    const float t = Duration > 0 ? Math::Clamp01(_timer / Duration) : 0;
    const float speed = _startSpeed * (1 - EaseInterpolator::Interpolator(Ease, t));
    Node().SetLocalRotation(Node().LocalRotation() * Quaternion::AngleAxis(speed * deltaTime, _currentAxis));
    if (Duration >= 0 && Duration <= _timer)
        LoopManager::Unregister(this);
}

void RotateOnPosition::Describe(Fields<RotateOnPosition>& f) {
    f("Force", &RotateOnPosition::Force);
    f("Inverse", &RotateOnPosition::Inverse);
    f("Horizontal", &RotateOnPosition::Horizontal);
}

void RotateOnPosition::OnEnable() {
    LoopManager::Register(this);
    // Taken anew on each enable, so that a move made while disabled does not count as movement.
    _cachedPosition = Node().Position();
}

void RotateOnPosition::OnDisable() {
    LoopManager::Unregister(this);
}

void RotateOnPosition::OnUpdate(float deltaTime) {
    LookAt(deltaTime, _cachedPosition, Force, &Node(), Inverse);
    // Stored only after LookAt, which needs the old position: stored earlier, the two points would
    // be the same and give no direction.
    _cachedPosition = Node().Position();
}

// Large angles turn proportionally slower.
void RotateOnPosition::LookAt(float deltaTime, Vector3 target, float rotationSpeed, SceneObject* current,
                              bool inverse) {
    SceneObject& object = current ? *current : Node();
    const Camera* camera = GameCamera::GameplayCamera().Get();
    const Vector3 a = MathUtils::Project(camera, object.Position(), 0);
    const Vector3 b = MathUtils::Project(camera, target, 0);
    // Horizontal gives the target the object's own height, so d.y is 0 and the angle can only be
    // 90, -90 or 0.
    const Vector3 d = Vector3(b.x, Horizontal ? a.y : b.y, b.z) - a;
    // Measured from the y axis, as x comes first. Without movement both parts are 0, the angle is
    // 0, and the object turns towards z = 0.
    float angle = Math::Atan2(d.x, d.y) * Math::RadToDeg;
    if (inverse)
        angle = -angle;
    const Vector3 euler = object.EulerAngles();
    const Quaternion goal = Quaternion::Euler(euler.x, euler.y, angle);
    // The divisor follows the goal's angle, not the angle left to turn: up to 10 degrees it is 1,
    // at 90 it is 9, so a speed of 90 then turns 10 degrees a second.
    const float step = deltaTime * rotationSpeed / std::max(1.0f, Math::Abs(angle) * 0.1f);
    object.SetRotation(Quaternion::RotateTowards(object.Rotation(), goal, step));
}

} // namespace corvane
