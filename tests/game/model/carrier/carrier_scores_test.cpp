/*
 * Runs two score displays of a carrier battle in simulated time: a label that hangs over a turret
 * until its clip ends, and a window that counts scores up while time runs down. The tests step the
 * battle fixture by hand and look at positions, texts and numbers between the steps. Where a
 * display depends on private fields, its object is kept inactive until they are filled in, and is
 * activated after that.
 */
#include "game/presentation/screens/battle/carrier/carrier_scores.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "game/ground/content/key_strings.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/camera/math_utils.h"
#include "game/model/battle/battle_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The string system is global state, so the fixture installs its own strings before a test and
// releases them afterwards; otherwise they would carry over into the next test. The expected texts
// show what these strings give: the key followed by its argument, as in "turret_score 34".
class CarrierScores : public BattleFixture {
protected:
    CarrierScores() { StringSystem::Strings = Make<KeyStrings>(); }
    ~CarrierScores() override { StringSystem::ReleaseInstance(); }

    // Rounding matters because the division is done in floats: a quotient such as 34.9999 would
    // lose a whole step if it were cut.
    void Seconds(float seconds) { Steps(static_cast<int>(std::lround(seconds / Time::FixedDelta))); }

    static Ref<Label> Text(const Ref<SceneObject>& parent) {
        return SceneObject::Create("text", parent)->AddComponent<Label>();
    }
};

TEST_F(CarrierScores, ATurretLabelStaysOverItsTurretAndLeavesWhenItsClipEnds) {
    const Ref<SceneObject> node = SceneObject::Create("turret scores");
    node->SetActive(false);
    const Ref<TurretScores> label = node->AddComponent<TurretScores>();
    const Ref<Label> count = Text(node);
    const Ref<AnimationPlayer> player = node->AddComponent<AnimationPlayer>();
    // With automatic play off, the playback seen below must come from PlayAnimation and not from
    // activating the object.
    player->PlayAutomatically = false;
    const auto clip = Make<AnimationClip>();
    clip->SetLength(0.5f);
    player->SetClip(clip);
    SetField(*label, "_count", count);
    SetField(*label, "_countFormat", std::string("turret_score"));
    SetField(*label, "_animation", player);
    SetField(*label, "_turretScoresOffsetZ", 1.0f);
    SetField(*label, "_turretFlyIconDelay", 0.2f);
    node->SetActive(true);

    label->SetTarget(Vector3(40, 60, 0));
    // The label is placed by SetTarget itself, before any step has run. The 1 is the offset set
    // above.
    EXPECT_EQ(node->Position(), MathUtils::ProjectToCamera(Vector3(40, 60, 0), 1));
    label->SetCount(34);
    EXPECT_EQ(count->Text(), "turret_score 34");
    label->PlayAnimation(34);
    Steps();
    EXPECT_TRUE(player->IsPlaying());
    // These 0.6 seconds outlast the clip's 0.5. The test still holds its reference, but a
    // reference to a destroyed object tests false.
    Seconds(0.6f);
    EXPECT_FALSE(node) << "gone once its clip has ended";
}

// On the interface's canvas, laid out as it is in a battle, the label stands where the battle's camera shows its
// turret, on the frame it appears and on every frame after it while the camera moves.
TEST_F(CarrierScores, ALabelOnTheInterfaceFollowsItsTurretAsTheCameraMoves) {
    const Ref<Canvas> canvas = SceneObject::Create("interface")->AddComponent<Canvas>();
    canvas->Node().AddComponent<RectTransform>();
    // The canvas gets a step to lay itself out before the label joins it, because the first check
    // below runs without another step in between.
    Steps();
    const Ref<SceneObject> node = SceneObject::Create("turret scores", Ref<SceneObject>(&canvas->Node()));
    // The check asks whether the point falls inside this rectangle, so the size sets how far the
    // label may be off.
    node->AddComponent<RectTransform>()->SetSizeDelta({40, 40});
    const Ref<TurretScores> label = node->AddComponent<TurretScores>();
    const Vector3 turret(40, 60, 0);
    // Gives an empty string on a hit and a description on a miss, so a failed comparison prints
    // the rectangle and the point. The camera is asked anew on each call, which keeps the check
    // valid after a move.
    const auto over = [&] {
        const Vector2 seen = Eye->WorldToScreenPoint(MathUtils::ProjectToCamera(turret, 0)).XY();
        const Rect shown = RectTransform::On(*node)->ScreenRect();
        return shown.Contains(seen) ? std::string() : shown.ToString() + " misses " + Args("{0}, {1}", seen.x, seen.y);
    };
    label->SetTarget(turret);
    EXPECT_EQ(over(), "") << "as it appears";
    Steps();
    EXPECT_EQ(over(), "") << "once the frame is drawn";
    // The shifts add up: along x the camera stands 10, then 35, then 15 from its start, so the
    // last one also tests a move backwards.
    for (const float x : {10.0f, 25.0f, -20.0f}) {
        Eye->Node().SetPosition(Eye->Node().Position() + Vector3(x, x / 2, 0));
        Steps();
        EXPECT_EQ(over(), "") << "the camera moved by " << x;
    }
}

TEST_F(CarrierScores, APlatformWindowCountsTheScoresUpAndTheTimeDown) {
    const Ref<SceneObject> node = SceneObject::Create("platform scores");
    node->SetActive(false);
    const Ref<PlatformScoresView> view = node->AddComponent<PlatformScoresView>();
    const Ref<Label> time = Text(node), scores = Text(node);
    SetField(*view, "_timeText", time);
    SetField(*view, "_scoresText", scores);
    SetField(*view, "_currencyFormat", std::string("platform_score"));
    // The count waits 0.2 seconds and then runs for 1.0, so it ends at 1.2. The checks below fall
    // at 0.7, halfway through, and at 1.3, just after the end.
    SetField(*view, "_animateDelay", 0.2f);
    SetField(*view, "_tweenTime", 1.0f);
    SetField(*view, "_closeDelay", 0.3f);
    node->SetActive(true);

    // The presenter is a temporary that is gone after this statement, so the counting that follows
    // has to run without it. The 40.7 seconds are cut to 40, not rounded to 41.
    PlatformScoresPresenter(TimeSpan::FromSeconds(40.7), 90).OnOpen(*view);
    EXPECT_EQ(view->Time(), 40) << "whole seconds";
    EXPECT_EQ(view->Scores(), 0);
    EXPECT_EQ(scores->Text(), "platform_score 0");
    Seconds(0.7f);
    // Midway only the bounds are checked, which leaves the exact curve of the count open.
    EXPECT_GT(view->Scores(), 0);
    EXPECT_LT(view->Scores(), 90);
    EXPECT_GT(view->Time(), 0);
    EXPECT_LT(view->Time(), 40);
    Seconds(0.6f);
    EXPECT_EQ(view->Scores(), 90);
    EXPECT_EQ(view->Time(), 0);
    EXPECT_EQ(scores->Text(), "platform_score 90");
}

} // namespace
} // namespace corvane
