#include "engine/physics/convex.h"

#include <box2d/b2_distance.h>

namespace corvane {
namespace {

constexpr int MaxSweepRounds = 32;
// Outlines nearer than this count as crossing: the direction between them would be rounding noise.
constexpr float LeastGap = TouchTolerance / 2;

// The nearest points of two outlines, without their radii.
struct Gap {
    Vector2 OnSecond;
    Vector2 Direction; // Toward the first; zero where the outlines cross.
    float Length;
};

b2DistanceProxy ProxyOf(const Convex& shape) {
    static_assert(sizeof(Vector2) == sizeof(b2Vec2));
    b2DistanceProxy proxy;
    proxy.m_vertices = reinterpret_cast<const b2Vec2*>(shape.Points.data());
    proxy.m_count = static_cast<int>(shape.Points.size());
    return proxy;
}

// Works about the second shape's origin, so that shapes far out in the world lose no precision.
Gap MeasureGap(const Convex& first, Vector2 shift, const Convex& second) {
    const Vector2 offset = first.Origin - second.Origin + shift;
    if (first.Points.size() == 1 && second.Points.size() == 1) {
        // Two circles, as the general search measures them, to the last bit: each point is placed by a turn of none
        // and a move, and the length is taken of their difference.
        const Vector2 a = first.Points[0];
        const Vector2 b = second.Points[0];
        const Vector2 onFirst((1.0f * a.x - 0.0f * a.y) + offset.x, (0.0f * a.x + 1.0f * a.y) + offset.y);
        const Vector2 onSecond((1.0f * b.x - 0.0f * b.y) + 0.0f, (0.0f * b.x + 1.0f * b.y) + 0.0f);
        const Vector2 between(onFirst.x - onSecond.x, onFirst.y - onSecond.y);
        const float length = std::sqrt(between.x * between.x + between.y * between.y);
        const Vector2 direction = length > LeastGap ? (onFirst - onSecond) / length : Vector2::Zero;
        return {second.Origin + onSecond, direction, length};
    }
    b2DistanceInput input{ProxyOf(first), ProxyOf(second)};
    input.transformA.SetIdentity();
    input.transformA.p.Set(offset.x, offset.y);
    input.transformB.SetIdentity();

    b2SimplexCache cache{};
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);

    const Vector2 onFirst(output.pointA.x, output.pointA.y);
    const Vector2 onSecond(output.pointB.x, output.pointB.y);
    const Vector2 direction = output.distance > LeastGap ? (onFirst - onSecond) / output.distance : Vector2::Zero;
    return {second.Origin + onSecond, direction, output.distance};
}

float ReachAlong(const Convex& shape, Vector2 axis) {
    float reach = -Math::Infinity;
    for (const Vector2 point : shape.Points)
        reach = std::max(reach, Vector2::Dot(point, axis));
    return reach;
}

// For outlines that cross: the direction in which the first would come free soonest.
Vector2 WayOut(const Convex& first, const Convex& second) {
    Vector2 best = Vector2::Up;
    float leastDepth = Math::Infinity;
    for (const std::span<const Vector2> points : {second.Points, first.Points}) {
        for (size_t i = 0; i < points.size(); ++i) {
            const Vector2 normal = (points[(i + 1) % points.size()] - points[i]).Perpendicular().Normalized();
            if (normal == Vector2::Zero)
                continue;
            for (const Vector2 axis : {normal, -normal}) {
                const float depth = ReachAlong(second, axis) + ReachAlong(first, -axis) +
                                    Vector2::Dot(second.Origin - first.Origin, axis);
                if (depth < leastDepth) {
                    leastDepth = depth;
                    best = axis;
                }
            }
        }
    }
    return best;
}

// The middle of the stretch that both shapes cover along the gap.
Vector2 SharedPoint(const Gap& gap, const Convex& first, const Convex& second) {
    const float from = std::max(-second.Radius, gap.Length - first.Radius);
    const float to = std::min(second.Radius, gap.Length + first.Radius);
    return gap.OnSecond + gap.Direction * ((from + to) / 2);
}

Meeting MeetInPlace(const Gap& gap, const Convex& first, const Convex& second) {
    return {SharedPoint(gap, first, second), gap.Direction == Vector2::Zero ? WayOut(first, second) : gap.Direction};
}

} // namespace

std::optional<Meeting> FindOverlap(const Convex& first, const Convex& second) {
    const Gap gap = MeasureGap(first, Vector2::Zero, second);
    if (gap.Length - first.Radius - second.Radius <= TouchTolerance)
        return MeetInPlace(gap, first, second);
    return std::nullopt;
}

// Each round advances to the line that parts the shapes, which can never overshoot. Box2D's own casts would wrap every
// shape in a skin, and give no answer for shapes that overlap from the start.
std::optional<Meeting> FindImpact(const Convex& first, Vector2 motion, float maxTime, const Convex& second) {
    float time = 0;
    Vector2 normal;
    for (int round = 0; round < MaxSweepRounds; ++round) {
        const Gap gap = MeasureGap(first, motion * time, second);
        const float clearance = gap.Length - first.Radius - second.Radius;
        if (clearance <= TouchTolerance) {
            if (round == 0)
                return MeetInPlace(gap, first, second);
            const bool isRound = first.Radius + second.Radius > TouchTolerance && gap.Direction != Vector2::Zero;
            return Meeting{SharedPoint(gap, first, second), isRound ? gap.Direction : normal, time};
        }

        normal = gap.Direction;
        const float closingSpeed = -Vector2::Dot(motion, normal);
        if (!(closingSpeed > 0) || time == maxTime)
            break;
        // What ends its way within the tolerance has arrived.
        if (time + (clearance - TouchTolerance) / closingSpeed > maxTime)
            break;
        time = std::min(time + clearance / closingSpeed, maxTime);
        if (!std::isfinite(time))
            break;
    }
    return std::nullopt;
}

} // namespace corvane
