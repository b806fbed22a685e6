#pragma once

#include "base/math/vector.h"

#include <memory>
#include <vector>

namespace corvane {

// A flat path of cubic curves over a list of control points: curve i runs over points 3i to 3i + 3, so neighbours
// share their ends. Two closing points make it closed, with a last curve from the last point back to the first.
class BezierPath {
public:
    using Points = std::vector<Vector2>;

    BezierPath() = default;
    // Shares the list with the caller.
    explicit BezierPath(std::shared_ptr<Points> controlPoints) : _controlPoints(std::move(controlPoints)) {}

    const std::shared_ptr<Points>& ControlPoints() const { return _controlPoints; }
    void SetControlPoints(std::shared_ptr<Points> points) { _controlPoints = std::move(points); }
    const std::shared_ptr<Points>& ClosedControlPoints() const { return _closedControlPoints; }
    void SetClosedControlPoints(std::shared_ptr<Points> points) { _closedControlPoints = std::move(points); }

    bool HasCurves() const { return _controlPoints && _controlPoints->size() > 3; }
    bool IsClosed() const { return _closedControlPoints && _closedControlPoints->size() == 2; }
    int CurvesCount() const;

    // (0, 0) without a curve. On a closed path every index from the last on is the closing curve; any other index
    // past the points throws.
    Vector2 Get(int curveIndex, float t) const;

    static Vector2 Interpolate(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float t);

private:
    std::shared_ptr<Points> _controlPoints = std::make_shared<Points>();
    std::shared_ptr<Points> _closedControlPoints = std::make_shared<Points>();
};

} // namespace corvane
