/*
 * Pins down the small geometry helpers for battles: signed angles, rectangle tests, comparison
 * within a tolerance, and casting rays or points onto a plane. The helpers are called with literal
 * values, and the cases that need a camera take the Eye from Stage. The expected values fix which
 * edges count and what a miss returns.
 */
#include "game/ground/engine_utils/camera/math_utils.h"

#include "base/math/scalar.h"
#include "support/stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace corvane {
namespace {

TEST(BattleMath, SignedAnglesTurnClockwiseAsPositive) {
    EXPECT_FLOAT_EQ(MathUtils::SignedAngle({1, 0, 0}, {0, 1}), -90);
    EXPECT_FLOAT_EQ(MathUtils::SignedAngle({1, 0, 0}, {0, -1}), 90);
    EXPECT_FLOAT_EQ(MathUtils::SignedAngle({1, 0, 0}, {-1, 0}), 180);
    // There is no zero sign: 0 counts as positive, and so does NaN, for which every ordering
    // comparison is false.
    EXPECT_EQ(MathUtils::SignInt(0), 1);
    EXPECT_EQ(MathUtils::SignInt(std::numeric_limits<float>::quiet_NaN()), 1);
    EXPECT_EQ(MathUtils::SignInt(-0.001f), -1);
    EXPECT_TRUE(MathUtils::Approximately(MathUtils::DegreeToVector2(90), Vector2(0, 1), 1e-6f));
}

TEST(BattleMath, RectanglesHoldTheirEdgesButOnlyOverlapInside) {
    const Rect rect(0, 0, 10, 10);
    EXPECT_TRUE(MathUtils::Contains(rect, Vector2(10, 10))) << "the upper edges are inside here";
    EXPECT_TRUE(MathUtils::Contains(rect, Vector3(0, 5, 99))) << "z is ignored";
    EXPECT_FALSE(MathUtils::Contains(rect, Vector2(10.01f, 5)));
    EXPECT_EQ(MathUtils::Clamp(rect, Vector2(-3, 12)), Vector2(0, 10));
    EXPECT_EQ(MathUtils::Clamp(Bounds::FromMinMax({0, 0, 0}, {1, 2, 3}), Vector3(5, -1, 2)), Vector3(1, 0, 2));

    // Filled beforehand, so that the first call is seen to clear it when there is no overlap.
    Rect area(1, 1, 1, 1);
    EXPECT_FALSE(MathUtils::Intersects(rect, Rect(10, 0, 5, 5), area)) << "sharing an edge only";
    EXPECT_EQ(area, Rect());
    EXPECT_TRUE(MathUtils::Intersects(rect, rect, area));
    EXPECT_EQ(area, rect);
    // The second rectangle spans x 5 to 15 and y -5 to 3; cut to 0 to 10 that leaves x 5 to 10 and
    // y 0 to 3.
    EXPECT_TRUE(MathUtils::Intersects(rect, Rect(5, -5, 10, 8), area));
    EXPECT_EQ(area, Rect(5, 0, 5, 3));
}

TEST(BattleMath, ApproximatelyIsEqualityUpToRoundingOrStrictlyWithinEpsilon) {
    EXPECT_TRUE(MathUtils::Approximately(Vector2(0, 0), Vector2(0.5f, 0), 0.6f));
    EXPECT_FALSE(MathUtils::Approximately(Vector2(0, 0), Vector2(0.5f, 0), 0.5f));
    EXPECT_TRUE(MathUtils::Approximately(Vector3(1, 2, 3), Vector3(1, 2, 3)));
    EXPECT_FALSE(MathUtils::Approximately(Vector3(1, 2, 3), Vector3(1, 2, 3.001f)));
    EXPECT_FALSE(MathUtils::Approximately(Vector4(0, 0, 0, 1), Vector4(0, 0, 0, 1.001f)));
    EXPECT_TRUE(MathUtils::Approximately(Quaternion(0, 0, 0, 1), Quaternion(0, 0, 0, 1)));
    EXPECT_FALSE(MathUtils::Approximately(Quaternion(0, 0, 0, 1), Quaternion(0, 0, 0.01f, 1)));
}

struct BattleCameraMath : testing::Test, Stage {};

TEST_F(BattleCameraMath, TheCameraSeesTheGamePlaneAheadAndMissesItSideways) {
    EXPECT_FLOAT_EQ(MathUtils::GetDistanceToGamePlane(*Eye), 10);
    EXPECT_EQ(MathUtils::ScreenProject(*Eye, {30, 70}), Vector3(30, 70, 0));
    const Vector2 size = MathUtils::ToScreenSize(*Eye, Bounds::FromMinMax({10, 20, -4}, {40, 60, 4}));
    EXPECT_NEAR(size.x, 30, 1e-4f);
    EXPECT_NEAR(size.y, 40, 1e-4f);

    // From behind the plane the distance is negative and nothing is hit.
    Eye->Node().SetPosition({50, 50, 10});
    EXPECT_FLOAT_EQ(MathUtils::GetDistanceToGamePlane(*Eye), -10);
    EXPECT_EQ(MathUtils::ScreenProject(*Eye, {30, 70}), Vector3());
}

TEST(BattleMath, ARayAlongThePlaneMissesItAtDistanceZero) {
    bool hit = true;
    // A miss returns 0 as well, so hit is what tells it from a plane right at the origin of the
    // ray.
    EXPECT_EQ(MathUtils::PlaneRaycast(Plane(Vector3(0, 0, -1), 0.0f), {0, 0, -10}, {1, 0, 0}, hit), 0);
    EXPECT_FALSE(hit);
    // The distance counts in lengths of the direction given, which is not normalised: 10 units at
    // 2 per length make 5.
    EXPECT_EQ(MathUtils::PlaneRaycast(Plane(Vector3(0, 0, -1), 0.0f), {0, 0, -10}, {0, 0, 2}, hit), 5);
    EXPECT_TRUE(hit);
}

TEST(BattleMath, APointIsProjectedAlongTheRayOntoTheMovedPlane) {
    const Plane plane(Vector3(0, 0, -1), 0.0f);
    // The ray goes from the first point through the second and gains (1, 2) for every 5 units of
    // depth. Reaching z = 0 takes 10 units, so 2 * (1, 2); reaching z = 5 takes 15, so 3 * (1, 2).
    EXPECT_EQ(MathUtils::Project(plane, {0, 0, -10}, {1, 2, -5}, 0), Vector3(2, 4, 0));
    EXPECT_EQ(MathUtils::Project(plane, {0, 0, -10}, {1, 2, -5}, -5), Vector3(1, 2, -5))
        << "already on the moved plane";
    EXPECT_EQ(MathUtils::Project(plane, {0, 0, -10}, {1, 2, -5}, 5), Vector3(3, 6, 5));
    EXPECT_EQ(MathUtils::Project(plane, {0, 0, -10}, {1, 2, -10}, 0), Vector3(1, 2, -10)) << "parallel: unchanged";
    EXPECT_EQ(MathUtils::Project(nullptr, {1, 2, -5}, 0), Vector3(1, 2, -5));
}

} // namespace
} // namespace corvane
