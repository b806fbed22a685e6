/*
 * Checks when an item that is out of view is sent off. Probe plays such an item and registers with
 * the VisibilityChecker; LoopManager runs the pass over the tracked items at every step, and the
 * drawing comes after it. A pass therefore judges by what the last drawing saw, and a moved item
 * needs two steps before the outcome shows. That outcome depends on whether the item was seen
 * before, how long it has been there, whether it may be off screen and whether it is within
 * MaxBounds.
 */
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/engine_utils/camera/default_visibility_checker.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "support/log_capture.h"
#include "support/stage.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// An item whose one square may be put in view or out of it.
class Probe final : public Component, public IVisibilityCheckerItem {
public:
    int Index() const override { return _index; }
    void SetIndex(int index) override { _index = index; }
    float LastCheckTime() const override { return _time; }
    void SetLastCheckTime(float time) override { _time = time; }
    VisibilityPassReason LastCheckReason() const override { return Reason; }
    void SetLastCheckReason(VisibilityPassReason reason) override { Reason = reason; }
    Ref<Renderer> VisibleItem() const override { return _seen; }
    void SetVisibleItem(Ref<Renderer> renderer) override { _seen = std::move(renderer); }
    Ref<SceneObject> Self() const override { return &Node(); }
    std::span<const Ref<Renderer>> Renderers() const override { return Squares; }
    bool ForceAllowOffscreen() const override { return ForceAllow; }
    // Leaves, as a pooled object does when it goes back.
    void OffScreen() override {
        ++SentOff;
        // Done before the callback, so the item is already untracked if the callback throws.
        // ItemsMayLeaveDuringThePass even unregisters an item a second time from there, which
        // Unregister has to bear.
        VisibilityChecker::Unregister(*this);
        if (OnOffScreen)
            OnOffScreen();
    }

    std::vector<Ref<Renderer>> Squares;
    bool ForceAllow = false;
    int SentOff = 0;
    std::function<void()> OnOffScreen;
    VisibilityPassReason Reason = VisibilityPassReason::Unknown;

private:
    // -1 marks an item that is not tracked.
    int _index = -1;
    float _time = 0;
    Ref<Renderer> _seen;
};

const Registered<Probe> registered;

struct VisibilityCheckerTest : testing::Test, Stage {
    VisibilityCheckerTest() {
        LoopManager::Instance(); // Which runs the pass at every step.
        Eye->Node().AddComponent<GameCamera>();
        // Wide enough to hold OutOfView, so that leaving the view and leaving the bounds can be
        // tested apart; x = 500 lies beyond them.
        Checker->MaxBounds = Bounds(Vector3(50, 50, 0), Vector3(400, 400, 100));
    }

    Ref<Probe> Item(Vector3 at) {
        const Ref<Probe> probe = Place<Probe>(at);
        probe->Squares.push_back(Square(Vector3::Zero, 10, Color::White, &probe->Node()));
        // Sets the square onto the probe, so that it follows when a test moves the node.
        probe->Squares.back()->Node().SetLocalPosition(Vector3::Zero);
        // Registered last, when the renderer list is filled.
        VisibilityChecker::Register(*probe);
        return probe;
    }

    // Whole fixed steps of 0.02 s, each with a drawing after it.
    void Run(float seconds) {
        // Rounded, since a quotient such as 0.1 / 0.02 may fall just below a whole number in
        // floats, and a plain cast would then drop a step.
        for (int steps = static_cast<int>(std::lround(seconds / Time::FixedDelta)); steps > 0; --steps)
            TheWorld.Step(Time::FixedDelta);
    }

    static constexpr Vector3 InView{50, 50, 0};
    static constexpr Vector3 OutOfView{150, 50, 0};

    Ref<VisibilityChecker> Checker = Place<VisibilityChecker>();
    LogCapture Log;
};

TEST_F(VisibilityCheckerTest, WithoutACheckerEverythingIsInsideAndNothingIsTracked) {
    // Gone before the item registers, so there is no checker to take it and its index stays at -1.
    Checker->Node().DestroyNow();
    const Ref<Probe> probe = Item(InView);
    EXPECT_EQ(probe->Index(), -1);
    EXPECT_TRUE(VisibilityChecker::Contains(Vector3(1e6f, 0, 0)));
    EXPECT_FALSE(VisibilityChecker::IsVisible(*probe));
}

TEST_F(VisibilityCheckerTest, ContainsTestsTheCameraFrustum) {
    EXPECT_TRUE(VisibilityChecker::Contains(InView));
    EXPECT_FALSE(VisibilityChecker::Contains(OutOfView));
}

