/*
 * Checks the maths types by worked values and by comparing independent ways to the same result.
 * Rotations, matrices, projections, rays, curves, colours and random ranges are covered. Vectors
 * that come out of trigonometry are compared through Near, exact cases with plain equality. The
 * last test folds seeded results into one number, so it depends on the order of the draws and on
 * each bit of the results.
 */
#include "base/error.h"
#include "base/math/curve.h"
#include "base/math/geometry.h"
#include "base/math/random.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace corvane {
namespace {

testing::AssertionResult Near(Vector3 actual, Vector3 expected) {
    // The tolerance is an absolute distance, so it suits the small vectors and the angles in
    // degrees used here.
    if (Vector3::Distance(actual, expected) < 1e-3f)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual.ToString() << " is not " << expected.ToString();
}

TEST(Math, AnglesAndDirections) {
    EXPECT_EQ(Math::DeltaAngle(350, 10), 20);
    // A ping-pong over 3 repeats every 6, so -5 falls on 1, on the rising half.
    EXPECT_EQ(Math::PingPong(-5, 3), 1);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Up, Vector2::Right), -90);
    EXPECT_EQ(Vector3::Zero.Normalized(), Vector3::Zero);
    // Opposite directions leave the plane of the turn open; the expected value settles it as the
    // way through +Y. The length goes halfway from 2 to 4.
    EXPECT_TRUE(Near(Vector3::Slerp({2, 0, 0}, {-4, 0, 0}, 0.5f), {0, 3, 0}));
    // Turned by 30 degrees and lengthened by at most 1, the vector has length 2: 2 cos 30 is 1.732
    // and 2 sin 30 is 1.
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::Right, {0, 5, 0}, 30, 1), {1.732f, 1, 0}));
}

TEST(Math, SmoothDampArrivesWithinItsSpeedAndWithoutOvershoot) {
    float position = 0;
    float velocity = 0;
    // 400 steps make 8 seconds, while 10 units at a speed of 5 take at least 2. The velocity is
    // carried from call to call by reference.
    for (int step = 0; step < 400; ++step) {
        const float next = Math::SmoothDamp(position, 10, velocity, 0.3f, 5, 0.02f);
        ASSERT_LE(next, 10);
        ASSERT_LE(next - position, 5 * 0.02f * 1.01f);
        position = next;
    }
    EXPECT_NEAR(position, 10, 1e-3);
}

TEST(Math, EulerAnglesApplyZThenXThenY) {
    EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90) * Vector3::Right, Vector3::Up));
    // Z takes Right to Up, and X then takes Up to Forward. With X first, Right would not move
    // under it and would end at Up.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 90) * Vector3::Right, Vector3::Forward));
    EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 0) * Vector3::Up, Vector3::Right));
    EXPECT_TRUE(Near(Quaternion::Euler(-10, 200, -30).EulerAngles(), {350, 200, 330}));
    // At a pitch of 90 degrees yaw and roll turn about the same axis, so the angles cannot be told
    // apart. The rotations are compared instead of the angles.
    for (const float pitch : {90.0f, -90.0f, 89.99f}) {
        const Quaternion locked = Quaternion::Euler(pitch, 40, 15);
        EXPECT_TRUE(Quaternion::Approximately(Quaternion::Euler(locked.EulerAngles()), locked)) << pitch;
    }
}

TEST(Math, EveryWayToStateARotationAgrees) {
    Random random(1);
    for (int i = 0; i < 200; ++i) {
        const Quaternion turn = random.Rotation();
        const Vector3 point = random.OnUnitSphere();
        const Matrix4 matrix = Matrix4::Compose({1, 2, 3}, turn, {2, 2, 2});
        ASSERT_TRUE(Near(Quaternion::Euler(turn.EulerAngles()) * point, turn * point));
        ASSERT_TRUE(Near(Quaternion::LookRotation(turn * Vector3::Forward, turn * Vector3::Up) * point, turn * point));
        ASSERT_TRUE(Near(Quaternion::FromToRotation(point, turn * point) * point, turn * point));
        // Opposite vectors have a zero cross product and so give no axis; one perpendicular to
        // them has to be chosen.
        ASSERT_TRUE(Near(Quaternion::FromToRotation(point, -point) * point, -point));
        ASSERT_TRUE(Near(matrix.TransformPoint(point), turn * point * 2 + Vector3(1, 2, 3)));
        ASSERT_TRUE(Near(matrix.Inverse().TransformPoint(matrix.TransformPoint(point)), point));
        ASSERT_NEAR(Quaternion::Angle(Quaternion::RotateTowards({}, turn, 5), turn),
                    std::max(Quaternion::Angle({}, turn) - 5, 0.0f), 1e-2);
    }
}

