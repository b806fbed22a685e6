/*
 * Makes rotations from angles, axes and directions, reads Euler angles back out, and measures and
 * blends the turn between two rotations. Euler rests on AngleAxis, and LookRotation on FromAxes,
 * with FromToRotation where `up` is no help. A quaternion and its negative are the same rotation,
 * so Angle and the blends disregard or correct the overall sign.
 */
#include "base/math/quaternion.h"

#include "base/format.h"

#include <numbers>

namespace corvane {

namespace {

// Above this cosine of the half angle, a straight blend is as good as a spherical one and does not divide by almost 0.
constexpr float NearlyEqualCosine = 0.9999f;

// The weighted sum is generally not of unit length, so callers must normalize it.
Quaternion Blend(Quaternion a, float weightA, Quaternion b, float weightB) {
    return {a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB, a.z * weightA + b.z * weightB,
            a.w * weightA + b.w * weightB};
}

// Adding one turn is enough, because asin and atan2 stay within half a turn of 0: -90 becomes 270.
float WrappedDegrees(double radians) {
    const double degrees = radians * (180 / std::numbers::pi);
    // Rounding noise just below 0 must not come out as 359.99997.
    constexpr double Noise = 1e-4;
    return static_cast<float>(degrees < -Noise ? degrees + 360 : std::max(0.0, degrees));
}

} // namespace

Quaternion Quaternion::Euler(Vector3 degrees) {
    if (degrees.x == 0 && degrees.y == 0)
        return AngleAxis(degrees.z, Vector3::Forward);
    // The rightmost factor applies first, which gives the order z, x, y.
    return AngleAxis(degrees.y, Vector3::Up) * AngleAxis(degrees.x, Vector3::Right) *
           AngleAxis(degrees.z, Vector3::Forward);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    axis = axis.Normalized();
    if (axis == Vector3::Zero)
        return Identity;
    // A quaternion holds the sine and cosine of half the angle: 90 degrees about y gives (0,
    // 0.7071, 0, 0.7071).
    const float half = degrees * Math::DegToRad / 2;
    axis *= Math::Sin(half);
    return {axis.x, axis.y, axis.z, Math::Cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    forward = forward.Normalized();
    if (forward == Vector3::Zero)
        return Identity;
    // This is zero when `forward` runs along `up`. No sideways direction is defined then, so the
    // fallback turns +z straight to `forward` and ignores `up`.
    const Vector3 right = Vector3::Cross(up.Normalized(), forward).Normalized();
    if (right == Vector3::Zero)
        return FromToRotation(Vector3::Forward, forward);
    // The up axis is worked out anew, since the caller's need not be at right angles to `forward`,
    // as FromAxes requires.
    return FromAxes(right, Vector3::Cross(forward, right), forward);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    from = from.Normalized();
    to = to.Normalized();
    // The length of the cross product is the sine of the angle, which is near 0 both for equal and
    // for opposite directions. The dot product below tells these two apart.
    const Vector3 axis = Vector3::Cross(from, to);
    if (axis.Length() > VectorTolerance)
        return AngleAxis(Vector3::Angle(from, to), axis);
    if (Vector3::Dot(from, to) >= 0)
        return Identity;
    // Opposite directions leave the axis open, so any perpendicular will do. Half of 180 degrees
    // has sine 1 and cosine 0, hence the bare axis with a w of 0.
    const Vector3 side = from.AnyPerpendicular();
    return {side.x, side.y, side.z, 0};
}

Quaternion Quaternion::FromAxes(Vector3 right, Vector3 up, Vector3 forward) {
    // Each candidate is the answer scaled by one of its own components; the one chosen is never near zero.
    const float trace = right.x + up.y + forward.z;
    // The trace is 4w² - 1, so a positive one means that w is above one half in size. Otherwise
    // the largest of x, y and z is at least one half, and the largest diagonal entry shows which.
    // A half turn about x has trace -1 and gives (4, 0, 0, 0) before normalizing.
    if (trace > 0)
        return Quaternion(up.z - forward.y, forward.x - right.z, right.y - up.x, 1 + trace).Normalized();
    if (right.x >= up.y && right.x >= forward.z) {
        return Quaternion(1 + 2 * right.x - trace, right.y + up.x, right.z + forward.x, up.z - forward.y).Normalized();
    }
    if (up.y >= forward.z) {
        return Quaternion(right.y + up.x, 1 + 2 * up.y - trace, up.z + forward.y, forward.x - right.z).Normalized();
    }
    return Quaternion(right.z + forward.x, up.z + forward.y, 1 + 2 * forward.z - trace, right.y - up.x).Normalized();
}

Vector3 Quaternion::EulerAngles() const {
    const double qx = x, qy = y, qz = z, qw = w;
    const double norm = qx * qx + qy * qy + qz * qz + qw * qw;
    if (norm == 0)
        return {};
    // Dividing by the norm lets quaternions that are not of unit length work too. Rounding can
    // push this slightly past 1, and the test below catches that before asin would return NaN.
    const double sinX = 2 * (qw * qx - qy * qz) / norm;

    // Looking straight up or down, y and z turn about the same line, and y is given all of it.
    constexpr double StraightUp = 1 - 1e-10;
    if (std::abs(sinX) > StraightUp) {
        const double aboutY = std::atan2(2 * (qw * qy - qx * qz), norm - 2 * (qy * qy + qz * qz));
        return {sinX > 0 ? 90.0f : 270.0f, WrappedDegrees(aboutY), 0};
    }
    // As asin covers only -90 to 90, the angles may differ from those given to Euler while meaning
    // the same rotation: (120, 0, 0) reads back as (60, 180, 180).
    return {WrappedDegrees(std::asin(sinX)),
            WrappedDegrees(std::atan2(2 * (qx * qz + qw * qy), norm - 2 * (qx * qx + qy * qy))),
            WrappedDegrees(std::atan2(2 * (qx * qy + qw * qz), norm - 2 * (qx * qx + qz * qz)))};
}

Quaternion Quaternion::Normalized() const {
    const float length = Math::Sqrt(Dot(*this, *this));
    return length > 0 ? Quaternion(x / length, y / length, z / length, w / length) : Identity;
}

std::string Quaternion::ToString() const {
    return Args("({0}, {1}, {2}, {3})", x, y, z, w);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    if (a == b)
        return 0;
    const Quaternion turn = a.Inverse() * b;
    // The arc tangent stays accurate for tiny turns, where a cosine hardly changes, and the
    // lengths of a and b cancel out in it. Dropping the sign of w keeps the result at 180 or less.
    return 2 * Math::Atan2(Vector3(turn.x, turn.y, turn.z).Length(), Math::Abs(turn.w)) * Math::RadToDeg;
}

bool Quaternion::Approximately(Quaternion a, Quaternion b) {
    constexpr float ToleranceDegrees = 0.01f;
    return Angle(a, b) < ToleranceDegrees;
}

Quaternion Quaternion::LerpUnclamped(Quaternion from, Quaternion to, float t) {
    // A negative dot product means that `to` lies the long way round, so its sign is flipped. Zero
    // counts as positive, which keeps `to` in the blend even then.
    return Blend(from, 1 - t, to, t * Math::Sign(Dot(from, to))).Normalized();
}

Quaternion Quaternion::SlerpUnclamped(Quaternion from, Quaternion to, float t) {
    const float cosine = Dot(from, to);
    if (Math::Abs(cosine) > NearlyEqualCosine)
        return LerpUnclamped(from, to, t);
    const float arc = Math::Acos(Math::Abs(cosine));
    // The usual division by the sine of the arc is left out, since normalizing removes any common
    // factor. Both inputs must have unit length for the cosine to be right.
    return Blend(from, Math::Sin((1 - t) * arc), to, Math::Sin(t * arc) * Math::Sign(cosine)).Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    // With 60 degrees to go and at most 15 allowed, t is 0.25. The test for 0 prevents a division
    // by 0 when `maxDegrees` is negative, which otherwise turns away from `to`.
    return angle <= maxDegrees || angle == 0 ? to : SlerpUnclamped(from, to, maxDegrees / angle);
}

} // namespace corvane
