/*
 * Checks the length, splitting and derivative of a cubic curve, and a path that joins such curves
 * end to end. Lengths are held against values known from geometry or a fine sum; the path is read
 * while its shared list of points shrinks.
 */
#include "base/error.h"
#include "game/ground/engine_utils/curves/bezier_path.h"
#include "game/ground/engine_utils/curves/cubic_bezier.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(CubicBezier, LengthsOfStraightAndDegenerateCurves) {
    const CubicBezier straight({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0});
    EXPECT_NEAR(straight.Length(), 3, 1e-5f);
    // All points coincide, so the length has to be exactly 0 and not a NaN.
    EXPECT_EQ(CubicBezier({1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}).Length(), 0);
    // Rounding once made the logarithms of this one take nothing positive.
    EXPECT_NEAR(CubicBezier({0, 0, 0}, {0, 10, 0}, {0, 17, 0}, {0, 20, 0}).Length(), 20, 1e-4f);

    EXPECT_FLOAT_EQ(CubicBezier::QuadraticBezierLength({0, 0, 0}, {2, 0, 0}, {4, 0, 0}), 4);
    // A straight one on which single precision leaves the second logarithm nothing but 0.
    EXPECT_NEAR(CubicBezier::QuadraticBezierLength({0, -36.563576f, 0}, {0, 26.377462f, 0}, {0, 34.743374f, 0}),
                71.30695f, 1e-3f);
    // Out and back along one line: the curve turns at x = 1, halfway to the control point, so 1 +
    // 1 = 2.
    EXPECT_FLOAT_EQ(CubicBezier::QuadraticBezierLength({0, 0, 0}, {2, 0, 0}, {0, 0, 0}), 2);
    EXPECT_FLOAT_EQ(CubicBezier::QuadraticBezierLength({0, 0, 0}, {0, 0, 0}, {0, 3, 4}), 5);
}

TEST(CubicBezier, TheLengthOfABendAgreesWithAFineSum) {
    const CubicBezier bend({0, 0, 0}, {0, 5, 0}, {5, 5, 2}, {5, 0, 0});
    double sum = 0;
    constexpr int Steps = 20000;
    for (int i = 0; i < Steps; ++i)
        sum += Vector3::Distance(bend[static_cast<float>(i) / Steps], bend[static_cast<float>(i + 1) / Steps]);
    // The pieces stay within a thousandth of the curve; their lengths may stray a little more.
    EXPECT_NEAR(bend.Length(), sum, 0.03);
    EXPECT_TRUE(std::isfinite(bend.Length()));
}

TEST(CubicBezier, SplittingKeepsTheCurveAndExtrapolates) {
    const CubicBezier curve({0, 0, 0}, {1, 3, 0}, {4, 3, 1}, {5, 0, 0});
    CubicBezier left, right;
    curve.SplitAt(0.3f, left, right);
    // Each part runs from 0 to 1 anew: its middle is 0.3 * 0.5 = 0.15 of the whole on the left and
    // 0.3 + 0.7 * 0.5 = 0.65 on the right.
    EXPECT_LT(Vector3::Distance(left[0.5f], curve[0.15f]), 1e-5f);
    EXPECT_LT(Vector3::Distance(right[0.5f], curve[0.65f]), 1e-5f);
    EXPECT_LT(Vector3::Distance(curve.Derivative(0), Vector3(3, 9, 0)), 1e-5f);

    curve.SplitAt(1.5f, left, right);
    EXPECT_LT(Vector3::Distance(left.P3(), curve[1.5f]), 1e-4f);
}

TEST(BezierPath, CurvesOfOpenAndClosedPaths) {
    const auto points = std::make_shared<BezierPath::Points>(
        BezierPath::Points{{0, 0}, {1, 1}, {2, 1}, {3, 0}, {4, -1}, {5, -1}, {6, 0}});
    BezierPath path(points);
    // The first curve takes four points and the next three more, as it starts where the first
    // ended: 7 points for 2 curves.
    EXPECT_EQ(path.CurvesCount(), 2);
    EXPECT_EQ(path.Get(1, 1), Vector2(6, 0));
    EXPECT_THROW(path.Get(2, 0.5f), RangeError);
    EXPECT_THROW(path.Get(-1, 0.5f), RangeError);

    path.SetClosedControlPoints(std::make_shared<BezierPath::Points>(BezierPath::Points{{6, 3}, {0, 3}}));
    EXPECT_EQ(path.CurvesCount(), 3);
    EXPECT_EQ(path.Get(2, 0.5f), BezierPath::Interpolate({6, 0}, {6, 3}, {0, 3}, {0, 0}, 0.5f));
    // On a closed path an index too high gives the last curve instead of throwing. It does not
    // wrap, as 7 modulo 3 would be 1.
    EXPECT_EQ(path.Get(7, 0.5f), path.Get(2, 0.5f));

    points->resize(4); // Shared with the path.
    // The four points left are one open curve, and the closing one now starts from (3, 0).
    EXPECT_EQ(path.CurvesCount(), 2);
    EXPECT_EQ(path.Get(0, 1), Vector2(3, 0));
    EXPECT_EQ(path.Get(1, 0), Vector2(3, 0));

    points->resize(3);
    EXPECT_EQ(path.CurvesCount(), 0);
    // Three points make no curve, and then even index 5 gives zero without throwing.
    EXPECT_EQ(path.Get(5, 0.5f), Vector2::Zero);
}

} // namespace
} // namespace corvane
