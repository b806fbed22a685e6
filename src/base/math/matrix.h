#pragma once

#include "base/math/quaternion.h"
#include "base/math/vector.h"

#include <array>

namespace corvane {

// A 4 x 4 transform, the identity by default, stored column by column as OpenGL takes it. In `a * b`, b is applied
// first. A view looks along its own +z with y up, and projections map that to OpenGL's clip space (near is -1, far is
// 1).
struct Matrix4 {
    std::array<float, 16> Elements{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static const Matrix4 Identity;

    static Matrix4 Translate(Vector3 offset);
    static Matrix4 Rotate(Quaternion rotation);
    static Matrix4 Scale(Vector3 scale);
    // Scales, then rotates, then translates.
    static Matrix4 Compose(Vector3 position, Quaternion rotation, Vector3 scale);

    static Matrix4 Perspective(float verticalDegrees, float aspect, float near, float far);
    // A perspective whose window on the near plane may be off centre.
    static Matrix4 OffCenterPerspective(float left, float right, float bottom, float top, float near, float far);
    static Matrix4 Orthographic(float left, float right, float bottom, float top, float near, float far);

    constexpr float& operator()(int row, int column) { return Elements[static_cast<size_t>(column * 4 + row)]; }
    constexpr float operator()(int row, int column) const { return Elements[static_cast<size_t>(column * 4 + row)]; }
    constexpr Vector4 Row(int row) const {
        return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)};
    }
    constexpr Vector4 Column(int column) const {
        return {(*this)(0, column), (*this)(1, column), (*this)(2, column), (*this)(3, column)};
    }
    constexpr Vector3 Position() const { return Column(3).XYZ(); }
    const float* Data() const { return Elements.data(); }

    bool operator==(const Matrix4&) const = default;
    Matrix4 operator*(const Matrix4& other) const;
    Vector4 operator*(Vector4 vector) const;

    // A direction or an offset: the translation does not apply.
    constexpr Vector3 TransformVector(Vector3 v) const {
        const float* m = Elements.data();
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }
    // For matrices without perspective.
    constexpr Vector3 TransformPoint(Vector3 point) const { return TransformVector(point) + Position(); }
    // With the perspective division.
    Vector3 ProjectPoint(Vector3 point) const;

    // All zeros if there is none, as for a scale of 0.
    Matrix4 Inverse() const;
    float Determinant() const;
};

inline constexpr Matrix4 Matrix4::Identity{};

} // namespace corvane
