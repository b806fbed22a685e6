/*
 * Combines and tests rectangles, boxes, planes and view volumes. Box tests compare the offset
 * between centres with half sizes, and ray tests give distances in lengths of the ray's direction.
 * A frustum is six planes taken from a matrix with their normals inwards, so its tests come down
 * to signs.
 */
#include "base/math/geometry.h"

#include "base/format.h"

namespace corvane {

namespace {

Vector3 Abs(Vector3 vector) {
    return Vector3::Max(vector, -vector);
}

bool IsWithin(Vector3 offset, Vector3 extents) {
    return Math::Abs(offset.x) <= extents.x && Math::Abs(offset.y) <= extents.y && Math::Abs(offset.z) <= extents.z;
}

Plane PlaneFromCoefficients(Vector4 coefficients) {
    const float length = coefficients.XYZ().Length();
    // Makes the signed distance a true length; coefficients without a normal are left undivided to
    // avoid NaN.
    if (length > 0)
        coefficients /= length;
    return {coefficients.XYZ(), coefficients.w};
}

} // namespace

Rect Rect::Intersection(Rect other) const {
    const Vector2 min = Vector2::Max(Min(), other.Min());
    // Rectangles apart on an axis give size 0 there: 0 to 2 and 5 to 7 make 5 to 5.
    return FromMinMax(min, Vector2::Max(min, Vector2::Min(Max(), other.Max())));
}

Rect Rect::Union(Rect other) const {
    return FromMinMax(Vector2::Min(Min(), other.Min()), Vector2::Max(Max(), other.Max()));
}

Vector2 Rect::ClosestPoint(Vector2 point) const {
    return Vector2::Max(Min(), Vector2::Min(point, Max()));
}

Vector2 Rect::PointToNormalized(Vector2 point) const {
    return {width == 0 ? 0 : (point.x - x) / width, height == 0 ? 0 : (point.y - y) / height};
}

std::string Rect::ToString() const {
    return Args("(x: {0}, y: {1}, width: {2}, height: {3})", x, y, width, height);
}

bool Bounds::Contains(Vector3 point) const {
    return IsWithin(point - Center, Extents);
}

bool Bounds::Intersects(const Bounds& other) const {
    return IsWithin(other.Center - Center, Extents + other.Extents);
}

Vector3 Bounds::ClosestPoint(Vector3 point) const {
    return Vector3::Max(Min(), Vector3::Min(point, Max()));
}

std::optional<float> Bounds::Raycast(const Ray& ray) const {
    const Vector3 toMin = Min() - ray.Origin;
    const Vector3 toMax = Max() - ray.Origin;
    // Starting at 0 drops what lies behind the origin, and an origin inside gives 0. From x = -3
    // along (1, 0, 0), a box from -1 to 1 is entered at 2 and left at 4.
    float enter = 0;
    float leave = Math::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float speed = ray.Direction[axis];
        // Without movement along an axis the ray must already lie between its faces; dividing
        // could give 0 / 0.
        if (speed != 0) {
            enter = std::max(enter, std::min(toMin[axis] / speed, toMax[axis] / speed));
            leave = std::min(leave, std::max(toMin[axis] / speed, toMax[axis] / speed));
        } else if (toMin[axis] > 0 || toMax[axis] < 0) {
            return std::nullopt;
        }
    }
    return enter <= leave ? std::optional(enter) : std::nullopt;
}

void Bounds::Encapsulate(Vector3 point) {
    Encapsulate(Bounds(point, Vector3::Zero));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
}

Bounds Bounds::Transformed(const Matrix4& matrix) const {
    // The absolute values add up to the farthest corner on each axis: half sizes of 1 turned by 45
    // degrees about z reach 1.414 along x.
    const Vector3 extents = Abs(matrix.Column(0).XYZ() * Extents.x) + Abs(matrix.Column(1).XYZ() * Extents.y) +
                            Abs(matrix.Column(2).XYZ() * Extents.z);
    return {matrix.TransformPoint(Center), extents * 2};
}

std::string Bounds::ToString() const {
    return Args("(center: {0}, extents: {1})", Center, Extents);
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
    const float approach = Vector3::Dot(ray.Direction, Normal);
    if (approach == 0)
        return std::nullopt;
    const float distance = -SignedDistanceTo(ray.Origin) / approach;
    return distance >= 0 ? std::optional(distance) : std::nullopt;
}

Frustum Frustum::FromMatrix(const Matrix4& worldToClip) {
    // Inside is where each clip coordinate lies between -w and w.
    Frustum frustum;
    for (int axis = 0; axis < 3; ++axis) {
        // Row 3 gives w, so the sum is at least 0 where the coordinate is at least -w, and the
        // difference where it is at most w.
        frustum.Planes[axis * 2] = PlaneFromCoefficients(worldToClip.Row(3) + worldToClip.Row(axis));
        frustum.Planes[axis * 2 + 1] = PlaneFromCoefficients(worldToClip.Row(3) - worldToClip.Row(axis));
    }
    return frustum;
}

bool Frustum::Contains(Vector3 point) const {
    return std::ranges::all_of(Planes, [&](const Plane& plane) { return plane.SignedDistanceTo(point) >= 0; });
}

bool Frustum::Intersects(const Bounds& bounds) const {
    return std::ranges::all_of(Planes, [&](const Plane& plane) {
        // The dot product is how far the box reaches along the normal. Planes are tested one by
        // one, so a box outside near a corner may still pass.
        return plane.SignedDistanceTo(bounds.Center) + Vector3::Dot(Abs(plane.Normal), bounds.Extents) >= 0;
    });
}

} // namespace corvane
