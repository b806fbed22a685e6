/*
 * Steps a small world frame by frame and checks what the animation helpers play, when their
 * callbacks come and when they switch off or destroy the object. Most tests share a fixture whose
 * object carries a player and a listener. Such a test adds or calls the helper under test, steps
 * by a fixed frame, and reads the result from the player, the listener's string or a captured
 * variable. The time scale is global state, so the fixture's destructor sets it back to 1 for the
 * tests that follow.
 */
#include "game/ground/engine_utils/animation/animation_helpers.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_clip.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/ground/engine_utils/animation/auto_destroyer.h"
#include "game/ground/engine_utils/animation/small_components.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A power of two, so floats hold it and sums of frames exactly: 7 frames are 0.109375 s with no
// drift.
constexpr float Frame = 1.0f / 64;

struct Listener : Component {
    std::string Heard;

    // The name given here must stay equal to the event name set in Clip(), or the events would not
    // reach Note().
    static void Describe(Fields<Listener>& f) { f.Method("Note", &Listener::Note); }
    // Appending keeps the order as well as the count: "12" means event 1 came first, then event 2.
    void Note(int number) { Heard += std::to_string(number); }
};

const Registered<Listener> registered;

// Events are numbered from 1 in list order, not by time, so {0.1, 0.1, 0.2, 0.5} carries 1, 2, 3
// and 4 and the two that share a moment can still be told apart.
Ptr<AnimationClip> Clip(float length, std::vector<float> events = {}, ClipWrap wrap = ClipWrap::Once) {
    const auto clip = Make<AnimationClip>();
    clip->SetLength(length);
    clip->Wrap = wrap;
    int number = 1;
    for (const float at : events) {
        AnimationEvent event;
        event.Time = at;
        event.Name = "Note";
        event.Int = number++;
        clip->Events.push_back(event);
    }
    return clip;
}

// The fixture is an Object itself so that tests can pass it as the owner of their callbacks.
struct AnimationHelpers : testing::Test, Object {
    ~AnimationHelpers() override { Time::SetScale(1); }

    // Rounds to whole frames: 0.5 s is 32 steps, while 0.1 s would be 6 steps, a little short of
    // the time asked for.
    void Run(float seconds) {
        for (int frames = static_cast<int>(std::lround(seconds / Frame)); frames > 0; --frames)
            TheWorld.Step(Frame);
    }

    // Declared before the references below, so the world exists when their objects are created and
    // is destroyed after them.
    World TheWorld;
    Ref<SceneObject> Object = SceneObject::Create("Window");
    Ref<Listener> Ears = Object->AddComponent<Listener>();
    Ref<AnimationPlayer> Player = Object->AddComponent<AnimationPlayer>();
};

TEST_F(AnimationHelpers, PlayOnRealTimeRunsWhileTheGameStandsStill) {
    Player->AddClip(Clip(0.5f, {0.1f, 0.1f, 0.2f, 0.5f}), "open");
    Time::SetScale(0);
    bool done = false;
    Object->GetComponent<Listener>()->StartRoutine(
        AnimationExtensions::Play(Player, "open", false, {this, [&] { done = true; }}));
    Run(7 * Frame);              // Just past 0.1 s.
    EXPECT_EQ(Ears->Heard, "1"); // One event a frame.
    Run(Frame);
    EXPECT_EQ(Ears->Heard, "12");
    // 40 frames have now passed, 0.625 s, which is beyond the clip's 0.5 s, so events 3 and 4 and
    // the completion are all due.
    Run(0.5f);
    EXPECT_TRUE(done);
    EXPECT_EQ(Ears->Heard, "1234"); // Those still due come before the end.

    done = false;
    Object->GetComponent<Listener>()->StartRoutine(
        AnimationExtensions::Play(Player, "open", true, {this, [&] { done = true; }}));
    Run(1);
    EXPECT_FALSE(done); // On scaled time it stands still too.
}

