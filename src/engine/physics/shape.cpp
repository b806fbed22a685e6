/*
 * Keeps the points of all pieces in one array, with a run for each piece, and answers by trying
 * the pieces one after another. Points and the stored extent are relative to the origin, so a move
 * leaves them as they are. An overlap ends at the first piece that touches, while a sweep must try
 * them all to find the earliest.
 */
#include "engine/physics/shape.h"

namespace corvane {
namespace {

void KeepEarlier(std::optional<Meeting>& earliest, const std::optional<Meeting>& meeting) {
    if (meeting && (!earliest || meeting->Time < earliest->Time))
        earliest = meeting;
}

} // namespace

// The empty extent is inside out, so the first point sets both of its corners. Points (0, 0) and
// (4, 0) with radius 1 and origin (10, 0) give (9, -1) to (15, 1).
Extent Extent::Of(const Convex& shape) {
    Extent extent;
    for (const Vector2 point : shape.Points)
        extent = extent.Union({point, point});
    return extent.Grown(shape.Radius).Moved(shape.Origin);
}

void Shape::Clear() {
    _extent = {};
    _pieces.clear();
    _points.clear();
}

void Shape::AddPiece(std::span<const Vector2> points, float radius) {
    // One sum tests both coordinates: an infinity or a NaN in either leaves it not finite, even
    // where two opposite infinities meet. A piece that fails is left out without a word.
    const auto isFinite = [](Vector2 point) { return std::isfinite(point.x + point.y); };
    if (points.empty() || !std::isfinite(radius) || !std::ranges::all_of(points, isFinite))
        return;
    // The run must be noted before the points go in, as it starts at the old end of the array.
    _pieces.push_back({static_cast<uint32_t>(_points.size()), static_cast<uint32_t>(points.size()), radius});
    _points.insert(_points.end(), points.begin(), points.end());
    _extent = _extent.Union(Extent::Of({points, Vector2::Zero, radius}));
}

// The result looks into the shape's own points, so it holds only until a piece is added or the
// shape is cleared.
Convex Shape::Piece(size_t index) const {
    const Run& run = _pieces[index];
    return {{_points.data() + run.First, run.Count}, Origin, run.Radius};
}

std::optional<Meeting> Shape::OverlapWith(const Convex& visitor) const {
    for (size_t i = 0; i < PieceCount(); ++i) {
        if (const std::optional<Meeting> meeting = FindOverlap(visitor, Piece(i)))
            return meeting;
    }
    return std::nullopt;
}

std::optional<Meeting> Shape::OverlapWith(const Shape& visitor) const {
    for (size_t i = 0; i < visitor.PieceCount(); ++i) {
        if (const std::optional<Meeting> meeting = OverlapWith(visitor.Piece(i)))
            return meeting;
    }
    return std::nullopt;
}

std::optional<Meeting> Shape::SweptBy(const Convex& visitor, Vector2 motion, float maxTime) const {
    std::optional<Meeting> earliest;
    for (size_t i = 0; i < PieceCount(); ++i)
        KeepEarlier(earliest, FindImpact(visitor, motion, maxTime, Piece(i)));
    return earliest;
}

std::optional<Meeting> Shape::PassedBy(const Shape& visitor, Vector2 motion) const {
    std::optional<Meeting> earliest;
    for (size_t i = 0; i < visitor.PieceCount(); ++i) {
        Convex atStart = visitor.Piece(i);
        // Goes back to where the motion began: a visitor now at x = 10 after a motion of 4 is
        // swept from 6.
        atStart.Origin -= motion;
        KeepEarlier(earliest, SweptBy(atStart, motion, 1));
    }
    return earliest;
}

Probe Probe::Box(Vector2 center, Vector2 size, float degrees) {
    const Vector2 right = Vector2::FromAngle(degrees);
    const Vector2 x = right * (size.x / 2);
    const Vector2 y = right.Perpendicular() * (size.y / 2);
    return {center, {-x - y, x - y, x + y, y - x}, 4, 0};
}

} // namespace corvane
