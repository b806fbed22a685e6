#pragma once

#include "base/math/matrix.h"
#include "base/math/vector.h"

#include <array>
#include <optional>
#include <string>

namespace corvane {

// An upright rectangle, given by its lowest corner and its size.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vector2 min, Vector2 size) : Rect(min.x, min.y, size.x, size.y) {}

    static constexpr Rect FromMinMax(Vector2 min, Vector2 max) { return {min, max - min}; }
    static constexpr Rect FromCenter(Vector2 center, Vector2 size) { return {center - size / 2, size}; }

    constexpr bool operator==(const Rect&) const = default;

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return Min() + Size() / 2; }
    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }

    // The lower edges are inside and the upper ones are not, so neighbours never share a point.
    constexpr bool Contains(Vector2 point) const {
        return point.x >= x && point.x < XMax() && point.y >= y && point.y < YMax();
    }
    constexpr bool Overlaps(Rect other) const {
        return other.XMax() > x && other.x < XMax() && other.YMax() > y && other.y < YMax();
    }

    // Grown by the margin on every side.
    constexpr Rect Expanded(float margin) const {
        return {x - margin, y - margin, width + 2 * margin, height + 2 * margin};
    }
    // Empty if the two do not overlap.
    Rect Intersection(Rect other) const;
    Rect Union(Rect other) const;
    Vector2 ClosestPoint(Vector2 point) const;

    // (0, 0) is the lowest corner and (1, 1) the highest. Neither clamps.
    constexpr Vector2 NormalizedToPoint(Vector2 normalized) const { return Min() + Vector2::Scale(normalized, Size()); }
    Vector2 PointToNormalized(Vector2 point) const;

    std::string ToString() const;
};

// A half-line. Its direction has unit length, so distances along it are true ones.
struct Ray {
    Vector3 Origin;
    Vector3 Direction = Vector3::Forward;

    Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : Origin(origin), Direction(direction.Normalized()) {}

    constexpr Vector3 PointAt(float distance) const { return Origin + Direction * distance; }
};

// A box along the axes. Its faces count as inside.
struct Bounds {
    Vector3 Center;
    // Half the size.
    Vector3 Extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center, Vector3 size) : Center(center), Extents(size / 2) {}

    static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) / 2, max - min}; }

    constexpr bool operator==(const Bounds&) const = default;

    constexpr Vector3 Min() const { return Center - Extents; }
    constexpr Vector3 Max() const { return Center + Extents; }
    constexpr Vector3 Size() const { return Extents * 2; }

    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    Vector3 ClosestPoint(Vector3 point) const;
    // The distance at which the ray enters; 0 if it starts inside.
    std::optional<float> Raycast(const Ray& ray) const;

    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    // The smallest box along the axes around this one after it has been transformed.
    Bounds Transformed(const Matrix4& matrix) const;

    std::string ToString() const;
};

// The points p for which Dot(Normal, p) + Distance is 0.
struct Plane {
    Vector3 Normal = Vector3::Up;
    float Distance = 0;

    Plane() = default;
    Plane(Vector3 normal, float distance) : Normal(normal.Normalized()), Distance(distance) {}
    Plane(Vector3 normal, Vector3 point) : Normal(normal.Normalized()), Distance(-Vector3::Dot(Normal, point)) {}

    // Positive on the side that the normal points to.
    constexpr float SignedDistanceTo(Vector3 point) const { return Vector3::Dot(Normal, point) + Distance; }
    constexpr Vector3 ClosestPoint(Vector3 point) const { return point - Normal * SignedDistanceTo(point); }
    // The distance along the ray; nothing if it runs parallel or points away.
    std::optional<float> Raycast(const Ray& ray) const;
};

// What a camera sees, as six planes that face inward: left, right, bottom, top, near, far.
struct Frustum {
    std::array<Plane, 6> Planes;

    // Takes projection * view.
    static Frustum FromMatrix(const Matrix4& worldToClip);

    bool Contains(Vector3 point) const;
    // Never misses a visible box, but may accept one that lies just outside a corner.
    bool Intersects(const Bounds& bounds) const;
};

} // namespace corvane
