#pragma once

#include "engine/physics/collider.h"

namespace corvane {

// A disc. It stays round under an uneven scale, of which the larger factor counts.
class CircleCollider final : public Collider {
public:
    static void Describe(Fields<CircleCollider>& f);

    float Radius() const { return _radius; }
    void SetRadius(float radius) { Reshape(_radius, radius); }

private:
    void Build(Shape& shape, const Frame& frame) const override;

    float _radius = 0.5f;
};

// A rectangle about the offset.
class BoxCollider final : public Collider {
public:
    static void Describe(Fields<BoxCollider>& f);

    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { Reshape(_size, size); }

private:
    void Build(Shape& shape, const Frame& frame) const override;

    Vector2 _size = Vector2::One;
};

// The shape with two half-round ends that fills a rectangle. It lies along the side that is longer after scaling.
class CapsuleCollider final : public Collider {
public:
    static void Describe(Fields<CapsuleCollider>& f);

    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { Reshape(_size, size); }

private:
    void Build(Shape& shape, const Frame& frame) const override;

    Vector2 _size{0.5f, 1};
};

// The inside of a closed outline. It may be concave and wind either way, but must not cross itself.
class PolygonCollider final : public Collider {
public:
    static void Describe(Fields<PolygonCollider>& f);

    const std::vector<Vector2>& Points() const { return _points; }
    void SetPoints(std::vector<Vector2> points) { Reshape(_points, std::move(points)); }

private:
    void Build(Shape& shape, const Frame& frame) const override;

    std::vector<Vector2> _points;
    // Cutting is slow, so it is done again only for other points.
    mutable std::vector<Vector2> _cutPoints;
    mutable std::vector<std::array<Vector2, 3>> _triangles;
};

// An open line through its points, with no inside and, unless it is given a radius, no thickness.
class EdgeCollider final : public Collider {
public:
    static void Describe(Fields<EdgeCollider>& f);

    const std::vector<Vector2>& Points() const { return _points; }
    void SetPoints(std::vector<Vector2> points) { Reshape(_points, std::move(points)); }
    // In world units, whatever the scale.
    float Radius() const { return _radius; }
    void SetRadius(float radius) { Reshape(_radius, radius); }

private:
    void Build(Shape& shape, const Frame& frame) const override;

    std::vector<Vector2> _points;
    float _radius = 0;
};

} // namespace corvane
