#pragma once

#include "base/math/vector.h"

#include <optional>
#include <span>

namespace corvane {

// Shapes that are nearer to each other than this, in world units, touch.
inline constexpr float TouchTolerance = 0.001f;

// The one form that collision tests know: a convex outline grown by a radius. One point makes a circle, two a capsule
// or an edge, more a polygon of either winding. It does not own its points.
struct Convex {
    std::span<const Vector2> Points; // Relative to Origin.
    Vector2 Origin;
    float Radius = 0;
};

// Where two shapes meet.
struct Meeting {
    Vector2 Point;
    Vector2 Normal; // Out of the second shape, toward the first.
    float Time = 0; // Of a sweep: how many times its motion the first shape had gone.
};

std::optional<Meeting> FindOverlap(const Convex& first, const Convex& second);

// Moves the first shape by `motion` up to `maxTime` times. Shapes that overlap from the start meet at time 0.
std::optional<Meeting> FindImpact(const Convex& first, Vector2 motion, float maxTime, const Convex& second);

} // namespace corvane
