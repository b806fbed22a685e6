#pragma once

#include "engine/physics/convex.h"

#include <array>
#include <cstdint>
#include <vector>

namespace corvane {

// An upright box for quick rejection. One that holds a NaN overlaps nothing.
struct Extent {
    Vector2 Min{Math::Infinity, Math::Infinity};
    Vector2 Max{-Math::Infinity, -Math::Infinity};

    static Extent Of(const Convex& shape);
    static Extent Everywhere() { return {Extent().Max, Extent().Min}; }

    // False also while it is empty.
    bool IsFinite() const { return std::isfinite((Max.x - Min.x) + (Max.y - Min.y)); }
    bool Overlaps(const Extent& other) const {
        return Min.x <= other.Max.x && other.Min.x <= Max.x && Min.y <= other.Max.y && other.Min.y <= Max.y;
    }
    Extent Moved(Vector2 offset) const { return {Min + offset, Max + offset}; }
    Extent Grown(float margin) const { return {Min - Vector2(margin, margin), Max + Vector2(margin, margin)}; }
    Extent Union(const Extent& other) const { return {Vector2::Min(Min, other.Min), Vector2::Max(Max, other.Max)}; }
};

// The area of a collider as it lies in the world: convex pieces about an origin. Moving it changes only the origin, and
// building it anew reuses its memory.
class Shape {
public:
    Vector2 Origin;

    void Clear();
    // The points are relative to the origin.
    void AddPiece(std::span<const Vector2> points, float radius);

    size_t PieceCount() const { return _pieces.size(); }
    Convex Piece(size_t index) const;
    Extent WorldExtent() const { return _extent.Moved(Origin); }

    // These are FindOverlap and FindImpact with this as the second shape. A sweep gives the earliest meeting.
    std::optional<Meeting> OverlapWith(const Convex& visitor) const;
    std::optional<Meeting> OverlapWith(const Shape& visitor) const;
    std::optional<Meeting> SweptBy(const Convex& visitor, Vector2 motion, float maxTime) const;
    // The visitor has just arrived where it is by this motion, which took the time from 0 to 1.
    std::optional<Meeting> PassedBy(const Shape& visitor, Vector2 motion) const;

private:
    struct Run {
        uint32_t First;
        uint32_t Count;
        float Radius;
    };

    Extent _extent;
    std::vector<Run> _pieces;
    std::vector<Vector2> _points;
};

// A shape in the world to ask the physics about. Making one allocates nothing.
class Probe {
public:
    static Probe Point(Vector2 point) { return Circle(point, 0); }
    static Probe Circle(Vector2 center, float radius) { return {center, {}, 1, radius}; }
    static Probe Capsule(Vector2 from, Vector2 to, float radius) { return {from, {{{}, to - from}}, 2, radius}; }
    static Probe Box(Vector2 center, Vector2 size, float degrees = 0);

    Convex AsConvex() const { return {{_points.data(), _count}, _origin, _radius}; }

private:
    Probe(Vector2 origin, std::array<Vector2, 4> points, size_t count, float radius)
        : _origin(origin), _points(points), _count(count), _radius(radius) {}

    Vector2 _origin;
    std::array<Vector2, 4> _points;
    size_t _count;
    float _radius;
};

} // namespace corvane
