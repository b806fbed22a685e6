#pragma once

#include "base/math/curve.h"
#include "engine/particles/effect_renderer.h"

namespace corvane {

// A band through a row of points that faces the camera. The sprite is stretched along it, its left edge at the first
// point. Without one the band has soft sides.
class RibbonRenderer : public EffectRenderer {
public:
    float Width = 0.1f; // In world units.
    // Both run from the first point, at 0, to the last, at 1. The curve is a factor on the width.
    Curve WidthCurve;
    Gradient Colors;

    static void Describe(Fields<RibbonRenderer>& f);

    Bounds WorldBounds() const override;
    void Draw(DrawList& list) override;

protected:
    virtual size_t PointCount() const = 0;
    virtual Vector3 PointAt(size_t index) const = 0;
    virtual Matrix4 PointsToWorld() const { return Matrix4::Identity; }
    virtual bool IsClosed() const { return false; }
};

// A ribbon through given points, such as a beam or a path.
class LineRenderer : public RibbonRenderer {
public:
    std::vector<Vector3> Points;
    bool WorldSpace = false;
    bool Loop = false;

    static void Describe(Fields<LineRenderer>& f);

private:
    size_t PointCount() const override { return Points.size(); }
    Vector3 PointAt(size_t index) const override { return Points[index]; }
    Matrix4 PointsToWorld() const override;
    bool IsClosed() const override { return Loop; }
};

// A ribbon along the way that its object has just come; its first point is at the object. Disabling it clears it.
class TrailRenderer : public RibbonRenderer {
public:
    float Lifetime = 0.5f; // Scaled seconds. With 0 it keeps no points.
    float MinDistance = 0.1f;
    bool Emitting = true;

    static void Describe(Fields<TrailRenderer>& f);

    // Also after moving the object by a jump that is to leave no streak.
    void Clear() { _points.clear(); }
    size_t PointCount() const override { return _points.size(); }
    Vector3 PointAt(size_t index) const override { return _points[_points.size() - 1 - index].Position; }

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Point {
        Vector3 Position;
        double Time;
    };

    void Advance() override;
    bool IsBusy() const override { return true; }
    void Extend(Point head);
    void Expire(double before);

    std::vector<Point> _points; // The oldest first.
};

} // namespace corvane
