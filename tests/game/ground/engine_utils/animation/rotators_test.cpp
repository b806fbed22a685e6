/*
 * Checks delayed calls, turning toward a point, endless rotation with its states, and two simpler
 * rotators. The tests that need time share a fixture that steps a world by exact frames and
 * collects the text of executed actions in one string, so both the order and the number of calls
 * are visible. Angles are read back in the range from 0 to 360, so comparisons near the origin
 * take the shorter distance to a full turn. The time scale is global and is put back to 1 after
 * each of these tests.
 */
#include "game/ground/engine_utils/animation/rotators.h"

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/engine_utils/animation/behaviour_extended.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

constexpr float RotatorFrameTime = 1.0f / 64;

struct Timed : testing::Test {
    // Asks for the loop manager before a test adds its first component.
    Timed() { LoopManager::Instance(); }
    ~Timed() override { Time::SetScale(1); }

    void Run(float seconds) {
        for (int frames = static_cast<int>(std::lround(seconds / RotatorFrameTime)); frames > 0; --frames)
            TheWorld.Step(RotatorFrameTime);
    }
    // The text is captured by value, so it outlives this call and can be appended when the action
    // runs later.
    Action Note(std::string text) {
        return {Owner::None(), [this, text] { Trace += text; }};
    }

    World TheWorld;
    Ref<SceneObject> Object = SceneObject::Create("Part");
    std::string Trace;
};

TEST_F(Timed, ASingleDelayedCallIsPostponedOnRealTime) {
    const Ref<BehaviourExtended> behaviour = Object->AddComponent<BehaviourExtended>();
    Time::SetScale(0);
    behaviour->ExecuteSingleOverTime(Note("f"), 1);
    Run(0.5f);
    // Replaces "f" and starts the second anew, so "g" is due at 1.5 s. The checks stand at 1.46875
    // s and 1.53125 s, just before and just after.
    behaviour->ExecuteSingleOverTime(Note("g"), 1);
    Run(0.96875f);
    EXPECT_EQ(Trace, "");
    Run(0.0625f);
    EXPECT_EQ(Trace, "g");
    Run(2);
    EXPECT_EQ(Trace, "g");
}

TEST_F(Timed, DelaysFollowScaledOrRealTime) {
    const Ref<BehaviourExtended> behaviour = Object->AddComponent<BehaviourExtended>();
    Time::SetScale(0.5f);
    behaviour->ExecuteOverTime(Note("scaled "), 2, false);
    behaviour->ExecuteOverTime(Note("real "), 2, true);
    // At half speed this is 2.0625 s of real time but only 1.03125 s of scaled time. The next 2 s
    // bring the scaled clock to 2.03125 s.
    Run(2.0625f);
    EXPECT_EQ(Trace, "real ");
    Run(2);
    EXPECT_EQ(Trace, "real scaled ");

    behaviour->ExecuteOverTime(Note("never"), 1, true);
    // Disabling the object drops the call that is still waiting.
    Object->SetActive(false);
    Run(2);
    EXPECT_EQ(Trace, "real scaled ");
}

// Ships face down the screen, so their down axis is the one that turns toward the point.
TEST_F(Timed, LookingAtAPointTurnsTheDownAxisToward) {
    const Ref<BehaviourExtended> behaviour = Object->AddComponent<BehaviourExtended>();
    behaviour->LookAt(1, Vector3(5, 0, 0), 1); // No camera: the point is taken as it is.
    EXPECT_LT(Vector3::Distance(-Object->Up(), Vector3::Right), 1e-4f);
    // The last argument makes the up axis turn toward the point instead.
    behaviour->LookAt(1, Vector3(5, 0, 0), 1, nullptr, true);
    EXPECT_LT(Vector3::Distance(Object->Up(), Vector3::Right), 1e-4f);
    behaviour->LookAt2D(0.5f, Vector3(0, -5, 0), 1); // Halfway from -90 to 0.
    EXPECT_NEAR(Object->LocalEulerAngles().z, 315, 1e-2f);
}

TEST_F(Timed, CallsAtFrameEnds) {
    const Ref<BehaviourExtended> behaviour = Object->AddComponent<BehaviourExtended>();
    behaviour->ExecuteForFrames(Note("a"), 2.5f);
    behaviour->ExecuteForFrames(Note("b"), 0);
    behaviour->ExecuteOverFrames(Note("c"), 3);
    std::vector<std::string> frames;
    for (int i = 0; i < 4; ++i) {
        TheWorld.Step(RotatorFrameTime);
        frames.push_back(std::exchange(Trace, ""));
    }
    // A count of 2.5 runs in three frames and a count of 0 still runs once, while the call over 3
    // frames runs a single time, in the third.
    EXPECT_EQ(frames, (std::vector<std::string>{"ab", "a", "ac", ""}));
}

struct EndlessRotatingTest : Timed {
    EndlessRotatingTest() {
        // Kept inactive so that each test can set Stats before the component is enabled.
        Object->SetActive(false);
        Rotating = Object->AddComponent<EndlessRotating>();
    }

    float Z() const { return Object->LocalEulerAngles().z; }

    Ref<EndlessRotating> Rotating;
};

