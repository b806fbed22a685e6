#pragma once

#include "base/math/vector.h"

#include <string>

namespace corvane {

// A rotation in space, none by default. Angles are in degrees. Euler angles turn about z, then x, then y, and a
// positive turn about z takes `Right` to `Up`. In `a * b`, b is applied first.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    static const Quaternion Identity;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Points +z along `forward`, and +y as near to `up` as it can. No direction gives no rotation.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up);
    // The shortest turn from one direction to another.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // The rotation that takes the three axes to these, which must be of unit length and at right angles.
    static Quaternion FromAxes(Vector3 right, Vector3 up, Vector3 forward);

    constexpr bool operator==(const Quaternion&) const = default;

    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }

    constexpr Quaternion& operator*=(Quaternion other) { return *this = *this * other; }

    constexpr Vector3 operator*(Vector3 vector) const {
        const Vector3 axis(x, y, z);
        const Vector3 twice = Vector3::Cross(axis, vector) * 2;
        return vector + twice * w + Vector3::Cross(axis, twice);
    }

    // Each angle is at least 0 and below 360.
    Vector3 EulerAngles() const;
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const;
    std::string ToString() const;

    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // The size of the turn between two rotations, from 0 to 180.
    static float Angle(Quaternion a, Quaternion b);
    static bool Approximately(Quaternion a, Quaternion b);

    // All of these take the shorter way round.
    static Quaternion Lerp(Quaternion from, Quaternion to, float t) {
        return LerpUnclamped(from, to, Math::Clamp01(t));
    }
    static Quaternion LerpUnclamped(Quaternion from, Quaternion to, float t);
    static Quaternion Slerp(Quaternion from, Quaternion to, float t) {
        return SlerpUnclamped(from, to, Math::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(Quaternion from, Quaternion to, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
};

inline constexpr Quaternion Quaternion::Identity{};

} // namespace corvane