TEST_F(AnimationHelpers, ALoopOnRealTimeNeverEndsAndTellsItsEventsOnce) {
    Player->AddClip(Clip(0.25f, {0.1f}, ClipWrap::Loop), "idle");
    bool done = false;
    Ears->StartRoutine(AnimationExtensions::Play(Player, "idle", false, {this, [&] { done = true; }}));
    // Four passes of the quarter-second clip. The event at 0.1 s falls into each of them but is
    // heard in the first alone.
    Run(1);
    EXPECT_FALSE(done);
    EXPECT_EQ(Ears->Heard, "1");
}

TEST_F(AnimationHelpers, ALegacyControllerPlaysTheClipOfItsIndex) {
    // The object is inactive while it is set up, so that enabling the controller finds the clips,
    // the settings and the listener in place.
    Object->SetActive(false);
    Player->PlayAutomatically = false;
    for (const char* name : {"a", "b", "c"})
        Player->AddClip(Clip(0.25f), name);
    const Ref<LegacyAnimationController> controller = Object->AddComponent<LegacyAnimationController>();
    int completions = 0;
    controller->OnComplete.Add(this, [&] { ++completions; });
    Object->SetActive(true);
    TheWorld.Step(Frame);
    EXPECT_FALSE(Player->IsPlaying());

    const struct {
        float Index;
        const char* Playing;
    } table[] = {{2.7f, "c"}, {3, "c"}, {4, nullptr}, {-0.5f, "a"}};
    for (const auto& row : table) {
        // Clears what the previous row left playing, so that the row is judged by its own index.
        Player->Stop();
        controller->TargetStateIndex = row.Index;
        TheWorld.Step(Frame);
        SCOPED_TRACE(row.Index);
        EXPECT_EQ(Player->IsPlaying(), row.Playing != nullptr);
        if (row.Playing)
            EXPECT_TRUE(Player->IsPlaying(row.Playing));
    }
    // Longer than the quarter-second clip started by the last row, so that clip has run out and
    // its completion has been told.
    Run(0.5f);
    EXPECT_EQ(completions, 1); // Once, after the last one asked for.
    controller->TargetStateIndex = 1;
    Run(0.5f);
    EXPECT_EQ(completions, 1); // Its listeners were one-shot.
}

TEST_F(AnimationHelpers, OrderedAnimationPlaysOnlyOneFurtherClip) {
    Object->SetActive(false);
    Player->SetClip(Clip(0.25f));
    Player->AddClip(Clip(0.25f), "b");
    Player->AddClip(Clip(0.25f), "c");
    Object->AddComponent<OrderedAnimation>();
    Object->SetActive(true);
    // 16 frames for the default clip and two more for the change-over, so "b" has begun and is far
    // from its end.
    Run(0.25f + 2 * Frame);
    EXPECT_TRUE(Player->IsPlaying("b"));
    Run(0.5f);
    EXPECT_FALSE(Player->IsPlaying());
}

TEST_F(AnimationHelpers, ALoopCancelerLetsTheLoopEndItsPassBeforeTheLastClip) {
    Player->SetClip(Clip(1, {}, ClipWrap::Loop));
    const Ref<AnimationLoopCanceler> canceler = Object->AddComponent<AnimationLoopCanceler>();
    canceler->Animation = Player;
    canceler->Finish(); // Nothing to finish with yet.
    EXPECT_FALSE(Player->IsPlaying());

    canceler->NextClip = Clip(0.5f);
    // The file part of the source is what the clip is later found by: "fx/settle.clip" plays as
    // "settle".
    canceler->NextClip->SetSource(0, "fx/settle.clip");
    canceler->PlayAnimation();
    Run(1.25f); // A quarter into the second pass.
    // The request comes at 1.25 s. At 1.75 s the loop is still in its second pass, at 2.25 s the
    // last clip is playing, and at 2.75 s that half-second clip is over and the object has been
    // switched off.
    int calls = 0;
    canceler->PlayNext({this, [&] { ++calls; }});
    Run(0.5f);
    EXPECT_TRUE(Player->IsPlaying(Player->State()->Name()));
    Run(0.5f);
    EXPECT_TRUE(Player->IsPlaying("settle"));
    EXPECT_TRUE(Object->IsActive());
    Run(0.5f);
    EXPECT_FALSE(Object->IsActive());
    EXPECT_EQ(calls, 1);
}

