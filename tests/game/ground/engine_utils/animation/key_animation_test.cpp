/*
 * Plays keyed movements of one child object and checks its place, the current key and state, and
 * how often the end of the timeline is told. A test adds one or more states, each a list of key
 * times with a matching path, then steps the world by exact binary frames. Changes of state are
 * tried in the middle of a timeline, after its end and with the automatic turn toward the new
 * keys. The last test edits states without running them.
 */
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/ground/engine_utils/animation/key_animation_constructor.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

constexpr float KeyFrameTime = 1.0f / 64; // Held exactly by floats.

// A key on the x axis without rotation, so one number describes the place. With recorded false it
// is a placeholder that holds no pose to visit.
PathKey At(float x, float time, bool recorded = true) {
    return {{x, 0, 0}, Vector3::Zero, recorded, time};
}

struct KeyAnimationTest : testing::Test {
    KeyAnimationTest() {
        // Ends is declared last but is already 0 here, since all members are initialized before
        // the constructor's body runs.
        Animation->OnTimelineEnd.Add(Animation, [this] { ++Ends; });
    }
    ~KeyAnimationTest() override { Time::SetScale(1); }

    // A state that moves the mover through keys.
    void AddState(std::vector<float> timeline, std::vector<PathKey> keys) {
        // The path is filled in before the object is moved into the state. States get their
        // indices in the order of these calls, starting at 0.
        KeyAnimationObject object(Mover);
        object.Path = std::move(keys);
        Animation->ConstructorStats().push_back({std::move(timeline), {std::move(object)}});
    }

    void Run(float seconds) {
        for (int frames = static_cast<int>(std::lround(seconds / KeyFrameTime)); frames > 0; --frames)
            TheWorld.Step(KeyFrameTime);
    }
    float X() const { return Mover->LocalPosition().x; }

    World TheWorld;
    Ref<SceneObject> Root = SceneObject::Create("Gate");
    Ref<SceneObject> Mover = SceneObject::Create("Leaf", Root);
    Ref<KeyAnimationConstructor> Animation = Root->AddComponent<KeyAnimationConstructor>();
    int Ends = 0;
};

TEST_F(KeyAnimationTest, ObjectsMoveFromKeyToKeyAndTheEndIsToldOnce) {
    AddState({0, 1, 3}, {At(0, 0), At(10, 1), At(30, 3)});
    Run(KeyFrameTime + 0.5f);
    // 33 frames at 10 units a second make 5.16, so the very first frame already moves the leaf.
    EXPECT_NEAR(X(), 10 * (KeyFrameTime + 0.5f), 1e-4f);
    Run(1 + KeyFrameTime);
    EXPECT_EQ(Animation->Key(), 2);
    // The second segment covers 20 units in 2 s, so half a second into it is 15. The tolerance is
    // a little more than the 0.16 units of one frame.
    EXPECT_NEAR(X(), 10 + 10 * 0.5f, 0.2f);
    Run(2);
    EXPECT_EQ(X(), 30);
    EXPECT_EQ(Ends, 1);
    // Moves the leaf by hand: an animation that went on writing after its end would pull it back
    // to 30.
    Mover->SetLocalPosition(Vector3::Zero);
    Run(1);
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(Ends, 1);
}

TEST_F(KeyAnimationTest, ALoopJumpsBackToTheFirstKey) {
    Animation->Loop = true;
    AddState({0, 1, 3}, {At(0, 0), At(10, 1), At(30, 3)});
    Run(3 + 4 * KeyFrameTime);
    // Below 1 means that the leaf jumped from 30 to the start instead of travelling back.
    EXPECT_LT(X(), 1);
    Run(0.5f);
    EXPECT_NEAR(X(), 10 * (0.5f + 2 * KeyFrameTime), 1e-3f); // Two frames since the jump back.
    EXPECT_EQ(Ends, 0);
}

TEST_F(KeyAnimationTest, APlaceholderKeyIsCrossedInOneSegment) {
    AddState({0, 1, 3}, {At(0, 0), At(0, 0, false), At(30, 3)});
    Run(1.5f);
    // One segment from 0 to 30 in 3 s gives 15 at half time. Stopping at the placeholder's x of 0
    // until 1 s would give 7.5.
    EXPECT_NEAR(X(), 15, 0.3f);
    Run(1.5f);
    EXPECT_NEAR(X(), 30, 0.3f);
}

TEST_F(KeyAnimationTest, AChangeOfStatePlaysTheRestFasterFirst) {
    Animation->SpeedMult = 2;
    AddState({0, 4}, {At(0, 0), At(40, 4)});
    AddState({0, 1}, {At(100, 0), At(110, 1)});
    // Half of the 4 s timeline is left. At double speed it takes 1 s, so state 0 still holds after
    // 0.9 s and state 1 has begun after 1.1 s.
    Run(2);
    Animation->SetState(1);
    Animation->SetState(0);
    Animation->SetState(1); // The last request wins.
    Run(0.9f);
    EXPECT_EQ(Animation->StateIndex(), 0);
    Run(0.2f);
    EXPECT_EQ(Animation->StateIndex(), 1);
    EXPECT_EQ(Ends, 1);
    Run(0.5f);
    // State 1 moves 10 units in 1 s and has run for about 0.6 s, which puts the leaf near 106.
    EXPECT_GT(X(), 104);
    EXPECT_LT(X(), 107);
}