TEST(Math, ProjectionsLookAlongPlusZ) {
    // The window spans x 1 to 3 and y 0 to 2 at depth 1, thus x 10 to 30 and y 0 to 20 at depth
    // 10. The point is the lower right corner of the far plane.
    EXPECT_TRUE(Near(Matrix4::OffCenterPerspective(1, 3, 0, 2, 1, 10).ProjectPoint({30, 0, 10}), {1, -1, 1}));
    EXPECT_TRUE(Near(Matrix4::Orthographic(0, 4, 0, 2, 1, 10).ProjectPoint({4, 0, 1}), {1, -1, -1}));

    // With 90 degrees of height and an aspect of 0.5, the view at depth 10 reaches 10 up and 5
    // sideways.
    const Frustum view = Frustum::FromMatrix(Matrix4::Perspective(90, 0.5f, 1, 100));
    EXPECT_TRUE(view.Contains({4.9f, 9.9f, 10}));
    EXPECT_FALSE(view.Contains({5.1f, 0, 10}));
    EXPECT_FALSE(view.Contains({0, 0, -10}));
    // This box spans x from 4.5 to 6.5 and straddles the edge at 5; the next one starts at depth
    // 101, behind the far plane at 100.
    EXPECT_TRUE(view.Intersects({{5.5f, 0, 10}, {2, 2, 2}}));
    EXPECT_FALSE(view.Intersects({{0, 0, 102}, {2, 2, 2}}));
}

TEST(Math, RaysHitOnlyWhatLiesAhead) {
    // The direction has length 2, yet the hits are at 10 and 9: distances are in units of space,
    // not in multiples of the direction.
    const Ray ray({0, 0, -10}, {0, 0, 2});
    EXPECT_EQ(Plane(Vector3::Back, Vector3::Zero).Raycast(ray), 10);
    EXPECT_FALSE(Plane(Vector3::Back, Vector3(0, 0, -11)).Raycast(ray));
    EXPECT_EQ(Bounds({}, {2, 2, 2}).Raycast(ray), 9);
    EXPECT_FALSE(Bounds({2, 0, 0}, {2, 2, 2}).Raycast(ray));
}

TEST(Math, CurvesBendStepAndWrap) {
    // A quarter of the way along, 3t² - 2t³ is 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(Curve::EaseInOut(0, 0, 2, 1).Evaluate(0.5f), 0.15625f);
    Curve ramp = Curve::Linear(1, 0, 3, 4);
    EXPECT_EQ(ramp.Evaluate(9), 4);
    ramp.PreWrap = CurveWrap::Loop;
    ramp.PostWrap = CurveWrap::PingPong;
    // The keys span 1 to 3. Looping takes 0.5 to 2.5, where the ramp is 3; the ping-pong takes 4.5
    // back to 1.5, where it is 1.
    EXPECT_FLOAT_EQ(ramp.Evaluate(0.5f), 3);
    EXPECT_FLOAT_EQ(ramp.Evaluate(4.5f), 1);
    // An infinite tangent makes a step: the first key's value holds until the next key.
    ramp.Keys[0].OutTangent = Math::Infinity;
    EXPECT_EQ(ramp.Evaluate(2.9f), 0);
}

TEST(Math, ColoursAndGradients) {
    EXPECT_EQ(Color::Parse("#38d6ff").ToHexRgba(), "38D6FFFF");
    EXPECT_EQ(Color::Parse("f008").ToHexRgba(), "FF000088");
    EXPECT_FALSE(Color::TryParse("#12345"));

    Gradient fade = Gradient::Between(Color::White, Color::Clear);
    EXPECT_EQ(fade.Evaluate(0.25f), Color::White * 0.75f);
    // In this mode the colour is that of the next key, without blending, so 0.25 already gives the
    // end colour.
    fade.Mode = GradientMode::Fixed;
    EXPECT_EQ(fade.Evaluate(0.25f), Color::Clear);
}

TEST(Random, RangesIncludeTheirStartButNotTheirEnd) {
    Random random(7);
    std::set<int> up, down;
    for (int i = 0; i < 200; ++i) {
        up.insert(random.Range(-1, 2));
        // With the bounds reversed, the first is still included and the second is not: 2, 1 and 0.
        down.insert(random.Range(2, -1));
    }
    EXPECT_THAT(up, testing::ElementsAre(-1, 0, 1));
    EXPECT_THAT(down, testing::ElementsAre(0, 1, 2));
    EXPECT_EQ(random.Range(4, 4), 4);
    const std::vector<int> none;
    EXPECT_THROW(random.Pick(none), RangeError);
}

// Seeded battles repeat only while this holds, in every preset.
TEST(Random, SeededMathsGivesTheSameBitsInEveryBuild) {
    const ScopedRandom seeded(42);
    uint32_t digest = 0;
    for (int i = 0; i < 1000; ++i) {
        const Quaternion turn = Quaternion::Slerp(Random::Current().Rotation(), Quaternion::Euler(10, 20, 30), 0.3f);
        const Vector3 point = Matrix4::Rotate(turn).Inverse().TransformPoint(turn.EulerAngles());
        // Taking the bits instead of the value makes even a change in the last place, or a zero's
        // sign, alter the digest.
        for (const float value : {point.x, point.y, point.z, Noise(point.x, point.y)})
            digest = digest * 31 + std::bit_cast<uint32_t>(value);
    }
    EXPECT_EQ(digest, 2768331954u);
}

} // namespace
} // namespace corvane
