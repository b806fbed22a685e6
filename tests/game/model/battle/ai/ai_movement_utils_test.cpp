/*
 * Checks the functions that step a rotation or a number toward a goal, on plain values without a
 * battle. The tests go from the bare step between two rotations to the turn that brings the nose
 * onto a direction, and then to that turn with its yaw held in a range.
 */
#include "game/model/battle/ai/ai_movement_utils.h"

#include "game/ground/app/constants.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using namespace AIMovementUtils;

constexpr Vector3 Back{0, 0, -1};

Vector3 Nose(Quaternion rotation) {
    return rotation * Vector3::Up;
}

TEST(AIMovementUtils, RotateToStepsTowardTheTargetAndTellsHowFar) {
    const Quaternion to = Quaternion::Euler(0, 0, 90);
    float delta = -1;

    // The delta starts at -1, so a call that left it unwritten would show.
    EXPECT_EQ(RotateTo(Quaternion::Identity, to, 0, 1, delta), Quaternion::Identity);
    EXPECT_EQ(delta, 0);

    const Quaternion step = RotateTo(Quaternion::Identity, to, 30, 1, delta);
    EXPECT_NEAR(delta, 30, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity, step), 30, 1e-2f);

    // A step past the target stops on it and reports only what was left.
    const Quaternion last = RotateTo(step, to, 100, 1, delta);
    EXPECT_NEAR(delta, 60, 1e-2f);
    EXPECT_TRUE(Quaternion::Approximately(last, to));

    // The instant speed lands on the target itself even in 0.001 s, hence the exact comparison.
    // The delta is 10 while the turn is 90 degrees, so on this path it is not the angle turned.
    EXPECT_EQ(RotateTo(Quaternion::Identity, to, InstantRotationSpeed, 0.001f, delta), to);
    EXPECT_NEAR(delta, 10, 1e-3f);
}

TEST(AIMovementUtils, RotateToVectorPointsTheNoseAlongTheDirection) {
    const Quaternion turned = RotateToVector(Quaternion::Identity, Back, {1, 0, 0}, InstantRotationSpeed, 1);
    EXPECT_TRUE(Vector3::Approximately(Nose(turned), {1, 0, 0})) << Nose(turned).x << " " << Nose(turned).y;

    float delta = -1;
    EXPECT_EQ(RotateToVector(Quaternion::Identity, Back, {1, 0, 0}, 0, 1, delta), Quaternion::Identity);
    EXPECT_EQ(delta, 0);
}

TEST(AIMovementUtils, AConstraintClampsTheYaw) {
    const Quaternion start = Quaternion::LookRotation(Vector3::Up, Back) * Constants::SpaceRotation;
    // The ranges 10 to 20 and -5 to 5 come with their flags off, so the limits read back as -180
    // and 180.
    const RotationConstraint free(false, 10, 20, false, -5, 5);
    EXPECT_EQ(free.YawMin(), -180);
    EXPECT_EQ(free.PitchMax(), 180);

    // Unconstrained flags leave a quarter turn to the right whole.
    const Quaternion right = RotateToVector(start, Back, Vector3::Up, {1, 0, 0}, InstantRotationSpeed, 1, free);
    EXPECT_NEAR(Vector3::Angle(Nose(right), Nose(start)), 90, 0.1f);

    const RotationConstraint tight(false, 0, 0, true, -30, 30);
    const Quaternion limited = RotateToVector(start, Back, Vector3::Up, {1, 0, 0}, InstantRotationSpeed, 1, tight);
    EXPECT_NEAR(Vector3::Angle(Nose(limited), Nose(start)), 30, 0.1f);
    // An angle of 30 would also fit a turn to the left, so the sign of x settles the side.
    EXPECT_GT(Nose(limited).x, 0);

    // Along upward there is nothing to project, so the rotation stays.
    EXPECT_EQ(RotateToVector(start, Back, Vector3::Up, Back, InstantRotationSpeed, 1, tight), start);
    // Without a constraint it is the plain turn.
    EXPECT_TRUE(Quaternion::Approximately(
        RotateToVector(start, Back, Vector3::Up, {1, 0, 0}, InstantRotationSpeed, 1, std::nullopt),
        RotateToVector(start, Back, {1, 0, 0}, InstantRotationSpeed, 1)));
}

TEST(AIMovementUtils, MoveToTargetNeverOvershoots) {
    struct Case {
        float Current, Target, Speed, Time, Expected;
    };
    // The result is signed and limited to what is left: from 3 to -1 at speed 2 for 0.5 s it is
    // -1, and from 3 to 2 the possible step of 5 is cut to -1.
    for (const Case& c : {Case{0, 0, 5, 1, 0}, Case{0, 10, 2, 1, 2}, Case{0, 1, 5, 1, 1}, Case{3, -1, 2, 0.5f, -1},
                          Case{3, 2, 5, 1, -1}}) {
        EXPECT_FLOAT_EQ(GetMoveToTargetDelta(c.Current, c.Target, c.Speed, c.Time), c.Expected)
            << c.Current << " -> " << c.Target;
    }
}

} // namespace
} // namespace corvane
