/*
 * Turns a row of points into a strip of quads that faces the camera, with width, tint and sprite
 * spread by distance and not by point number. Drawing and bounds are shared, and reach the points
 * only through PointCount, PointAt, PointsToWorld and IsClosed. A line hands over its stored
 * points; a trail records world positions in Advance, adding at the new end before trimming the
 * old.
 */
#include "engine/particles/ribbons.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

#include <algorithm>

namespace corvane {

void RibbonRenderer::Describe(Fields<RibbonRenderer>& f) {
    f.Base<EffectRenderer>();
    f("Width", &RibbonRenderer::Width);
    f("WidthCurve", &RibbonRenderer::WidthCurve);
    f("Colors", &RibbonRenderer::Colors);
}

void LineRenderer::Describe(Fields<LineRenderer>& f) {
    f.Base<RibbonRenderer>();
    f("Points", &LineRenderer::Points);
    f("WorldSpace", &LineRenderer::WorldSpace);
    f("Loop", &LineRenderer::Loop);
}

void TrailRenderer::Describe(Fields<TrailRenderer>& f) {
    f.Base<RibbonRenderer>();
    f("Lifetime", &TrailRenderer::Lifetime);
    f("MinDistance", &TrailRenderer::MinDistance);
    f("Emitting", &TrailRenderer::Emitting);
    f.Method("Clear", &TrailRenderer::Clear);
}

namespace {

const Registered<LineRenderer, TrailRenderer> registered;

// The middle column of the round glow.
constexpr Rect GlowCrossSection(0.5f, 0, 0, 1);
// A corner is widened to keep the band's width, but by no more than this.
constexpr float MaxMiter = 2;

// From the middle of a band of width 2 to its edge, where it comes from one direction and leaves in another.
Vector3 Across(Vector3 in, Vector3 out, Vector3 viewForward) {
    // A right-angled turn gives dot products of about 0.71, so the half-width grows by 1.41 and
    // the band keeps its width. From a turn of 120 degrees on, the floor of 1 / MaxMiter keeps the
    // corner from becoming a spike.
    const Vector3 sideIn = Vector3::Cross(viewForward, in).Normalized();
    const Vector3 sideOut = Vector3::Cross(viewForward, out).Normalized();
    const Vector3 side = (sideIn + sideOut).Normalized();
    return side / std::max({Vector3::Dot(side, sideIn), Vector3::Dot(side, sideOut), 1 / MaxMiter});
}

} // namespace

Bounds RibbonRenderer::WorldBounds() const {
    if (PointCount() == 0)
        return {Node().Position(), Vector3::Zero};
    Bounds points(PointAt(0), Vector3::Zero);
    for (size_t i = 1; i < PointCount(); ++i)
        points.Encapsulate(PointAt(i));

    float widest = WidthCurve.IsEmpty() ? 1 : 0;
    for (const CurveKey& key : WidthCurve.Keys)
        widest = std::max(widest, key.Value);
    Bounds bounds = points.Transformed(PointsToWorld());
    // Half the width times the most that a corner widens it: a Width of 0.1 without a curve adds
    // 0.1. It comes after the transform because Width is in world units.
    bounds.Extents += Vector3::One * Math::Abs(Width * widest * MaxMiter / 2);
    return bounds;
}

void RibbonRenderer::Draw(DrawList& list) {
    const size_t count = PointCount();
    if (count < 2)
        return;
    const size_t last = IsClosed() ? count : count - 1;
    const Matrix4 toWorld = PointsToWorld();
    const auto at = [&](size_t index) { return toWorld.TransformPoint(PointAt(index % count)); };

    float length = 0;
    for (size_t i = 0; i < last; ++i)
        length += Vector3::Distance(at(i), at(i + 1));
    if (length <= 0)
        return;

    const Paint paint = PaintOf(Sprite.Get());
    const Rect uv = Sprite ? Sprite->Uv() : paint.Picture ? GlowCrossSection : Rect(0, 0, 1, 1);
    list.SetPaint(paint);

    std::array<Vertex, 4> quad;
    float covered = 0;
    // Three points make two quads when open. When closed, a fourth pass returns to point 0 through
    // the wrapping index and makes the third.
    for (size_t i = 0; i <= last; ++i) {
        const Vector3 point = at(i);
        const Vector3 in = i > 0 || IsClosed() ? point - at(i + count - 1) : Vector3::Zero;
        const Vector3 out = i < last || IsClosed() ? at(i + 1) - point : Vector3::Zero;
        covered += i > 0 ? in.Length() : 0;

        const float along = covered / length;
        const float width = Width * (WidthCurve.IsEmpty() ? 1 : WidthCurve.Evaluate(along));
        const Vector3 side = Across(in, out, list.GetView().Forward) * (width / 2);
        const Color32 tint(Colors.Evaluate(along));
        // The last two corners of the previous pass become the first two here, so neighbouring
        // quads share an edge.
        quad = {quad[3], quad[2], Vertex{point + side, uv.NormalizedToPoint({along, 1}), tint},
                Vertex{point - side, uv.NormalizedToPoint({along, 0}), tint}};
        if (i > 0)
            list.AddQuads(quad);
    }
}

Matrix4 LineRenderer::PointsToWorld() const {
    return WorldSpace ? Matrix4::Identity : Node().DrawMatrix();
}

void TrailRenderer::OnEnable() {
    RibbonRenderer::OnEnable();
    Wake();
}

void TrailRenderer::OnDisable() {
    Clear();
    RibbonRenderer::OnDisable();
}

void TrailRenderer::Advance() {
    const double now = Time::PreciseNow();
    if (Emitting)
        Extend({Node().DrawMatrix().Position(), now});
    // Runs without Emitting too, so that a trail that is switched off still runs out.
    Expire(now - Lifetime);
}

// The newest point follows the object until it is far enough from the one before to be left behind.
void TrailRenderer::Extend(Point head) {
    const size_t count = _points.size();
    if (count > 0 && _points.back().Position == head.Position)
        return;
    // With a MinDistance of 0.1 and points at 0 and 0.06, a head at 0.12 replaces 0.06. A next
    // head at 0.15 leaves 0.12 standing.
    if (count >= 2 && Vector3::Distance(_points[count - 2].Position, _points.back().Position) < MinDistance)
        _points.pop_back();
    _points.push_back(head);
}

// The end slides along the oldest piece, so that the trail shortens smoothly.
void TrailRenderer::Expire(double before) {
    auto oldest = std::ranges::find_if(_points, [&](const Point& point) { return point.Time > before; });
    if (oldest != _points.begin() && oldest != _points.end()) {
        // For times 1.0 and 1.2 and a limit of 1.05, the older point moves a quarter of the way
        // and takes the time 1.05. The next call finds it expired and slides it on.
        const Point next = *oldest--;
        const auto share = static_cast<float>((before - oldest->Time) / (next.Time - oldest->Time));
        *oldest = {Vector3::Lerp(oldest->Position, next.Position, share), before};
    }
    _points.erase(_points.begin(), oldest);
}

} // namespace corvane
