// The half of Physics that answers questions.

#include "engine/physics/physics.h"

namespace corvane {
namespace {

// All that a shape covers on its way. An infinite distance gives infinite sides, but never a NaN.
Extent ReachOf(const Convex& shape, Vector2 direction, float distance) {
    // Zero times infinity is NaN, and an extent with a NaN overlaps nothing, so an endless cast
    // straight along an axis would find no collider.
    const auto along = [distance](float share) { return share == 0 ? 0 : share * distance; };
    const Extent start = Extent::Of(shape).Grown(TouchTolerance);
    return start.Union(start.Moved({along(direction.x), along(direction.y)}));
}

// Puts a hit into its place among the first `count` of the buffer, and gives the new count. The farthest may drop out.
size_t InsertByDistance(std::span<CastHit> buffer, size_t count, CastHit hit) {
    // Goes behind hits of equal distance, so the one found first stays ahead. The place is the
    // buffer's end only if the buffer is full of hits no farther than this one, or has no room at
    // all.
    const auto place = std::ranges::upper_bound(buffer.first(count), hit.Distance, {}, &CastHit::Distance);
    if (place == buffer.end())
        return count;
    const std::span<CastHit> kept = buffer.first(std::min(count + 1, buffer.size()));
    // In a full buffer of three with distances 1, 4 and 6, a hit at 2 moves the 4 over the 6 and
    // takes its slot, which leaves 1, 2 and 4.
    std::move_backward(place, kept.end() - 1, kept.end());
    *place = std::move(hit);
    return kept.size();
}

} // namespace

// Compares upright boxes first, so that the visitor makes its exact test only for colliders that
// are near. The visitor cannot end the walk.
template <class Visit>
void Physics::ForEachNear(const Extent& extent, uint32_t mask, Visit visit) const {
    for (int layer = 0; layer < SceneObject::LayerCount; ++layer) {
        if (!(mask & LayerMatrix::MaskOf(layer)))
            continue;
        for (const ColliderLayer::Entry& entry : _colliders[layer].Entries()) {
            const Shape& shape = entry.Member->WorldShape();
            if (shape.WorldExtent().Overlaps(extent))
                visit(*entry.Member, shape);
        }
    }
}

std::optional<CastHit> Physics::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t mask) const {
    return Cast(Probe::Point(origin), direction, distance, mask);
}

std::span<CastHit> Physics::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t mask,
                                    std::span<CastHit> buffer) const {
    return Cast(Probe::Point(origin), direction, distance, mask, buffer);
}

std::optional<CastHit> Physics::Cast(const Probe& probe, Vector2 direction, float distance, uint32_t mask) const {
    // A buffer of one keeps the nearest hit, because a nearer one pushes out the one before it.
    CastHit nearest;
    if (Cast(probe, direction, distance, mask, {&nearest, 1}).empty())
        return std::nullopt;
    return nearest;
}

std::span<CastHit> Physics::Cast(const Probe& probe, Vector2 direction, float distance, uint32_t mask,
                                 std::span<CastHit> buffer) const {
    const Convex visitor = probe.AsConvex();
    // With a direction of length 1, the time of a sweep is also the distance gone: (3, 4) becomes
    // (0.6, 0.8), and a meeting at time 5 lies 5 units away. That is why the distance serves as
    // the longest time below, and the time as the hit's distance.
    direction = direction.Normalized();
    // Put this way round, the test turns away a NaN as well as a negative distance, and lets
    // infinity pass.
    if (!(distance >= 0) || !Extent::Of(visitor).IsFinite())
        return {};

    size_t count = 0;
    ForEachNear(ReachOf(visitor, direction, distance), mask, [&](Collider& collider, const Shape& shape) {
        if (const std::optional<Meeting> meeting = shape.SweptBy(visitor, direction, distance)) {
            const Vector2 normal = meeting->Time > 0 ? meeting->Normal : -direction;
            count = InsertByDistance(buffer, count, {&collider, meeting->Point, normal, meeting->Time});
        }
    });
    return buffer.first(count);
}

Ref<Collider> Physics::Overlap(const Probe& probe, uint32_t mask) const {
    Ref<Collider> found;
    // If nothing is touched, the reference stays as it was made, so the returned span is not
    // needed.
    Overlap(probe, mask, {&found, 1});
    return found;
}

std::span<Ref<Collider>> Physics::Overlap(const Probe& probe, uint32_t mask, std::span<Ref<Collider>> buffer) const {
    const Convex visitor = probe.AsConvex();
    size_t count = 0;
    ForEachNear(Extent::Of(visitor).Grown(TouchTolerance), mask, [&](Collider& collider, const Shape& shape) {
        // Once the buffer is full, the count spares the rest the exact test. What it holds are the
        // first found, by layer and then by the order of the entries, not the nearest.
        if (count < buffer.size() && shape.OverlapWith(visitor))
            buffer[count++] = &collider;
    });
    return buffer.first(count);
}

} // namespace corvane
