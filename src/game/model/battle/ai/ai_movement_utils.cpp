/*
 * Turns a rotation toward a wanted one by at most speed times time, unless the speed counts as
 * instant, and steps a scalar toward a goal under the same kind of cap. The vector forms build a
 * target rotation from a direction and hand it to RotateTo, which does the turning. Nothing is
 * kept between calls, so the caller passes in the present value and stores the result.
 */
#include "game/model/battle/ai/ai_movement_utils.h"

#include "base/fields/fields.h"
#include "base/math/scalar.h"
#include "game/ground/app/constants.h"

#include <algorithm>

namespace corvane {

void RotationConstraint::Describe(Fields<RotationConstraint>& f) {
    f("Pitch", &RotationConstraint::_pitch);
    f("PitchAngleMin", &RotationConstraint::_pitchAngleMin);
    f("PitchAngleMax", &RotationConstraint::_pitchAngleMax);
    f("Yaw", &RotationConstraint::_yaw);
    f("YawAngleMin", &RotationConstraint::_yawAngleMin);
    f("YawAngleMax", &RotationConstraint::_yawAngleMax);
}

} // namespace corvane

namespace corvane::AIMovementUtils {
namespace {

// Clockwise on screen is positive.
float ScreenSignedAngle(Vector3 from, Vector2 to) {
    const Vector3 target(to, 0);
    const float angle = Vector3::Angle(from, target);
    // From (0, 1, 0) to (1, 0) the cross has z = -1, so the angle stays +90.
    return Vector3::Cross(from, target).z > 0 ? -angle : angle;
}

bool IsZero(Vector3 vector) {
    return Math::Approximately(vector.LengthSquared(), 0);
}

} // namespace

Quaternion RotateTo(Quaternion from, Quaternion to, float speed, float time, float& deltaAngle) {
    deltaAngle = 0;
    if (Math::Approximately(speed, 0))
        return from;
    const float angle = Quaternion::Angle(from, to);
    const float maxStep = speed * time;
    // With 90 degrees to go, a speed of 60 and a time of 0.5, this gives 30; with 10 to go it
    // gives 10.
    deltaAngle = std::min(Math::Abs(angle), Math::Abs(maxStep));
    if (speed >= InstantRotationSpeed)
        return to;
    return Quaternion::RotateTowards(from, to, maxStep);
}

Quaternion RotateTo(Quaternion from, Quaternion to, float speed, float time) {
    float deltaAngle = 0;
    return RotateTo(from, to, speed, time, deltaAngle);
}

Quaternion RotateToVector(Quaternion from, Vector3 upward, Vector3 direction, float rotationSpeed, float time,
                          float& deltaAngle) {
    deltaAngle = 0;
    if (Math::Approximately(rotationSpeed, 0))
        return from;
    const Quaternion target = Quaternion::LookRotation(direction, upward) * Constants::SpaceRotation;
    return RotateTo(from, target, rotationSpeed, time, deltaAngle);
}

Quaternion RotateToVector(Quaternion from, Vector3 upward, Vector3 direction, float rotationSpeed, float time) {
    float deltaAngle = 0;
    return RotateToVector(from, upward, direction, rotationSpeed, time, deltaAngle);
}

Quaternion RotateToVector(Quaternion from, Vector3 upward, Vector3 forward, Vector3 direction, float rotationSpeed,
                          float time, float& deltaAngle, const std::optional<RotationConstraint>& constraint) {
    deltaAngle = 0;
    if (Math::Approximately(rotationSpeed, 0))
        return from;
    if (!constraint)
        return RotateToVector(from, upward, direction, rotationSpeed, time, deltaAngle);

    Vector3 projected = Vector3::ProjectOnPlane(direction, upward);
    // A direction along upward has no heading in the plane to measure yaw from, so the rotation is
    // kept.
    if (IsZero(projected))
        return from;
    projected = projected.Normalized();
    // Measured from the heading to forward: a heading 90 degrees clockwise of forward gives -90,
    // which as a turn about z below is clockwise again. Limits of -45 and 45 cut it to -45.
    const float yaw =
        Math::Clamp(ScreenSignedAngle(projected, forward.XY()), constraint->YawMin(), constraint->YawMax());
    const float pitch =
        Math::Clamp(ScreenSignedAngle(direction, projected.XY()), constraint->PitchMin(), constraint->PitchMax());
    // Built from forward and not from the present rotation, so the limits don't shift as the ship
    // turns.
    const Quaternion target = Quaternion::LookRotation(forward, upward) * Constants::SpaceRotation *
                              Quaternion::Euler(0, 0, yaw) * Quaternion::Euler(0, pitch, 0);
    return RotateTo(from, target, rotationSpeed, time, deltaAngle);
}

Quaternion RotateToVector(Quaternion from, Vector3 upward, Vector3 forward, Vector3 direction, float rotationSpeed,
                          float time, const std::optional<RotationConstraint>& constraint) {
    float deltaAngle = 0;
    return RotateToVector(from, upward, forward, direction, rotationSpeed, time, deltaAngle, constraint);
}

float GetMoveToTargetDelta(float current, float target, float scalarSpeed, float deltaTime) {
    const float next = current + scalarSpeed * deltaTime * Math::Sign(target - current);
    // From 2 toward 5 at speed 4 for 0.5 the step is 2. From 4 the next step would reach 6, so the
    // remaining 1 is returned instead.
    if (Math::Abs(current - next) > Math::Abs(current - target))
        return target - current;
    return next - current;
}

} // namespace corvane::AIMovementUtils
