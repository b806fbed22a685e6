/*
 * Samples the authored curves into world points and keeps them in one static map keyed by the
 * path's address. The Bezier path only borrows the two point lists, and EnsureScaledPath fills the
 * map on first use. An existing entry does not follow later changes of the points, the shift or
 * the screen; it lasts until ClearAll or the destructor drops it.
 */
#include "game/model/battle/ai/path_config.h"

#include "base/fields/fields.h"
#include "base/fields/math_fields.h"
#include "game/ground/engine_utils/camera/game_camera.h"

#include <algorithm>

namespace corvane {
namespace {

const Registered<PathConfig> registered;

// The path reads the asset's own lists, which live as long as it does.
std::shared_ptr<BezierPath::Points> Borrow(BezierPath::Points& points) {
    // An empty owner makes this a pointer that counts no references and deletes nothing.
    return {std::shared_ptr<void>(), &points};
}

} // namespace

const std::vector<Vector2> PathConfig::DefaultBezierPath = {{0.5f, 0}, {0.3f, 0.25f}, {0.8f, 0.25f}, {0.5f, 0.5f}};

void PathConfig::Describe(Fields<PathConfig>& f) {
    f("Points", &PathConfig::_points);
    f("ClosingPoints", &PathConfig::_closingPoints);
    f("ShiftUp", &PathConfig::_shiftUp);
}

PathConfig::PathConfig() : _points(DefaultBezierPath) {
    Share();
}

PathConfig::~PathConfig() {
    // A later path may get the same address, and a leftover entry would hand it the wrong points.
    PointsCache().erase(this);
}

void PathConfig::Share() {
    _path.SetControlPoints(Borrow(_points));
    _path.SetClosedControlPoints(Borrow(_closingPoints));
}

void PathConfig::SetPoints(std::vector<Vector2> points, std::vector<Vector2> closingPoints) {
    // Moving into the members keeps the addresses of the lists, so the pointers given out by Share
    // stay valid.
    _points = std::move(points);
    _closingPoints = std::move(closingPoints);
}

Vector2 PathConfig::GetPoint(int curveIndex, float t) const {
    Vector2 point = _path.Get(curveIndex, t);
    if (_shiftUp)
        point.y -= 1;
    return point;
}

Vector2 PathConfig::ScaleTo(Vector2 point, float width, float height, Vector2 min) {
    // Flips y: for width 10, height 20 and min (-5, -10), the point (0.5, 0) lands at (0, 10) and
    // (0.5, 1) at (0, -10).
    return {point.x * width + min.x, height - point.y * height + min.y};
}

std::unordered_map<const PathConfig*, std::vector<Vector3>>& PathConfig::PointsCache() {
    static std::unordered_map<const PathConfig*, std::vector<Vector3>> cache;
    return cache;
}

const std::vector<Vector3>& PathConfig::EnsureScaledPath() const {
    if (const auto found = PointsCache().find(this); found != PointsCache().end())
        return found->second;
    return EnsureScaledPath(GameCamera::ScreenRect());
}

const std::vector<Vector3>& PathConfig::EnsureScaledPath(Rect screen) const {
    auto& cache = PointsCache();
    if (const auto found = cache.find(this); found != cache.end())
        return found->second;

    const Vector2 min = screen.Min();
    const auto scaled = [&](int curve, float t) {
        return Vector3(ScaleTo(GetPoint(curve, t), screen.width, screen.height, min), 0);
    };
    std::vector<Vector3> points;
    const int curves = _path.CurvesCount();
    for (int curve = 0; curve < curves; ++curve) {
        Vector3 last = scaled(curve, 0);
        // Each curve adds its own start, so a point where two curves join stands in the list
        // twice.
        points.push_back(last);
        float a = 0;
        while (a < 1) {
            // Shortens the step by a quarter until the chord fits: if 0.1 spans 0.4 units of an
            // even curve, 0.075 spans 0.3 and 0.05625 spans 0.225, which is taken.
            float step = FirstStep;
            float t = 0;
            Vector3 point;
            for (int tries = 0; tries < MaxStepTries; ++tries) {
                t = std::min(a + step, 1.0f);
                point = scaled(curve, t);
                if (Vector3::Distance(point, last) <= MaxPointDistance)
                    break;
                step *= StepShrink;
            }
            // A curve that runs far off screen would otherwise need countless points, or never move on at all.
            if (t - a < MinStep) {
                t = std::min(a + MinStep, 1.0f);
                point = scaled(curve, t);
            }
            points.push_back(point);
            a = t;
            last = point;
        }
    }
    // References into an unordered_map survive later insertions, so this one holds until the
    // path's entry is erased.
    return cache.emplace(this, std::move(points)).first->second;
}

void PathConfig::ClearAll(const std::unordered_set<const PathConfig*>& exclude) {
    std::erase_if(PointsCache(), [&](const auto& entry) { return !exclude.contains(entry.first); });
}

bool PathConfig::IsCached(const PathConfig& path) {
    return PointsCache().contains(&path);
}

} // namespace corvane
