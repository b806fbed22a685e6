/*
 * Carries out the vector work that goes beyond inline arithmetic: checked axis access, stepping
 * and smoothing towards a target, angles, turning and text. The two- and three-dimensional
 * versions of clamping, stepping and smoothing hand over to shared templates in the unnamed
 * namespace, so a change there alters both. Nothing is kept between calls: the only memory
 * SmoothDamp has is the velocity that the caller passes back in by reference.
 */
#include "base/math/vector.h"

#include "base/error.h"
#include "base/format.h"
#include "base/math/quaternion.h"

namespace corvane {

namespace {

// Keeps the spring's frequency finite: a smoothing time of 0 would divide by zero, while this
// floor gives 20000.
constexpr float MinSmoothTime = 1e-4f;

// The list holds either values, for reading, or addresses, which let the writable operator[]
// return a reference into the vector itself.
template <class T>
T PickAxis(int axis, std::initializer_list<T> axes) {
    if (axis < 0 || axis >= std::ssize(axes))
        throw RangeError(Args("The vector has no axis {0}", axis));
    return axes.begin()[axis];
}

template <class Vector>
Vector ClampLength(Vector vector, float maxLength) {
    // Comparing squares spares the root for short vectors, and a zero vector never reaches the
    // division. (3, 4) held to 2.5 becomes (1.5, 2).
    return vector.LengthSquared() > maxLength * maxLength ? vector / vector.Length() * maxLength : vector;
}

template <class Vector>
Vector StepTowards(Vector current, Vector target, float maxDistance) {
    const Vector offset = target - current;
    const float distance = offset.Length();
    // Within reach the target itself is returned, so the last step lands exactly on it. The zero
    // test matters for a negative maxDistance, where 0 / 0 would give NaN.
    return distance <= maxDistance || distance == 0 ? target : current + offset / distance * maxDistance;
}

// The exact solution of a critically damped spring over one step, so the path does not depend on the frame rate.
template <class Vector>
Vector StepSpring(Vector current, Vector target, Vector& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    // Leaves the velocity as it was, so a paused frame does not disturb the motion.
    if (deltaTime <= 0)
        return current;
    smoothTime = std::max(smoothTime, MinSmoothTime);
    const float frequency = 2 / smoothTime;
    const float decay = Math::Exp(-frequency * deltaTime);

    // The speed is limited by never letting the spring see a goal further off than it can reach in time.
    const Vector stretch = ClampLength(current - target, maxSpeed * smoothTime);
    const Vector drift = (velocity + stretch * frequency) * deltaTime;
    // The goal in use is current - stretch, which is nearer than the target when the limit
    // applied: from 0 to 10 with maxSpeed 4 and smoothTime 1 it is 4.
    const Vector next = current - stretch + (stretch + drift) * decay;

    const bool overshoots = Vector::Dot(target - current, next - target) > 0;
    // The drift was built from the old velocity, so this write has to come after it. On an
    // overshoot the velocity is cleared, or it would carry the next step past the target.
    velocity = overshoots ? Vector() : (velocity - drift * frequency) * decay;
    return overshoots ? target : next;
}

// From the sine and the cosine, both scaled alike. Unlike an arc cosine this stays precise for small angles.
float DegreesOf(float sine, float cosine) {
    // Atan2 would turn a sine of negative zero with a negative cosine into -180. Here exactly
    // opposite directions give 180, and two zeros give 0.
    if (sine == 0)
        return cosine < 0 ? 180 : 0;
    return Math::Atan2(sine, cosine) * Math::RadToDeg;
}

// Turns one vector's direction a share of the way to another's, and gives it a new length.
Vector3 TurnAndResize(Vector3 from, Vector3 to, float share, float length) {
    const Quaternion turn = Quaternion::Slerp(Quaternion::Identity, Quaternion::FromToRotation(from, to), share);
    return turn * from.Normalized() * length;
}

bool HasDirection(Vector3 vector) {
    return vector.Length() > VectorTolerance;
}

} // namespace

float& Vector2::operator[](int axis) {
    return *PickAxis(axis, {&x, &y});
}

float Vector2::operator[](int axis) const {
    return PickAxis(axis, {x, y});
}

Vector2 Vector2::ClampedLength(float maxLength) const {
    return ClampLength(*this, maxLength);
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
    return StepTowards(current, target, maxDistance);
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    return StepSpring(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    return Math::Abs(SignedAngle(from, to));
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // Both products carry the two lengths as a factor, which cancels in the arc tangent, so
    // neither input needs normalizing. Right to Up gives 90, Up to Right -90.
    return DegreesOf(Cross(from, to), Dot(from, to));
}

Vector2 Vector2::FromAngle(float degrees) {
    return {Math::Cos(degrees * Math::DegToRad), Math::Sin(degrees * Math::DegToRad)};
}

Vector2 Vector2::Rotated(float degrees) const {
    const Vector2 turn = FromAngle(degrees);
    return *this * turn.x + Perpendicular() * turn.y;
}

std::string Vector2::ToString() const {
    return Args("({0}, {1})", x, y);
}

float& Vector3::operator[](int axis) {
    return *PickAxis(axis, {&x, &y, &z});
}

float Vector3::operator[](int axis) const {
    return PickAxis(axis, {x, y, z});
}

Vector3 Vector3::ClampedLength(float maxLength) const {
    return ClampLength(*this, maxLength);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    return StepTowards(current, target, maxDistance);
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    return StepSpring(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    return DegreesOf(Cross(from, to).Length(), Dot(from, to));
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return Angle(from, to) * Math::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onto) {
    const float lengthSquared = onto.LengthSquared();
    // Dividing by the squared length means that onto need not be a unit vector: (3, 4, 0) onto (2,
    // 0, 0) is 6 / 4 = 1.5 times onto, or (3, 0, 0).
    return lengthSquared > 0 ? onto * (Dot(vector, onto) / lengthSquared) : Zero;
}

Vector3 Vector3::Slerp(Vector3 from, Vector3 to, float t) {
    if (t <= 0)
        return from;
    if (t >= 1)
        return to;
    if (!HasDirection(from) || !HasDirection(to))
        return Lerp(from, to, t);
    return TurnAndResize(from, to, t, Math::Lerp(from.Length(), to.Length(), t));
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxDegrees, float maxLengthDelta) {
    if (!HasDirection(current) || !HasDirection(target))
        return MoveTowards(current, target, maxLengthDelta);
    const float angle = Angle(current, target);
    const float length = Math::MoveTowards(current.Length(), target.Length(), maxLengthDelta);
    // Raising the limit to at least 0 makes an angle of 0 return here, before it could become the
    // divisor below.
    if (angle <= std::max(maxDegrees, 0.0f))
        return target.Normalized() * length;
    return TurnAndResize(current, target, maxDegrees / angle, length);
}

Vector3 Vector3::AnyPerpendicular() const {
    const Vector3 direction = Normalized();
    constexpr float NearlyParallel = 0.9f;
    // Up replaces Forward once the direction is within about 26 degrees of the z axis, since
    // projecting a nearly parallel vector leaves little to normalize. A zero vector gives Forward.
    return ProjectOnPlane(Math::Abs(direction.z) < NearlyParallel ? Forward : Up, direction).Normalized();
}

std::string Vector3::ToString() const {
    return Args("({0}, {1}, {2})", x, y, z);
}

float& Vector4::operator[](int axis) {
    return *PickAxis(axis, {&x, &y, &z, &w});
}

float Vector4::operator[](int axis) const {
    return PickAxis(axis, {x, y, z, w});
}

std::string Vector4::ToString() const {
    return Args("({0}, {1}, {2}, {3})", x, y, z, w);
}

std::string Vector2Int::ToString() const {
    return Args("({0}, {1})", x, y);
}

} // namespace corvane
