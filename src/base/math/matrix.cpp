/*
 * Builds, multiplies and inverts 4 x 4 transforms, handing the general matrix arithmetic and the
 * projection windows to GLM. Values cross over by bit cast, which works because both sides hold
 * sixteen floats column by column. Translate, Rotate and Scale all go through Compose, and
 * Perspective through OffCenterPerspective, so a change to either reaches every matrix built on
 * it.
 */
#include "base/math/matrix.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include <bit>

namespace corvane {

namespace {

glm::mat4 ToGlm(const Matrix4& matrix) {
    return std::bit_cast<glm::mat4>(matrix);
}

Matrix4 FromGlm(const glm::mat4& matrix) {
    return std::bit_cast<Matrix4>(matrix);
}

} // namespace

Matrix4 Matrix4::Translate(Vector3 offset) {
    return Compose(offset, Quaternion::Identity, Vector3::One);
}

Matrix4 Matrix4::Rotate(Quaternion rotation) {
    return Compose(Vector3::Zero, rotation, Vector3::One);
}

Matrix4 Matrix4::Scale(Vector3 scale) {
    return Compose(Vector3::Zero, Quaternion::Identity, scale);
}

// The rotation must have unit length, as nothing here divides by its norm. Each column is where
// one axis lands, times its scale: a quarter turn about z (z = w = 0.7071) gives right = (0, 1,
// 0).
Matrix4 Matrix4::Compose(Vector3 position, Quaternion rotation, Vector3 scale) {
    const auto [x, y, z, w] = rotation;
    const Vector3 right = Vector3(1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)) * scale.x;
    const Vector3 up = Vector3(2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)) * scale.y;
    const Vector3 forward = Vector3(2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)) * scale.z;
    return std::bit_cast<Matrix4>(
        std::array{Vector4(right, 0), Vector4(up, 0), Vector4(forward, 0), Vector4(position, 1)});
}

Matrix4 Matrix4::Perspective(float verticalDegrees, float aspect, float near, float far) {
    // The angle spans the full height, hence the half: 90 degrees with near 0.5 gives a top of
    // 0.5.
    const float top = near * Math::Tan(verticalDegrees * Math::DegToRad / 2);
    return OffCenterPerspective(-top * aspect, top * aspect, -top, top, near, far);
}

Matrix4 Matrix4::OffCenterPerspective(float left, float right, float bottom, float top, float near, float far) {
    // GLM's own left-handed form shifts the window the wrong way, so its right-handed one is mirrored.
    return FromGlm(glm::frustumRH_NO(left, right, bottom, top, near, far)) * Scale({1, 1, -1});
}

Matrix4 Matrix4::Orthographic(float left, float right, float bottom, float top, float near, float far) {
    return FromGlm(glm::orthoLH_NO(left, right, bottom, top, near, far));
}

Matrix4 Matrix4::operator*(const Matrix4& other) const {
    return FromGlm(ToGlm(*this) * ToGlm(other));
}

Vector4 Matrix4::operator*(Vector4 vector) const {
    return std::bit_cast<Vector4>(ToGlm(*this) * std::bit_cast<glm::vec4>(vector));
}

Vector3 Matrix4::ProjectPoint(Vector3 point) const {
    const Vector4 projected = *this * Vector4(point, 1);
    // A w of 0 has no finite image. A negative w, as for points behind a perspective camera, is
    // still divided by.
    return projected.w == 0 ? Vector3::Zero : projected.XYZ() / projected.w;
}

Matrix4 Matrix4::Inverse() const {
    const Matrix4 inverse = FromGlm(glm::inverse(ToGlm(*this)));
    // A singular matrix makes GLM divide by 0, which shows up as infinite or NaN elements, so the
    // result is tested and not the determinant.
    const bool exists = std::ranges::all_of(inverse.Elements, [](float element) { return std::isfinite(element); });
    return exists ? inverse : FromGlm(glm::mat4(0));
}

float Matrix4::Determinant() const {
    return glm::determinant(ToGlm(*this));
}

} // namespace corvane