TEST_F(VisibilityCheckerTest, AnItemNeverSeenGoesAfterFifteenSecondsUnlessForceAllowed) {
    const Ref<Probe> unseen = Item(OutOfView);
    const Ref<Probe> allowed = Item(OutOfView);
    const Ref<Probe> exempt = Item(OutOfView);
    VisibilityChecker::AllowOffScreen(*allowed, true);
    exempt->ForceAllow = true;
    // 745 steps end just before the 15 seconds, and the 10 below carry the time past them.
    Run(14.9f);
    EXPECT_EQ(unseen->SentOff, 0);
    EXPECT_EQ(unseen->Reason, VisibilityPassReason::WasNotOnScreen);
    Run(0.2f);
    EXPECT_EQ(unseen->SentOff, 1);
    EXPECT_EQ(allowed->SentOff, 1); // Being allowed off screen does not lift the rule.
    EXPECT_EQ(exempt->SentOff, 0);
}

TEST_F(VisibilityCheckerTest, AnItemThatLeavesEarlyGoesWhenItsGraceEnds) {
    const Ref<Probe> probe = Item(InView);
    Run(0.1f);
    EXPECT_EQ(probe->Reason, VisibilityPassReason::Visible);
    EXPECT_TRUE(VisibilityChecker::IsVisible(*probe));
    // The grace counts from the item's coming, not from its leaving: it goes out of view at 0.6 s,
    // is still spared at 0.9 s and is gone by 1.2 s. An item that leaves after 3 s has used it up.
    Run(0.5f);
    probe->Node().SetPosition(OutOfView);
    Run(0.3f);
    EXPECT_EQ(probe->SentOff, 0);
    EXPECT_EQ(probe->Reason, VisibilityPassReason::Delay);
    Run(0.3f);
    EXPECT_EQ(probe->SentOff, 1);
}

TEST_F(VisibilityCheckerTest, AnItemThatLeavesLateGoesAtOnce) {
    const Ref<Probe> probe = Item(InView);
    Run(3);
    probe->Node().SetPosition(OutOfView);
    Run(0.02f); // This step's drawing sees it gone,
    EXPECT_EQ(probe->SentOff, 0);
    Run(0.02f); // and the next step sends it off.
    EXPECT_EQ(probe->SentOff, 1);
}

TEST_F(VisibilityCheckerTest, WithoutGraceAnItemGoesAtItsFirstStepUnseen) {
    Checker->DefaultDelay = 0;
    const Ref<Probe> probe = Item(InView);
    Run(0.1f);
    probe->Squares[0]->SetEnabled(false); // A disabled renderer is never seen.
    // One step is enough, where a moved item needs two: the disabled renderer counts as unseen
    // without waiting for a drawing.
    Run(0.02f);
    EXPECT_EQ(probe->SentOff, 1);
}

TEST_F(VisibilityCheckerTest, OutsideTheBoundsAnUnseenItemGoesAtOnce) {
    const Ref<Probe> probe = Item(Vector3(500, 50, 0));
    // The 15 seconds otherwise given to an item never seen do not apply here.
    Run(0.02f);
    EXPECT_EQ(probe->SentOff, 1);
}

TEST_F(VisibilityCheckerTest, AllowingOffScreenAgainSendsOffOnlyWhatWasSeen) {
    const Ref<Probe> seen = Item(InView);
    const Ref<Probe> never = Item(OutOfView);
    VisibilityChecker::AllowOffScreen(*seen, true);
    VisibilityChecker::AllowOffScreen(*never, true);
    Run(0.1f);
    seen->Node().SetPosition(OutOfView);
    Run(2);
    EXPECT_EQ(seen->SentOff, 0);
    EXPECT_EQ(seen->Reason, VisibilityPassReason::Allow);
    // Taking the permission back acts within the call itself, as no step follows before the
    // checks. The item never seen is left alone.
    VisibilityChecker::AllowOffScreen(*seen, false);
    VisibilityChecker::AllowOffScreen(*never, false);
    EXPECT_EQ(seen->SentOff, 1);
    EXPECT_EQ(never->SentOff, 0);
}

// Renderers tell what the last drawing saw, so a second step in one frame must not take a new bullet for gone.
TEST_F(VisibilityCheckerTest, AForcedItemIsVisibleUntilAFrameHasBeenDrawn) {
    const Ref<Probe> bullet = Item(InView);
    VisibilityChecker::ForceOnScreen(*bullet);
    // Called directly to run two passes with no drawing between them, which a step would add.
    VisibilityChecker::OnFixedUpdate(Time::FixedDelta);
    VisibilityChecker::OnFixedUpdate(Time::FixedDelta);
    EXPECT_EQ(bullet->SentOff, 0);
    EXPECT_TRUE(VisibilityChecker::IsVisible(*bullet));

    bullet->Node().SetPosition(OutOfView);
    Run(0.02f);
    EXPECT_EQ(bullet->SentOff, 0); // The step came before the first drawing.
    Run(0.02f);
    EXPECT_EQ(bullet->SentOff, 1); // No grace period after being forced.
}

