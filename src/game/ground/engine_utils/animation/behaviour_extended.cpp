/*
 * Wraps delayed calls in coroutines, one started by each Execute method, and eases objects round
 * toward a point. Only the single delayed call keeps state in the component, its method and
 * routine handle; the other waits carry theirs as coroutine parameters and so can overlap. The
 * turning methods keep nothing between calls and have to be called again for each further part of
 * the turn.
 */
#include "game/ground/engine_utils/animation/behaviour_extended.h"

#include "base/math/quaternion.h"
#include "base/math/scalar.h"
#include "engine/scene/scene_object.h"
#include "game/ground/engine_utils/camera/math_utils.h"

namespace corvane {

void BehaviourExtended::ExecuteOverTime(DelegateMethod method, float time, bool realtime) {
    StartRoutine(AfterTime(std::move(method), time, realtime));
}

void BehaviourExtended::ExecuteSingleOverTime(DelegateMethod method, float time) {
    StopRoutine(_single);
    _singleMethod = std::move(method);
    _single = StartRoutine(AfterSingle(time));
}

void BehaviourExtended::ExecuteForFrames(DelegateMethod method, float frames) {
    StartRoutine(ForFrames(std::move(method), frames));
}

void BehaviourExtended::ExecuteOverFrames(DelegateMethod method, float frames) {
    StartRoutine(OverFrames(std::move(method), frames));
}

Routine BehaviourExtended::AfterTime(DelegateMethod method, float time, bool realtime) {
    if (realtime)
        co_yield WaitRealSeconds{time};
    else
        co_yield WaitSeconds{time};
    method();
}

Routine BehaviourExtended::AfterSingle(float time) {
    co_yield WaitRealSeconds{time};
    // Calls a copy, since the method may itself use ExecuteSingleOverTime, which assigns
    // _singleMethod.
    const DelegateMethod method = _singleMethod;
    method();
}

Routine BehaviourExtended::ForFrames(DelegateMethod method, float frames) {
    // The test comes after the call, so 0 frames still gives one; 2.5 counts down through 1.5 and
    // 0.5 to -0.5 and gives three.
    do {
        co_yield WaitEndOfFrame{};
        frames -= 1;
        method();
    } while (frames > 0);
}

Routine BehaviourExtended::OverFrames(DelegateMethod method, float frames) {
    do {
        co_yield WaitEndOfFrame{};
        frames -= 1;
    } while (frames > 0);
    method();
}

void BehaviourExtended::LookAt(float deltaTime, Vector3 target, float rotationSpeed, SceneObject* current,
                               bool inverse) {
    SceneObject& object = current ? *current : Node();
    const Vector3 direction = target - MathUtils::ProjectToCamera(object.Position(), 0);
    const float angle = Math::Atan2(direction.y, direction.x) * Math::RadToDeg;
    const Vector3 euler = object.EulerAngles();
    // The angle is measured from the x axis, so adding 90 points the lower side of an untilted
    // object at the target: one straight to the right gives 0 and a z of 90. With `inverse` the
    // upper side points there.
    const Quaternion goal = Quaternion::Euler(euler.x, euler.y, inverse ? angle - 90 : angle + 90);
    // The factor is a share of the remaining turn: 0.02 s at speed 5 covers a tenth, so the turn
    // slows as it nears the goal.
    object.SetRotation(Quaternion::Slerp(object.Rotation(), goal, deltaTime * rotationSpeed));
}

void BehaviourExtended::LookAt(float deltaTime, const SceneObject& target, float rotationSpeed, SceneObject* current,
                               bool inverse) {
    LookAt(deltaTime, target.Position(), rotationSpeed, current, inverse);
}

void BehaviourExtended::LookAt2D(float deltaTime, Vector3 target, float rotationSpeed, SceneObject* current) {
    SceneObject& object = current ? *current : Node();
    const Vector3 direction = target - object.Position();
    const float angle = Math::Atan2(direction.y, direction.x) * Math::RadToDeg;
    object.SetLocalRotation(
        Quaternion::Slerp(object.LocalRotation(), Quaternion::Euler(0, 0, angle + 90), deltaTime * rotationSpeed));
}

void BehaviourExtended::LookAt2D(float deltaTime, const SceneObject& target, float rotationSpeed,
                                 SceneObject* current) {
    LookAt2D(deltaTime, target.Position(), rotationSpeed, current);
}

} // namespace corvane
