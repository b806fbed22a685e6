/*
 * Defines small value types for positions, directions, sizes and grid cells, with the short
 * arithmetic inline. The arithmetic operators return new values and the compound ones are built on
 * them, so the rule for an operation stands in one place. Lengths, distances and the approximate
 * comparison all rest on Dot, and normalizing shares its tolerance with that comparison. Stepping,
 * smoothing, angles, text and checked indexing are only declared here. Changing between the types
 * takes an explicit constructor or method call, so a dropped or added component shows in the
 * calling code.
 */
#pragma once

#include "base/math/scalar.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace corvane {

// Vectors shorter than this have no direction, and points closer than this are the same for `Approximately`.
inline constexpr float VectorTolerance = 1e-5f;

// A point or a direction in a plane; y is up. `==` is exact.
struct Vector2 {
    // The zero defaults make a default-constructed vector the zero vector, which Normalized
    // returns when there is no direction.
    float x = 0;
    float y = 0;

    // Only declared here, because the type is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Vector2 Zero, One, Up, Down, Left, Right;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    // Compares component by component as floats do: 0 equals -0, and a vector holding NaN does not
    // equal itself. Computed values usually call for Approximately instead.
    constexpr bool operator==(const Vector2&) const = default;
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(Vector2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2 operator-(Vector2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vector2 operator*(float factor) const { return {x * factor, y * factor}; }
    // The divisor is not checked: dividing by 0 gives infinite or NaN components and does not
    // throw.
    constexpr Vector2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vector2& operator+=(Vector2 other) { return *this = *this + other; }
    constexpr Vector2& operator-=(Vector2 other) { return *this = *this - other; }
    constexpr Vector2& operator*=(float factor) { return *this = *this * factor; }
    constexpr Vector2& operator/=(float divisor) { return *this = *this / divisor; }
    friend constexpr Vector2 operator*(float factor, Vector2 vector) { return vector * factor; }
    // Axis 0 is x and 1 is y; other values throw RangeError. The reference points into this vector
    // and must not outlive it.
    float& operator[](int axis);
    float operator[](int axis) const;

    // Needs no root, so it is the cheaper choice for comparing lengths. The squares overflow to
    // infinity once a component passes about 1.8e19, and Length then does too.
    constexpr float LengthSquared() const { return Dot(*this, *this); }
    float Length() const { return std::sqrt(LengthSquared()); }
    // A vector too short to have a direction gives zero.
    Vector2 Normalized() const {
        const float length = Length();
        // The test is false for NaN as well, so a vector with a NaN component also comes out as
        // zero. Callers that need a unit vector have to handle that zero.
        return length > VectorTolerance ? *this / length : Vector2();
    }
    Vector2 ClampedLength(float maxLength) const;
    std::string ToString() const;

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
    static constexpr float DistanceSquared(Vector2 a, Vector2 b) { return (a - b).LengthSquared(); }
    static constexpr bool Approximately(Vector2 a, Vector2 b) {
        // The tolerance is absolute and does not grow with the coordinates. From 128 upwards
        // neighbouring floats are already more than 1e-5 apart, so there only equal coordinates
        // pass.
        return DistanceSquared(a, b) < VectorTolerance * VectorTolerance;
    }
    // Multiplies component by component and gives a vector, unlike Dot: (2, 3) and (4, 5) give (8,
    // 15).
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Each component is chosen separately, so the result can be neither input: (1, 5) and (3, 2)
    // give (1, 2). With Max this yields the corners of the box around two points.
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
    // A t outside 0 to 1 runs past the ends: from 0 to 10 at 1.5 gives 15. At t = 1 rounding can
    // leave the result slightly off the end point.
    static constexpr Vector2 LerpUnclamped(Vector2 from, Vector2 to, float t) { return from + (to - from) * t; }
    static constexpr Vector2 Lerp(Vector2 from, Vector2 to, float t) {
        return LerpUnclamped(from, to, Math::Clamp01(t));
    }
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
        // Takes away the part along the normal twice, which flips it. The normal must have length
        // 1: (1, -1) against (0, 1) has a dot product of -1 and gives (1, 1), but a normal of
        // length 2 would count four times over.
        return direction - normal * (2 * Dot(direction, normal));
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance);
    // The velocity is both input and output: keep one variable for each smoothed value, start it
    // at zero and pass it back unchanged on the next call. Sharing it between two values would mix
    // their motions.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                              float deltaTime);
    // Degrees, from 0 to 180; 0 if either has no direction.
    static float Angle(Vector2 from, Vector2 to);
    // Degrees, counter-clockwise positive.
    static float SignedAngle(Vector2 from, Vector2 to);
    // Positive when b lies counter-clockwise of a.
    static constexpr float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
    // The unit vector that many degrees counter-clockwise of `Right`.
    static Vector2 FromAngle(float degrees);

    // Both turn counter-clockwise.
    constexpr Vector2 Perpendicular() const { return {-y, x}; }
    // Takes degrees and keeps the length, apart from rounding. A negative angle turns clockwise.
    Vector2 Rotated(float degrees) const;
};

// Being constexpr, these are ready before any dynamic initialization, so other static objects can
// use them whatever the order. Being inline, they can be defined in a header that many sources
// include.
inline constexpr Vector2 Vector2::Zero{0, 0};
inline constexpr Vector2 Vector2::One{1, 1};
inline constexpr Vector2 Vector2::Up{0, 1};
inline constexpr Vector2 Vector2::Down{0, -1};
inline constexpr Vector2 Vector2::Left{-1, 0};
inline constexpr Vector2 Vector2::Right{1, 0};

// A point or a direction in space; y is up and +z points away from the camera. `==` is exact.
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    static const Vector3 Zero, One, Up, Down, Left, Right, Forward, Back;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    // Explicit, so that a Vector2 does not silently become a point at z = 0 when passed where a
    // Vector3 is expected.
    constexpr explicit Vector3(Vector2 xy, float z = 0) : x(xy.x), y(xy.y), z(z) {}

