/*
 * Counts and evaluates the curves of a path whose neighbouring curves share an end point; the
 * closing curve takes its handles from the second list.
 */
#include "game/ground/engine_utils/curves/bezier_path.h"

#include "base/error.h"

namespace corvane {

int BezierPath::CurvesCount() const {
    if (!HasCurves())
        return 0;
    // 7 points give (7 - 1) / 3 = 2 curves, and so do 8, as the division drops points that
    // complete no curve.
    return static_cast<int>((_controlPoints->size() - 1) / 3) + (IsClosed() ? 1 : 0);
}

Vector2 BezierPath::Get(int curveIndex, float t) const {
    if (!HasCurves())
        return Vector2::Zero;
    const Points& points = *_controlPoints;
    if (IsClosed() && curveIndex >= CurvesCount() - 1)
        return Interpolate(points.back(), (*_closedControlPoints)[0], (*_closedControlPoints)[1], points.front(), t);
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (curveIndex < 0 || static_cast<size_t>(curveIndex) * 3 + 3 >= points.size())
        throw RangeError("The path has no such curve");
    const size_t first = static_cast<size_t>(curveIndex) * 3;
    return Interpolate(points[first], points[first + 1], points[first + 2], points[first + 3], t);
}

Vector2 BezierPath::Interpolate(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float t) {
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

} // namespace corvane