// An ended timeline would wait for an end that never comes.
TEST_F(KeyAnimationTest, AStoppedAnimationEntersTheNextStateAtOnce) {
    AddState({0, 2}, {At(0, 0), At(10, 2)});
    AddState({0, 1}, {At(20, 0), At(30, 1)});
    Run(2.5f);
    EXPECT_EQ(Ends, 1);
    Animation->SetState(1);
    // Checked without a step in between: the change happens inside SetState().
    EXPECT_EQ(Animation->StateIndex(), 1);
    Run(1.5f);
    EXPECT_EQ(X(), 30);

    // Entered a second time, a state starts from its first key and does not jump to its end.
    Animation->SetState(0);
    Run(0.5f);
    // 10 units in 2 s make 2.5 in half a second; a jump to the end would show 10.
    EXPECT_NEAR(X(), 2.5f, 0.2f);
}

TEST_F(KeyAnimationTest, AutoSuggestTurnsTowardTheNewKeysFromWhereItStands) {
    Animation->AutoSuggest = true;
    AddState({0, 2}, {At(0, 0), At(10, 2)});
    AddState({0, 4}, {At(0, 0), At(-20, 4)});
    // Leaves the leaf at 5, halfway to 10, so it must turn round to reach the keys on the negative
    // side.
    Run(1);
    Animation->SetState(1);
    EXPECT_EQ(Animation->StateIndex(), 1);
    Run(0.5f);
    EXPECT_NEAR(X(), -7.5f, 0.2f); // A quarter of the way, as it stood a quarter of the distance from the first key.
    // The timeline's time was scaled to the longer segment, and it ends before the leaf arrives.
    Run(4);
    EXPECT_EQ(Ends, 1);
    EXPECT_NEAR(X(), -15, 0.3f);

    LogCapture log;
    Animation->SetState(0); // Stopped at the end: no segment to go on with.
    EXPECT_EQ(log.Count("Error: key bigger than timeline"), 1);
    // The message does not cancel the request: the state changes all the same.
    EXPECT_EQ(Animation->StateIndex(), 0);
}

TEST_F(KeyAnimationTest, AnglesTakeTheShortWayAndAPauseFreezes) {
    PathKey from = At(0, 0), to = At(0, 2);
    // From 350 to 10 degrees the short way is 20 degrees through 0, so at half time the leaf
    // stands upright. The long way would have it upside down there.
    from.Euler = {0, 0, 350};
    to.Euler = {0, 0, 10};
    AddState({0, 2}, {from, to});
    Run(1 + KeyFrameTime);
    EXPECT_NEAR(Vector3::Distance(Mover->Up(), Vector3::Up), 0, 1e-2f);

    Animation->SetPause(true);
    const Quaternion held = Mover->Rotation();
    Run(0.5f);
    // Exact equality holds because a paused animation must not write the rotation at all, not even
    // a nearly equal one.
    EXPECT_EQ(Mover->Rotation(), held);
    Animation->SetPause(false);
    Time::SetScale(0);
    Run(0.5f);
    EXPECT_EQ(Mover->Rotation(), held);
}

TEST_F(KeyAnimationTest, StatesAreAuthoredAndChosenSafely) {
    EXPECT_TRUE(Animation->Timeline().empty());
    Animation->AddState();
    // Saving key 2 into an empty timeline also fills the places before it, with the same time.
    Animation->SaveKey(2, 1.5f);
    EXPECT_EQ(Animation->Timeline(), (std::vector<float>{1.5f, 1.5f, 1.5f}));
    // Gives {0, 1.5, 1.5, 1.5}, from which the next call drops the last.
    Animation->InsertKey(0, 0);
    Animation->RemoveKey(3);
    EXPECT_EQ(Animation->Timeline(), (std::vector<float>{0, 1.5f, 1.5f}));
    Animation->CreateNewKeyAnimationObject();
    Animation->Objects()[0].SetLink(Mover);
    // The path is empty, so writing index 1 creates index 0 as an unrecorded placeholder.
    Animation->Objects()[0].AddToPath(1, {4, 0, 0}, Vector3::Zero, 1.5f);
    EXPECT_FALSE(Animation->Objects()[0].Path[0].Recorded);
    Animation->CopyState();
    Animation->AddState();
    EXPECT_EQ(Animation->ConstructorStats().size(), 3);
    EXPECT_EQ(Animation->ConstructorStats()[1].KeyObjects[0].Path.size(), 2);

    Animation->SetStateIndex(5);
    // An index past the three states gives the last one instead of reading beyond the list.
    EXPECT_EQ(&Animation->CurrentStat(), &Animation->ConstructorStats()[2]);
    Animation->SetStateIndex(0);
    // Two removals from three states leave one, and the index stays at one that exists.
    Animation->RemoveState();
    Animation->RemoveState();
    EXPECT_EQ(Animation->StateIndex(), 0);
    EXPECT_EQ(Animation->ConstructorStats().size(), 1);
}

} // namespace
} // namespace corvane