    constexpr Vector2 XY() const { return {x, y}; }
    // Gives a changed copy and leaves this vector alone, so the result has to be assigned to take
    // effect.
    constexpr Vector3 WithX(float value) const { return {value, y, z}; }
    constexpr Vector3 WithY(float value) const { return {x, value, z}; }
    constexpr Vector3 WithZ(float value) const { return {x, y, value}; }

    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(Vector3 other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vector3 operator-(Vector3 other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vector3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr Vector3 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    constexpr Vector3& operator+=(Vector3 other) { return *this = *this + other; }
    constexpr Vector3& operator-=(Vector3 other) { return *this = *this - other; }
    constexpr Vector3& operator*=(float factor) { return *this = *this * factor; }
    constexpr Vector3& operator/=(float divisor) { return *this = *this / divisor; }
    friend constexpr Vector3 operator*(float factor, Vector3 vector) { return vector * factor; }
    float& operator[](int axis);
    float operator[](int axis) const;

    constexpr float LengthSquared() const { return Dot(*this, *this); }
    float Length() const { return std::sqrt(LengthSquared()); }
    // A vector too short to have a direction gives zero.
    Vector3 Normalized() const {
        const float length = Length();
        // AnyPerpendicular relies on this zero: projecting onto a plane with a zero normal leaves
        // the vector as it was.
        return length > VectorTolerance ? *this / length : Vector3();
    }
    Vector3 ClampedLength(float maxLength) const;
    std::string ToString() const;

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
    static constexpr float DistanceSquared(Vector3 a, Vector3 b) { return (a - b).LengthSquared(); }
    static constexpr bool Approximately(Vector3 a, Vector3 b) {
        return DistanceSquared(a, b) < VectorTolerance * VectorTolerance;
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    }
    static constexpr Vector3 LerpUnclamped(Vector3 from, Vector3 to, float t) { return from + (to - from) * t; }
    static constexpr Vector3 Lerp(Vector3 from, Vector3 to, float t) {
        return LerpUnclamped(from, to, Math::Clamp01(t));
    }
    static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
        return direction - normal * (2 * Dot(direction, normal));
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
    // Limits the speed along the straight line to the target, not for each axis separately, so the
    // direction of travel does not bend when the limit applies.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                              float deltaTime);
    // Degrees, from 0 to 180; 0 if either has no direction.
    static float Angle(Vector3 from, Vector3 to);
    // Negative when the cross product of the two points against the axis.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    // The order counts, since swapping the arguments flips the sign: Right and Up give Forward, Up
    // and Right give Back. Parallel inputs give zero, and otherwise the length is the product of
    // both lengths and the sine between them.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Project(Vector3 vector, Vector3 onto);
    // Removes the part along the normal and keeps the rest. The normal need not have length 1, and
    // a zero normal returns the vector unchanged.
    static Vector3 ProjectOnPlane(Vector3 vector, Vector3 normal) { return vector - Project(vector, normal); }
    // Turns the direction at an even rate while the length changes linearly.
    static Vector3 Slerp(Vector3 from, Vector3 to, float t);
    // The turn and the change in length have separate limits, so one can finish before the other.
    // If either vector has no direction, it moves in a straight line by up to maxLengthDelta
    // instead.
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxDegrees, float maxLengthDelta);

    // Some unit vector at a right angle to this one. For a vector in the xy plane it is the z axis.
    Vector3 AnyPerpendicular() const;
};

inline constexpr Vector3 Vector3::Zero{0, 0, 0};
inline constexpr Vector3 Vector3::One{1, 1, 1};
inline constexpr Vector3 Vector3::Up{0, 1, 0};
inline constexpr Vector3 Vector3::Down{0, -1, 0};
inline constexpr Vector3 Vector3::Left{-1, 0, 0};
inline constexpr Vector3 Vector3::Right{1, 0, 0};
inline constexpr Vector3 Vector3::Forward{0, 0, 1};
inline constexpr Vector3 Vector3::Back{0, 0, -1};

// Four floats: a homogeneous point, a shader value or the four sides of a border.
struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    static const Vector4 Zero, One;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // There is no default for w, so the caller has to choose it.
    constexpr Vector4(Vector3 xyz, float w) : x(xyz.x), y(xyz.y), z(xyz.z), w(w) {}

