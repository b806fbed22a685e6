/*
 * Builds each kind of collider out of convex pieces, each a few points with a radius around them.
 * The frame adds the offset, then turns and scales the points, while radii are worked out here
 * because it does not touch them.
 */
#include "engine/physics/colliders.h"

#include "engine/physics/triangulate.h"

namespace corvane {
namespace {

const Registered<CircleCollider, BoxCollider, CapsuleCollider, PolygonCollider, EdgeCollider> registered;

} // namespace

void CircleCollider::Describe(Fields<CircleCollider>& f) {
    f.Base<Collider>();
    f("Radius", &CircleCollider::_radius);
}

void CircleCollider::Build(Shape& shape, const Frame& frame) const {
    const Vector2 scale = frame.Scale();
    // A radius of 0.5 under a scale of 2 by 3 becomes 1.5.
    shape.AddPiece(std::array{frame(Vector2::Zero)}, Math::Abs(_radius) * std::max(scale.x, scale.y));
}

void BoxCollider::Describe(Fields<BoxCollider>& f) {
    f.Base<Collider>();
    f("Size", &BoxCollider::_size);
}

void BoxCollider::Build(Shape& shape, const Frame& frame) const {
    const auto [x, y] = _size / 2;
    shape.AddPiece(std::array{frame({-x, -y}), frame({x, -y}), frame({x, y}), frame({-x, y})}, 0);
}

void CapsuleCollider::Describe(Fields<CapsuleCollider>& f) {
    f.Base<Collider>();
    f("Size", &CapsuleCollider::_size);
}

void CapsuleCollider::Build(Shape& shape, const Frame& frame) const {
    Vector2 along = frame.Up.XY() * (_size.y / 2);
    Vector2 across = frame.Right.XY() * (_size.x / 2);
    // Compared after scaling: a size of 0.5 by 1 under a scale of 4 by 1 has halves of 1 across
    // and 0.5 up, so they swap. The radius is then 0.5 and the ends lie 0.5 from the centre.
    if (along.LengthSquared() < across.LengthSquared())
        std::swap(along, across);

    const float radius = across.Length();
    const Vector2 center = frame(Vector2::Zero);
    const Vector2 toEnd = along - along.Normalized() * radius;
    shape.AddPiece(std::array{center - toEnd, center + toEnd}, radius);
}

void PolygonCollider::Describe(Fields<PolygonCollider>& f) {
    f.Base<Collider>();
    f("Points", &PolygonCollider::_points);
}

void PolygonCollider::Build(Shape& shape, const Frame& frame) const {
    // The triangles are kept in the collider's own space, so turning or scaling reuses them.
    if (_cutPoints != _points) {
        _cutPoints = _points;
        _triangles = Triangulate(_points);
    }
    for (const auto& [a, b, c] : _triangles)
        shape.AddPiece(std::array{frame(a), frame(b), frame(c)}, 0);
}

void EdgeCollider::Describe(Fields<EdgeCollider>& f) {
    f.Base<Collider>();
    f("Points", &EdgeCollider::_points);
    f("Radius", &EdgeCollider::_radius);
}

void EdgeCollider::Build(Shape& shape, const Frame& frame) const {
    // Four points give three pieces; fewer than two give none.
    for (size_t i = 1; i < _points.size(); ++i)
        shape.AddPiece(std::array{frame(_points[i - 1]), frame(_points[i])}, Math::Abs(_radius));
}

} // namespace corvane
