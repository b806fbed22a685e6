#pragma once

#include "base/math/geometry.h"
#include "base/math/vector.h"
#include "engine/assets/asset.h"
#include "game/ground/engine_utils/curves/bezier_path.h"

#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace corvane {

// A flight path over the gameplay screen, as a chain of cubic curves in screen-relative coordinates: x runs from the
// left edge (0) to the right (1), y from the top edge (0) to the bottom (1), and values outside [0, 1] lie off screen.
// The movement AI flies through its scaled points, which are at most a quarter of a world unit apart and are computed
// once for the screen of the moment, then shared until the path goes away.
class PathConfig final : public Asset {
public:
    // One curve from the top centre to the screen centre.
    static const std::vector<Vector2> DefaultBezierPath;

    static void Describe(Fields<PathConfig>& f);

    PathConfig();
    PathConfig(const PathConfig&) = delete;
    PathConfig& operator=(const PathConfig&) = delete;
    ~PathConfig() override;

    const BezierPath& Path() const { return _path; }
    bool IsClosed() const { return _path.IsClosed(); }
    bool ShiftUp() const { return _shiftUp; }
    void SetShiftUp(bool value) { _shiftUp = value; }
    // Replaces the authored points; two closing points make the path closed. Points scaled before stay cached.
    void SetPoints(std::vector<Vector2> points, std::vector<Vector2> closingPoints = {});

    // The number of scaled points.
    int Length() const { return static_cast<int>(EnsureScaledPath().size()); }
    Vector3 operator[](int index) const { return EnsureScaledPath().at(static_cast<size_t>(index)); }
    // On curve curveIndex at t in [0, 1], one screen height higher when the path is shifted up.
    Vector2 GetPoint(int curveIndex, float t) const;

    static Vector2 ScaleTo(Vector2 point, float width, float height, Vector2 min);

    // Over the gameplay screen of the moment, unless the path was scaled before.
    const std::vector<Vector3>& EnsureScaledPath() const;
    const std::vector<Vector3>& EnsureScaledPath(Rect screen) const;

    // Forgets the scaled points of every path outside exclude.
    static void ClearAll(const std::unordered_set<const PathConfig*>& exclude);
    static bool IsCached(const PathConfig& path);

private:
    static constexpr float FirstStep = 0.1f;
    static constexpr float StepShrink = 0.75f;
    static constexpr float MaxPointDistance = 0.25f;
    static constexpr int MaxStepTries = 100;
    // At most ten thousand points a curve.
    static constexpr float MinStep = 1e-4f;

    static std::unordered_map<const PathConfig*, std::vector<Vector3>>& PointsCache();
    void Share();

    std::vector<Vector2> _points;
    std::vector<Vector2> _closingPoints;
    bool _shiftUp = false;
    BezierPath _path;
};

} // namespace corvane
