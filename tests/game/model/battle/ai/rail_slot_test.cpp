/*
 * Drives a RailSlot by hand in fixed time steps and compares its position and state with values
 * worked out from its path. A slot holds a registry of points and a list of stats, one per state;
 * each stats entry picks registry points by index and gives a time for each segment. StartMoving
 * sets the slot going, Move advances it, and SetState switches it to another entry, either at once
 * or after the current cycle. The tests also cover pauses, death, the merging of default stats and
 * the animator state that kills a ship.
 */
#include "game/model/battle/ai/rail_slot.h"

#include "engine/animation/animator.h"
#include "game/ground/engine_utils/animation/rotators.h"
#include "game/model/battle/ai/ai_kinds_fixture.h"
#include "game/model/battle/ships/kill_ship_behaviour.h"

namespace corvane {
namespace {

using Stats = RailSlot::PathStats;

class RailSlotTest : public AIKindsFixture {
protected:
    // A moving slot over the points (0, 0), (10, 0) and (10, 10).
    Ref<RailSlot> Slot(std::vector<Ptr<Stats>> stats, bool recursive = false, bool autoSuggest = true,
                       bool rotating = false) {
        const Ref<SceneObject> node = SceneObject::Create("slot");
        // The node stays inactive until the points and fields are in place and OnCreate has run,
        // so the slot is not activated half configured.
        node->SetActive(false);
        if (rotating)
            node->AddComponent<EndlessRotating>();
        const Ref<RailSlot> slot = node->AddComponent<RailSlot>();
        for (const Vector3 at : {Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(10, 10, 0)}) {
            const Ref<SceneObject> point = SceneObject::Create("point");
            point->SetPosition(at);
            slot->PointRegistry().push_back(point);
        }
        SetField(*slot, "PathStateStats", std::move(stats));
        SetField(*slot, "StaticSlot", false);
        SetField(*slot, "Recursive", recursive);
        SetField(*slot, "AutoSuggest", autoSuggest);
        slot->OnCreate();
        node->SetActive(true);
        return slot;
    }

    // The literals stand for linear movement, no target search and a rotation speed of 1. The path
    // holds indices into the point registry, and the last time belongs to the segment from the
    // last point back to the first.
    static Ptr<Stats> Timed(std::vector<float> timing, float hold = 0, std::vector<int32_t> path = {0, 1, 2}) {
        return Make<Stats>(std::move(timing), true, false, 1, hold, std::move(path));
    }