    constexpr Vector2 XY() const { return {x, y}; }
    // Drops w without dividing by it: (2, 4, 6, 2) gives (2, 4, 6). A homogeneous point whose w is
    // not 1 has to be divided first.
    constexpr Vector3 XYZ() const { return {x, y, z}; }

    constexpr bool operator==(const Vector4&) const = default;
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator+(Vector4 other) const { return {x + other.x, y + other.y, z + other.z, w + other.w}; }
    constexpr Vector4 operator-(Vector4 other) const { return {x - other.x, y - other.y, z - other.z, w - other.w}; }
    constexpr Vector4 operator*(float factor) const { return {x * factor, y * factor, z * factor, w * factor}; }
    constexpr Vector4 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor, w / divisor}; }
    constexpr Vector4& operator+=(Vector4 other) { return *this = *this + other; }
    constexpr Vector4& operator-=(Vector4 other) { return *this = *this - other; }
    constexpr Vector4& operator*=(float factor) { return *this = *this * factor; }
    constexpr Vector4& operator/=(float divisor) { return *this = *this / divisor; }
    friend constexpr Vector4 operator*(float factor, Vector4 vector) { return vector * factor; }
    float& operator[](int axis);
    float operator[](int axis) const;

    // Counts w like the other three components, so (0, 0, 0, 1) has length 1.
    float Length() const { return std::sqrt(Dot(*this, *this)); }
    std::string ToString() const;

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static constexpr Vector4 LerpUnclamped(Vector4 from, Vector4 to, float t) { return from + (to - from) * t; }
    static constexpr Vector4 Lerp(Vector4 from, Vector4 to, float t) {
        return LerpUnclamped(from, to, Math::Clamp01(t));
    }
};

inline constexpr Vector4 Vector4::Zero{0, 0, 0, 0};
inline constexpr Vector4 Vector4::One{1, 1, 1, 1};

// A cell of a grid or a size in pixels.
struct Vector2Int {
    int x = 0;
    int y = 0;

    static const Vector2Int Zero, One;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x, int y) : x(x), y(y) {}

    constexpr bool operator==(const Vector2Int&) const = default;
    // Signed overflow is undefined in C++, so components must stay well inside the range of int
    // here and in the operators below; the lowest int cannot be negated.
    constexpr Vector2Int operator-() const { return {-x, -y}; }
    constexpr Vector2Int operator+(Vector2Int other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2Int operator-(Vector2Int other) const { return {x - other.x, y - other.y}; }
    // A float factor is converted to int first, so 1.5 multiplies by 1. Go through ToVector2 to
    // scale by a fraction.
    constexpr Vector2Int operator*(int factor) const { return {x * factor, y * factor}; }
    constexpr Vector2Int& operator+=(Vector2Int other) { return *this = *this + other; }
    constexpr Vector2Int& operator-=(Vector2Int other) { return *this = *this - other; }
    constexpr Vector2Int& operator*=(int factor) { return *this = *this * factor; }
    friend constexpr Vector2Int operator*(int factor, Vector2Int vector) { return vector * factor; }

    // Exact up to 16777216 in either direction; beyond that a float cannot hold every whole
    // number, and neighbouring cells can become equal.
    constexpr Vector2 ToVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    std::string ToString() const;
};

inline constexpr Vector2Int Vector2Int::Zero{0, 0};
inline constexpr Vector2Int Vector2Int::One{1, 1};

} // namespace corvane
