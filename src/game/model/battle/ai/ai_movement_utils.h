#pragma once

#include "base/fields/describe.h"
#include "base/math/quaternion.h"
#include "base/math/vector.h"

#include <optional>

namespace corvane {

// Optional limits, in degrees, on how far a constrained turn may yaw and pitch. A limit whose flag is off reads as
// -180 or 180.
class RotationConstraint {
public:
    RotationConstraint() = default;
    RotationConstraint(bool pitch, float pitchAngleMin, float pitchAngleMax, bool yaw, float yawAngleMin,
                       float yawAngleMax)
        : _pitch(pitch),
          _pitchAngleMin(pitchAngleMin),
          _pitchAngleMax(pitchAngleMax),
          _yaw(yaw),
          _yawAngleMin(yawAngleMin),
          _yawAngleMax(yawAngleMax) {}

    static void Describe(Fields<RotationConstraint>& f);

    float PitchMin() const { return _pitch ? _pitchAngleMin : -180; }
    float PitchMax() const { return _pitch ? _pitchAngleMax : 180; }
    float YawMin() const { return _yaw ? _yawAngleMin : -180; }
    float YawMax() const { return _yaw ? _yawAngleMax : 180; }

private:
    bool _pitch = false;
    float _pitchAngleMin = 0;
    float _pitchAngleMax = 0;
    bool _yaw = false;
    float _yawAngleMin = 0;
    float _yawAngleMax = 0;
};

// The turning and stepping that every AI ship, the target-facing parts and the carrier's rails share. Ships turned
// here fly nose first along their local up axis. Angles are in degrees, speeds in degrees per second; deltaAngle is
// the angle turned in the call, so a caller can tell whether the turn has finished.
namespace AIMovementUtils {

// At this speed or more a turn is instant.
inline constexpr float InstantRotationSpeed = 10000;

Quaternion RotateTo(Quaternion from, Quaternion to, float speed, float time, float& deltaAngle);
Quaternion RotateTo(Quaternion from, Quaternion to, float speed, float time);

// Turns the nose toward the direction, with upward as the look rotation's up.
Quaternion RotateToVector(Quaternion from, Vector3 upward, Vector3 direction, float rotationSpeed, float time,
                          float& deltaAngle);
Quaternion RotateToVector(Quaternion from, Vector3 upward, Vector3 direction, float rotationSpeed, float time);

// Within the constraint, as yaw and pitch away from forward; without one, as the plain form.
Quaternion RotateToVector(Quaternion from, Vector3 upward, Vector3 forward, Vector3 direction, float rotationSpeed,
                          float time, float& deltaAngle, const std::optional<RotationConstraint>& constraint);
Quaternion RotateToVector(Quaternion from, Vector3 upward, Vector3 forward, Vector3 direction, float rotationSpeed,
                          float time, const std::optional<RotationConstraint>& constraint);

// The change to apply to current this step, toward target and never past it.
float GetMoveToTargetDelta(float current, float target, float scalarSpeed, float deltaTime);

} // namespace AIMovementUtils
} // namespace corvane