    // In steps of 1/16 s, which add up exactly.
    static void Run(RailSlot& slot, float seconds) {
        // The time is rounded to whole steps, so callers pass multiples of 0.0625 s: 0.4375 s
        // makes 7 moves and 1.1875 s makes 19.
        for (long i = std::lround(seconds * 16); i > 0; --i)
            slot.Move(1.0f / 16);
    }
};

TEST_F(RailSlotTest, ASlotWrapsOrTurnsBackAtThePathsEnds) {
    struct Case {
        const char* Name;
        bool Recursive;
        // Where it is after each half second, from 0.5 s to 5 s.
        std::vector<Vector3> At;
    };
    // Both cases use 1 s a segment. Wrapping spends the third second on the diagonal from (10, 10)
    // to (0, 0). Turning back spends it standing at (10, 10), then retraces the path and reaches
    // the first point at 5 s. The timeline end is therefore counted at 3 s in one case and at 5 s
    // in the other, not at the far end of the path.
    const Case cases[] = {
        {"wrapping",
         false,
         {{5, 0, 0},
          {10, 0, 0},
          {10, 5, 0},
          {10, 10, 0},
          {5, 5, 0},
          {0, 0, 0},
          {5, 0, 0},
          {10, 0, 0},
          {10, 5, 0},
          {10, 10, 0}}},
        {"turning back",
         true,
         {{5, 0, 0},
          {10, 0, 0},
          {10, 5, 0},
          {10, 10, 0},
          {10, 10, 0},
          {10, 10, 0},
          {10, 5, 0},
          {10, 0, 0},
          {5, 0, 0},
          {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        const Ref<RailSlot> slot = Slot({Timed({1, 1, 1})}, c.Recursive);
        ExpectNear(slot->Node().Position(), {0, 0, 0});
        int ends = 0;
        const Ptr<Object> listener = Make<Object>();
        const Token token = slot->OnTimelineEnd.Subscribe(Owner(listener.Get()), [&] { ++ends; });
        slot->StartMoving();
        for (size_t i = 0; i < c.At.size(); ++i) {
            Run(*slot, 0.5f);
            ExpectNear(slot->Node().Position(), c.At[i], 1e-3f);
        }
        // Back at the first point once in either case.
        EXPECT_EQ(ends, 1) << c.Name;
        slot->Node().Destroy();
    }
}

TEST_F(RailSlotTest, AHoldTimeStartsWithAHoldAndFollowsEveryMove) {
    const Ref<RailSlot> slot = Slot({Timed({1, 1, 1}, 0.5f)});
    slot->StartMoving();
    EXPECT_EQ(slot->RunState(), RailSlot::State::Holding);
    // Seven steps leave one step of the 0.5 s hold, so the slot has not moved yet.
    Run(*slot, 0.4375f);
    ExpectNear(slot->Node().Position(), {0, 0, 0});
    // Of these nine steps the first ends the hold and the other eight cover half of the 1 s
    // segment.
    Run(*slot, 0.5625f);
    EXPECT_EQ(slot->RunState(), RailSlot::State::Moving);
    ExpectNear(slot->Node().Position(), {5, 0, 0});
    Run(*slot, 0.5f);
    EXPECT_EQ(slot->RunState(), RailSlot::State::Holding);
    ExpectNear(slot->Node().Position(), {10, 0, 0});
}

TEST_F(RailSlotTest, PausingAndResumingOnlyActOnARunningOrPausedSlot) {
    const Ref<RailSlot> slot = Slot({Timed({1, 1, 1})});
    slot->StartMoving();
    // Paused twice, one resume brings it back.
    slot->SetPause(true);
    slot->SetPause(true);
    // While paused, the run state is Waiting and PauseState tells what lies behind the pause. It
    // is Empty again once the slot has resumed.
    EXPECT_EQ(slot->RunState(), RailSlot::State::Waiting);
    Run(*slot, 0.5f);
    ExpectNear(slot->Node().Position(), {0, 0, 0});
    slot->SetPause(false);
    EXPECT_EQ(slot->RunState(), RailSlot::State::Moving);
    EXPECT_EQ(slot->PauseState(), RailSlot::State::Empty);
    // Resuming a running slot changes nothing.
    slot->SetPause(false);
    EXPECT_EQ(slot->RunState(), RailSlot::State::Moving);
    Run(*slot, 0.5f);
    ExpectNear(slot->Node().Position(), {5, 0, 0});

    // A dead slot stays dead through pauses and resumes, overlapping or not.
    slot->Dead();
    // The sequence has a resume that follows another resume as well as complete pairs. No resume
    // may bring back the Moving state from before the death.
    for (const bool pause : {true, false, false, true, false}) {
        slot->SetPause(pause);
        EXPECT_EQ(slot->PauseState(), RailSlot::State::Dead) << pause;
    }
    Run(*slot, 1);
    ExpectNear(slot->Node().Position(), {5, 0, 0});
}

TEST_F(RailSlotTest, ANewStateTakesItsOwnPointsAndKeepsTheShareOfTheSegmentLeft) {
    for (const bool rotating : {false, true}) {
        // The second state visits only the first two points, at 4 s a segment.
        const Ref<RailSlot> slot = Slot({Timed({2, 2, 2}), Timed({4, 4}, 0, {2, 1})}, false, true, rotating);
        slot->StartMoving();
        Run(*slot, 3); // Halfway from point 1 to point 2.
        ASSERT_EQ(slot->CurrentPoint(), 2);
        slot->SetState(1);
        ASSERT_EQ(slot->Path().size(), 2) << rotating;
        // Both indices wrap onto the new path: from its point 1 to its point 0.
        EXPECT_EQ(slot->CurrentPoint(), 0);
        EXPECT_EQ(slot->LastCurrentPoint(), 1);
        // Half of the old segment was left, and half of the new 4 s segment is 2 s. The share is
        // carried over, not the 1 s that remained.
        EXPECT_NEAR(slot->StateTimer(), 2, 1e-3f);
        Run(*slot, 1);
        // The slot stood at (10, 5) and heads for (10, 10), its new path's point 0. One of the
        // remaining 2 s covers half of those 5 units.
        ExpectNear(slot->Node().Position(), {10, 7.5f, 0}, 1e-3f);
        slot->Node().Destroy();
    }
}

TEST_F(RailSlotTest, WithoutAutoSuggestTheCycleEndsAtDoubleSpeedAndTheNewStateStartsAtItsFirstPoint) {
    const Ref<RailSlot> slot = Slot({Timed({1, 1, 1}), Timed({2, 2, 2}, 0, {1, 2, 0})}, false, false);
    slot->StartMoving();
    Run(*slot, 0.5f);
    slot->SetState(1);
    EXPECT_TRUE(slot->SpeedUp());
    // The index names the requested state at once, although the slot is still finishing the old
    // path.
    EXPECT_EQ(slot->StateIndex(), 1);
    // 2.5 s of the old cycle left take 1.25 s.
    Run(*slot, 1.1875f);
    EXPECT_TRUE(slot->SpeedUp());
    Run(*slot, 0.0625f);
    EXPECT_FALSE(slot->SpeedUp());
    ExpectNear(slot->Node().Position(), {0, 0, 0});
    // Then the new path from its first point, registry point 1, at its own pace.
    ASSERT_EQ(slot->Path().size(), 3);
    EXPECT_EQ(slot->LastCurrentPoint(), 0);
    EXPECT_EQ(slot->CurrentPoint(), 1);
    // Half of the 2 s segment from (10, 0) to (10, 10). The movement is measured from the new
    // path's first point, not from (0, 0), where the old cycle ended.
    Run(*slot, 1);
    ExpectNear(slot->Node().Position(), {10, 5, 0});
}

TEST_F(RailSlotTest, StatisticsTakeNewDefaultsOnlyWhereNoOverrideChangedThem) {
    const Ref<RailSlot> bare = Slot({});
    // Without any stats the rotation speed reads as 0 and setting it has no effect.
    EXPECT_EQ(bare->RotationSpeed(), 0);
    bare->SetRotationSpeed(3);
    EXPECT_EQ(bare->RotationSpeed(), 0);

    const Ptr<Stats> old = Timed({1, 1, 1}, 0.5f);
    // Each value differs from the one in the old stats, so a field that the reset forgot would
    // show.
    const Ptr<Stats> fresh = Make<Stats>(std::vector<float>{3, 3, 3}, false, true, 7, 2, std::vector<int32_t>{2, 1});
    const Ptr<Stats> overridden = old->Clone();
    overridden->SetRotationSpeed(9);
    // A value equal to the old default takes the new one: the hold time goes from 0.5 to 2. The
    // rotation speed of 9 differs from the old 1, counts as an override and stays, so the new 7 is
    // not taken.
    overridden->ResetDefaultStats(old.Get(), fresh.Get());
    EXPECT_EQ(overridden->Timing(), fresh->Timing());
    EXPECT_EQ(overridden->PathList(), fresh->PathList());
    EXPECT_FALSE(overridden->Linear());
    EXPECT_TRUE(overridden->FindTarget());
    EXPECT_FLOAT_EQ(overridden->HoldTimer(), 2);
    EXPECT_FLOAT_EQ(overridden->RotationSpeed(), 9);

    // With no old stats there is nothing to compare against, so the call logs both sides. The
    // expectation is set up before the call that logs.
    Logs.Expect("empty stats - old stats: null new stats: path 2 points");
    overridden->ResetDefaultStats(nullptr, fresh.Get());
    EXPECT_FLOAT_EQ(overridden->HoldTimer(), 2);
}

TEST_F(RailSlotTest, TheKillStateKillsOnlyAShip) {
    const Flying f = MakeShip({50, 50});
    const Ref<Animator> animator = f.Ship->Node().AddComponent<Animator>();
    // This animator sits on a node without a ship, so entering the state there must neither fail
    // nor reach the ship made above.
    const Ref<Animator> bare = SceneObject::Create("bare")->AddComponent<Animator>();
    const auto behaviour = Make<KillShipAnimatorBehaviour>();
    behaviour->OnStateEnter(*bare, AnimatorStateInfo{});
    EXPECT_FALSE(f.Ship->Body()->IsDead());
    behaviour->OnStateEnter(*animator, AnimatorStateInfo{});
    EXPECT_TRUE(f.Ship->Body()->IsDead());
}

} // namespace
} // namespace corvane