TEST_F(AnimationHelpers, AnAutoDestroyerCountsAfreshAtEveryEnabling) {
    const Ref<AutoDestroyer> destroyer = Object->AddComponent<AutoDestroyer>();
    // Switched off before the delay is set, so that the countdown starts at the next enabling with
    // the new value.
    Object->SetActive(false);
    destroyer->Delay = 2;
    Object->SetActive(true);
    Run(1);
    Object->SetActive(false);
    Object->SetActive(true);
    // 2.5 s have passed in all, more than the delay, but only 1.5 s since the second enabling, so
    // the object still lives.
    Run(1.5f);
    EXPECT_TRUE(Object);
    Run(0.5f + Frame);
    EXPECT_FALSE(Object);
}

TEST_F(AnimationHelpers, AnAutoDestroyerStandsStillWithTheGame) {
    const Ref<AutoDestroyer> destroyer = Object->AddComponent<AutoDestroyer>();
    Object->SetActive(false);
    destroyer->Delay = 0.5f;
    Time::SetScale(0);
    Object->SetActive(true);
    // Four times the delay in real time, but no scaled time at all.
    Run(2);
    EXPECT_TRUE(Object);
}

TEST(SmallComponents, LinePathAndEnableComponents) {
    World world;
    const Ref<SceneObject> root = SceneObject::Create("Rail");
    const Ref<LineRenderer> line = root->AddComponent<LineRenderer>();
    line->WorldSpace = true;
    const Ref<LinePath> path = root->AddComponent<LinePath>();
    // Added to each point: the stop at (1, 2, 0) gives the line point (1, 2, -1).
    path->Offset = {0, 0, -1};
    for (int i = 0; i < 3; ++i) {
        path->Path.push_back(SceneObject::Create("Stop"));
        path->Path.back()->SetPosition({static_cast<float>(i), 2, 0});
    }
    path->GeneratePath();
    EXPECT_EQ(line->Points, (std::vector<Vector3>{{0, 2, -1}, {1, 2, -1}, {2, 2, -1}}));
    LogCapture log;
    path->Path[1]->DestroyNow();
    path->GeneratePath();
    EXPECT_EQ(log.Count("Empty point in target path"), 1);
    // The destroyed stop is reported, but its place in the line is kept, so the count stays at
    // three.
    EXPECT_EQ(line->Points.size(), 3);

    const Ref<SceneObject> hidden = SceneObject::Create("Hidden");
    hidden->SetActive(false);
    const Ref<SceneObject> holder = SceneObject::Create("Holder");
    holder->SetActive(false);
    const Ref<EnableComponents> enabler = holder->AddComponent<EnableComponents>();
    enabler->Components.push_back(line);
    enabler->Objects.push_back(hidden);
    line->SetEnabled(false);
    // Activating the holder is what makes the enabler act, on components and objects alike.
    holder->SetActive(true);
    EXPECT_TRUE(line->Enabled());
    EXPECT_TRUE(hidden->IsActive());

    EXPECT_EQ(Point(3, 5), Point(3, 5));
    // Swapping the coordinates gives the same hash, 6, which is the exclusive or of 3 and 5 (011
    // and 101 make 110). Equality must therefore still tell the two points apart.
    EXPECT_EQ(Point(3, 5).GetHashCode(), 6);
    EXPECT_EQ(Point(5, 3).GetHashCode(), 6);
    EXPECT_NE(Point(5, 3), Point(3, 5));
}

} // namespace
} // namespace corvane