TEST_F(EndlessRotatingTest, ItTurnsEndlesslyAndReturnsToItsOriginForANewState) {
    // The first state makes a full turn in 4 s, 90 degrees a second; the second turns the other
    // way in 2 s.
    Rotating->Stats = {Make<RotationStats>(4, 1, 0, 0, true, Ease::Linear),
                       Make<RotationStats>(2, -1, 0, 0, true, Ease::Linear)};
    Object->SetActive(true);
    Run(1 + RotatorFrameTime);
    EXPECT_NEAR(Z(), 90, 2);

    // The way back to the origin takes half of 2 s, so the object is still on its way after 0.5 s
    // and near 0 after 1 s.
    Rotating->SetState(1); // No transition time: half of the new rotate time.
    Run(0.5f);
    EXPECT_GT(Z(), 1);
    Run(0.5f + 2 * RotatorFrameTime);
    EXPECT_LT(std::min(Z(), 360 - Z()), 8);
    Run(0.5f);
    EXPECT_NEAR(Z(), 270, 8); // Backwards, a turn in 2 s.

    Rotating->SetForceStop(true);
    const float held = Z();
    // While stopped, a request changes neither the angle nor the state index.
    Rotating->SetState(0);
    Run(1);
    EXPECT_EQ(Z(), held);
    EXPECT_EQ(Rotating->StateIndex(), 1);
    Rotating->SetForceStop(false);
    Run(1.5f);
    EXPECT_NEAR(Z(), 270, 8); // Back at the origin over 1 s, then half a turn backwards... less the frames.
}

TEST_F(EndlessRotatingTest, ASingleStateIgnoresStateChangesButNotAnOverride) {
    Rotating->Stats = {Make<RotationStats>(4, 1, 0, 0, true, Ease::Linear)};
    Object->SetActive(true);
    Run(1 + RotatorFrameTime);
    Rotating->SetState(1);
    EXPECT_EQ(Rotating->StateIndex(), 1);
    Run(1);
    // 90 degrees from the first second and 90 from the next. A restart would have gone back to the
    // origin first.
    EXPECT_NEAR(Z(), 180, 3); // Not restarted.

    // An override with one state takes over, as a phase override must.
    Rotating->SetOverload({Make<RotationStats>(8, 1, 30, 0.5f, false, Ease::Linear)});
    Run(0.5f + RotatorFrameTime);
    // The transition of 0.5 s has brought it back to the origin before the swing starts.
    EXPECT_LT(std::min(Z(), 360 - Z()), 3);
    Run(8 + 2 * RotatorFrameTime);
    EXPECT_NEAR(360 - Z(), 30, 2); // One swing to one side.
}

TEST_F(EndlessRotatingTest, ChangingSpeedLastsForTheState) {
    const Ptr<RotationStats> stats = Make<RotationStats>(4, 1, 0, 0, true, Ease::Linear);
    Rotating->Stats = {stats};
    Object->SetActive(true);
    Run(RotatorFrameTime);
    // Scales the rotate time, from 4 s to 2 s, in the very stats object the test holds, so one
    // more second makes half a turn.
    Rotating->ChangeSpeed(0.5f);
    EXPECT_EQ(stats->RotateTime(), 2);
    Run(1);
    EXPECT_NEAR(Z(), 180, 4);
}

TEST(RotationStats, ResetDefaultsKeepsWhatWasOverridden) {
    RotationStats stats(2, 1, 30, 0, true, Ease::Linear);
    const RotationStats old(2, 1, 45, 0, true, Ease::Linear), fresh(3, -1, 60, 1, false, Ease::InSine);
    stats.ResetDefaultStats(&old, &fresh);
    EXPECT_EQ(stats.RotateTime(), 3);
    // The angle of 30 differs from the old default of 45, so it counts as overridden and stays.
    // The rotate time of 2 equals the old default and follows the new one to 3.
    EXPECT_EQ(stats.Angle(), 30);
    EXPECT_FALSE(stats.Circle());
    EXPECT_EQ(stats.EaseType(), Ease::InSine);
    LogCapture log;
    stats.ResetDefaultStats(nullptr, &fresh);
    EXPECT_EQ(log.Count("empty stats - old stats: "), 1);
    EXPECT_EQ(stats.Clone()->Angle(), 30);
}

TEST_F(Timed, ARotatorSlowsToAStop) {
    const Ref<Rotator> rotator = Object->AddComponent<Rotator>();
    Object->SetActive(false);
    // Equal bounds leave a single possible speed, so the final angle can be foretold.
    rotator->AngularSpeedMin = rotator->AngularSpeedMax = 90;
    rotator->Axis = Vector3::Forward;
    rotator->Duration = 1;
    Object->SetActive(true);
    Run(2);
    // The speed falls from 90 to 0 in 1 s, which makes 90 * 1 / 2 = 45 degrees; the second half of
    // the run adds nothing.
    EXPECT_NEAR(Object->LocalEulerAngles().z, 45, 1); // The area under a linear slow-down.
    EXPECT_FALSE(rotator->LoopToken.Subscribed);

    Object->SetActive(false);
    rotator->AngularSpeedMax = rotator->AngularSpeedMin = 0;
    Object->SetActive(true);
    // Without speed there is nothing to turn, so enabling leaves it out of the loop.
    EXPECT_FALSE(rotator->LoopToken.Subscribed);
}

TEST_F(Timed, RotateOnPositionPointsBackAlongTheMovement) {
    const Ref<RotateOnPosition> rotate = Object->AddComponent<RotateOnPosition>();
    rotate->Force = 20000; // Degrees a second, slowed down by large angles.
    // One unit a frame gives each step a clear direction, and 30 frames give the turn time to
    // settle.
    for (int i = 0; i < 30; ++i) {
        Object->SetPosition({static_cast<float>(i), 0, 0});
        TheWorld.Step(RotatorFrameTime);
    }
    EXPECT_NEAR(Object->EulerAngles().z, 270, 1); // -90
    for (int i = 0; i < 30; ++i) {
        Object->SetPosition({30, static_cast<float>(-i), 0});
        TheWorld.Step(RotatorFrameTime);
    }
    EXPECT_LT(std::min(Object->EulerAngles().z, 360 - Object->EulerAngles().z), 1);
}

} // namespace
} // namespace corvane
