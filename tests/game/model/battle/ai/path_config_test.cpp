/*
 * Scales authored Bezier points to a screen rectangle and checks the resulting polyline: its ends,
 * the gaps between neighbours, the seams between curves and the limit on its size. Points are
 * authored as fractions of the screen with y running down, while scaled points have y running up,
 * so (0.5, 0) lands on (5, 20). EnsureScaledPath builds the polyline on first use and keeps it for
 * that config, so a second call with another screen returns the same points until ClearAll drops
 * them.
 */
#include "game/model/battle/ai/path_config.h"

#include "support/driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

constexpr Rect Screen{0, 0, 10, 20};

void ExpectOnPath(Vector3 actual, Vector3 expected) {
    EXPECT_LT(Vector3::Distance(actual, expected), 1e-4f) << actual.x << ", " << actual.y << ", " << actual.z;
}

float LongestGap(const std::vector<Vector3>& points) {
    float longest = 0;
    for (size_t i = 1; i < points.size(); ++i)
        longest = std::max(longest, Vector3::Distance(points[i - 1], points[i]));
    return longest;
}

TEST(PathConfig, TheDefaultPathRunsFromTheTopCentreToTheCentreInShortSteps) {
    const auto path = Make<PathConfig>();
    const std::vector<Vector3>& points = path->EnsureScaledPath(Screen);
    // Must hold before front() and back(), which are undefined on an empty vector. LongestGap
    // would not notice one, as it returns 0 for fewer than two points.
    ASSERT_GT(points.size(), 2);
    ExpectOnPath(points.front(), {5, 20, 0});
    ExpectOnPath(points.back(), {5, 10, 0});
    EXPECT_LE(LongestGap(points), 0.25f + 1e-5f);
    EXPECT_EQ(path->Length(), static_cast<int>(points.size()));
    ExpectOnPath((*path)[1], points[1]);
    EXPECT_FALSE(path->IsClosed());
}

TEST(PathConfig, ShiftUpRaisesEveryPointByOneScreenHeight) {
    const auto plain = Make<PathConfig>();
    const auto shifted = Make<PathConfig>();
    shifted->SetShiftUp(true);
    const std::vector<Vector3>& low = plain->EnsureScaledPath(Screen);
    const std::vector<Vector3>& high = shifted->EnsureScaledPath(Screen);
    ASSERT_EQ(low.size(), high.size());
    ExpectOnPath(high.front(), {5, 40, 0});
    for (size_t i = 0; i < low.size(); ++i)
        ExpectOnPath(high[i], low[i] + Vector3(0, 20, 0));
}

TEST(PathConfig, APathWithoutCurvesScalesToNothing) {
    const auto path = Make<PathConfig>();
    path->SetPoints({{0, 0}, {1, 1}});
    EXPECT_TRUE(path->EnsureScaledPath(Screen).empty());
    EXPECT_EQ(path->Length(), 0);
}

TEST(PathConfig, EachCurveStartsAtTheEndOfTheOneBefore) {
    // Two curves and a closing one back to the start.
    const auto path = Make<PathConfig>();
    // Seven points make two curves, because (0.5, 0) ends the first and starts the second. The
    // separate pair holds the inner control points of the closing curve from (1, 1) to (0, 0).
    path->SetPoints({{0, 0}, {0.2f, 0}, {0.4f, 0}, {0.5f, 0}, {0.6f, 0.5f}, {0.8f, 0.8f}, {1, 1}},
                    {{0.5f, 1}, {0, 0.5f}});
    ASSERT_TRUE(path->IsClosed());
    const std::vector<Vector3>& points = path->EnsureScaledPath(Screen);
    EXPECT_LE(LongestGap(points), 0.25f + 1e-5f);
    ExpectOnPath(points.front(), {0, 20, 0});
    ExpectOnPath(points.back(), {0, 20, 0});
    int atSecondStart = 0;
    for (const Vector3& point : points)
        atSecondStart += Vector3::Distance(point, {5, 20, 0}) < 1e-4f ? 1 : 0;
    // The shared point is in the list twice, as the last sample of one curve and the first of the
    // next.
    EXPECT_EQ(atSecondStart, 2);
}

TEST(PathConfig, ScaledPointsAreKeptUntilClearedOrTheAssetGoes) {
    const auto kept = Make<PathConfig>();
    Ptr<PathConfig> cleared = Make<PathConfig>();
    const std::vector<Vector3>* first = &kept->EnsureScaledPath(Screen);
    cleared->EnsureScaledPath(Screen);

    // Another screen changes nothing once scaled.
    const std::vector<Vector3>& again = kept->EnsureScaledPath({0, 0, 100, 100});
    EXPECT_EQ(&again, first);
    ExpectOnPath(again.front(), {5, 20, 0});

    // The argument lists the configs to keep, so naming both clears neither.
    PathConfig::ClearAll({kept.Get(), cleared.Get()});
    EXPECT_TRUE(PathConfig::IsCached(*kept));
    EXPECT_TRUE(PathConfig::IsCached(*cleared));

    PathConfig::ClearAll({kept.Get()});
    EXPECT_TRUE(PathConfig::IsCached(*kept));
    EXPECT_FALSE(PathConfig::IsCached(*cleared));
    ExpectOnPath(cleared->EnsureScaledPath({0, 0, 100, 100}).front(), {50, 100, 0});

    // A new path at a freed address starts unscaled.
    const PathConfig* address = cleared.Get();
    cleared = nullptr;
    bool stale = false;
    // The allocator need not hand out the same address again, so this tries up to four times, and
    // a run without reuse passes.
    for (int i = 0; i < 4 && !stale; ++i) {
        const auto fresh = Make<PathConfig>();
        stale = fresh.Get() == address && PathConfig::IsCached(*fresh);
    }
    EXPECT_FALSE(stale);
}

TEST(PathConfig, AFarOffScreenCurveStillEnds) {
    const auto path = Make<PathConfig>();
    // The control points lie millions of units away, where steps of 0.25 would take millions of
    // samples. The count is bounded instead, and the last sample must still be the curve's end.
    path->SetPoints({{0, 0}, {1e6f, 0}, {-1e6f, 1}, {0, 1}});
    const std::vector<Vector3>& points = path->EnsureScaledPath(Screen);
    ASSERT_FALSE(points.empty());
    EXPECT_LE(points.size(), 10002);
    ExpectOnPath(points.back(), {0, 0, 0});
}

TEST(PathConfig, IsAuthoredAsItsPointsAndTheClosingPair) {
    Driver driver;
    driver.Compile({{"common/loop.yaml", R"(type: PathConfig
ShiftUp: true
Points: [[0.5, 0], [0.8, 0], [0.8, 0.5], [0.5, 0.5]]
ClosingPoints: [[0.2, 0.5], [0.2, 0]])"}});
    const Ptr<PathConfig> path = driver.Load<PathConfig>("loop");
    EXPECT_TRUE(path->IsClosed());
    EXPECT_TRUE(path->ShiftUp());
    EXPECT_EQ(path->Path().CurvesCount(), 2);
    // Curve 1 is the closing one. Its midpoint is x = (0.5 + 3 * 0.2 + 3 * 0.2 + 0.5) / 8 = 0.275
    // and y = (0.5 + 3 * 0.5) / 8 = 0.25, from which ShiftUp takes one screen height: -0.75.
    ExpectOnPath(Vector3(path->GetPoint(1, 0.5f), 0), {0.275f, -0.75f, 0});
}

} // namespace
} // namespace corvane