TEST_F(VisibilityCheckerTest, ItemsMayLeaveDuringThePass) {
    const Ref<Probe> first = Item(Vector3(500, 0, 0));
    const Ref<Probe> second = Item(Vector3(500, 0, 0));
    const Ref<Probe> third = Item(Vector3(500, 0, 0));
    // The last to register is checked first. Its callback takes the other two out while the pass
    // is still running, so their OffScreen is not called and the throwing callback of the second
    // does not run.
    third->OnOffScreen = [&] {
        VisibilityChecker::Unregister(*third);
        VisibilityChecker::Unregister(*second);
        VisibilityChecker::Unregister(*first);
    };
    second->OnOffScreen = [] { throw StateError("jammed"); };
    Run(0.02f);
    EXPECT_EQ(third->SentOff, 1);
    EXPECT_EQ(second->SentOff + first->SentOff, 0);
    EXPECT_EQ(Log.Count("jammed"), 0);

    const Ref<Probe> fourth = Item(Vector3(500, 0, 0));
    fourth->OnOffScreen = [] { throw StateError("jammed"); };
    const Ref<Probe> fifth = Item(Vector3(500, 0, 0));
    // The exception is logged once instead of leaving the step, and the other item is still sent
    // off in the same one.
    Run(0.02f);
    EXPECT_EQ(Log.Count("jammed"), 1);
    EXPECT_EQ(fifth->SentOff, 1);
}

// At each check the renderer seen is the first of the item's list that a drawing saw, also after the list has changed.
TEST_F(VisibilityCheckerTest, TheRendererSeenIsTheFirstInViewOfTheListAsItStandsAtEachCheck) {
    const Ref<Probe> probe = Item(InView);
    const Ref<Renderer> near = probe->Squares.front();
    const Ref<Renderer> far = Square(Vector3::Zero, 10, Color::White, &probe->Node());
    // The offset of 100 to the side puts the square at OutOfView while the probe stays in view.
    far->Node().SetLocalPosition(OutOfView - InView);
    probe->Squares.insert(probe->Squares.begin(), far);
    Run(0.1f);
    EXPECT_EQ(probe->VisibleItem(), near);

    far->Node().SetLocalPosition(Vector3::Zero);
    // Two steps: the first draws the square in its new place, the second checks by that drawing.
    Run(0.04f);
    EXPECT_EQ(probe->VisibleItem(), far) << "the first in view wins";

    const Ref<Renderer> other = Square(Vector3::Zero, 10, Color::White, &probe->Node());
    other->Node().SetLocalPosition(Vector3::Zero);
    // The two old squares are still in view but no longer listed, so they must not be picked.
    probe->Squares = {other};
    Run(0.04f);
    EXPECT_EQ(probe->VisibleItem(), other) << "the list as it stands, not as the last check found it";

    // The default item, on a ship of two pictures.
    const Ref<SceneObject> ship = SceneObject::Create("Ship");
    const Ref<Renderer> hidden = Square(Vector3::Zero, 4, Color::White, ship);
    hidden->Node().SetLocalPosition(OutOfView);
    const Ref<Renderer> shown = Square(Vector3::Zero, 4, Color::White, ship);
    shown->Node().SetLocalPosition(InView);
    const Ref<DefaultVisibilityChecker> item = ship->AddComponent<DefaultVisibilityChecker>();
    // The picture out of view was added to the ship first, so the item has to pass over it here
    // and take it once it moves into view.
    Run(0.04f);
    EXPECT_EQ(item->VisibleItem(), shown);
    hidden->Node().SetLocalPosition(InView);
    Run(0.04f);
    EXPECT_EQ(item->VisibleItem(), hidden);
    EXPECT_EQ(probe->SentOff, 0);
    EXPECT_GE(item->Index(), 0);
}

TEST_F(VisibilityCheckerTest, TheDefaultItemTracksItsRenderersAndGoesBackToItsPool) {
    const Ref<SceneObject> ship = SceneObject::Create("Ship");
    ship->SetActive(false);
    Square(Vector3::Zero, 4, Color::White, ship);
    Square(Vector3::Zero, 4, Color::White, ship)->Node().AddComponent<ExcludeFromVisibilityChecker>();
    const Ref<DefaultVisibilityChecker> item = ship->AddComponent<DefaultVisibilityChecker>();
    ship->SetActive(true);
    // Two renderers hang under the ship; the one marked with ExcludeFromVisibilityChecker is left
    // out.
    EXPECT_EQ(item->Renderers().size(), 1);
    EXPECT_GE(item->Index(), 0);
    ship->SetActive(false);
    EXPECT_EQ(item->Index(), -1);

    const Ref<SceneObject> empty = SceneObject::Create("Empty");
    empty->AddComponent<DefaultVisibilityChecker>();
    // Reported as the component is added, with no step in between.
    EXPECT_EQ(Log.Count("DefaultVisibilityChecker used on Empty which haven't any renderer"), 1);
}

} // namespace
} // namespace corvane
