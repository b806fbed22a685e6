/*
 * Covers two widgets that follow a rule's state. The countdown runs in a full client, where moving
 * the clock takes the rule through its states and the button and text must follow. The badge runs
 * in a bare scene, where the tests call OnActivate and OnDeactivate themselves and let time pass
 * to see when its two pictures swap.
 */
#include "game/presentation/kit/widgets/rules/rule_elements.h"

#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/model/mechanics/rules/i_rule_manager.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "support/client/client_driver.h"
#include "support/driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The gallery's countdown follows DailyBonusHours, which is active from 01:00 to 22:00 and gives notice from 00:30.
class RuleTimer : public testing::Test {
protected:
    RuleTimer() {
        client.ChecksMirror = false; // The clock jumps, which a fresh login would not see.
        client.Options.Settings["Debug.Gallery"] = "true";
        client.Boot();
        client.Tap("WidgetsTab");
        client.Run(0.3f);
    }

    // To a time of the day on which the client starts, Wednesday 6 March 2030, or of a later one.
    void MoveTo(int day, int hour, int minute = 0) {
        client.Clock.Set(DateTime(2030, 3, day, hour, minute, 0, DateTimeKind::Utc));
        // The second that passes lets the widgets notice the new time; it also counts against the
        // time left.
        client.Run(1);
    }

    Ref<ButtonController> Claim() const { return client.Get<ButtonController>("DailyHours/Claim"); }
    std::string Left() const { return client.Get<Label>("DailyHours/Left")->Text(); }

    ClientDriver client;
};

TEST_F(RuleTimer, AnActiveRuleCountsDownAndCallsToActionAndTheOtherStatesDisableTheButton) {
    EXPECT_EQ(Claim()->GetState(), ButtonState::CallToAction);
    EXPECT_TRUE(Claim()->ClickEnabled);
    const std::string first = Left();
    // A check of the beginning only, since the minutes depend on the moment the client started.
    EXPECT_EQ(first.rfind("Ends in 9h ", 0), 0u) << first;
    // 61 seconds cross a minute boundary wherever they begin, so the minutes shown must change.
    client.Run(61);
    EXPECT_NE(Left(), first) << "it ticks";

    // At 22:00 sharp the rule is already over.
    MoveTo(6, 22);
    EXPECT_EQ(Claim()->GetState(), ButtonState::Disabled) << "Inactive";
    EXPECT_FALSE(Claim()->ClickEnabled);
    MoveTo(7, 0, 30);
    // Makes sure that the rule really gives notice at this time; otherwise the button checks below
    // would only repeat the inactive case.
    EXPECT_EQ(AppController::Rule()
                  ->Rule(ConfigId<RuleConfig>(client.Get<UiRuleTimer>("DailyHours")->RuleConfig().Id()))
                  ->State(),
              RuleState::Notify);
    EXPECT_EQ(Claim()->GetState(), ButtonState::Disabled) << "Notify counts as inactive";
    EXPECT_FALSE(Claim()->ClickEnabled);

    MoveTo(7, 1);
    EXPECT_EQ(Claim()->GetState(), ButtonState::CallToAction);
    EXPECT_TRUE(Claim()->ClickEnabled);
    // 21 hours lie between 01:00 and 22:00, and MoveTo has used a second of them: 20:59:59 shows
    // as 20h 59m.
    EXPECT_EQ(Left(), "Ends in 20h 59m");
    client.Run(60);
    EXPECT_EQ(Left(), "Ends in 20h 58m") << "the countdown started again";
}

TEST_F(RuleTimer, AnEmptyLinkTurnsAnActiveCountdownOff) {
    const Ref<UiRuleTimer> timer = client.Get<UiRuleTimer>("DailyHours");
    ASSERT_TRUE(timer->IsActive());
    timer->SetRuleConfig({});
    EXPECT_FALSE(timer->IsActive());
    EXPECT_EQ(Claim()->GetState(), ButtonState::Disabled);
    const std::string stopped = Left();
    // Long enough to change the minutes if the countdown were still running.
    client.Run(61);
    EXPECT_EQ(Left(), stopped) << "no more ticks";
}

// A badge that pops in and then idles in a loop, with or without a clip of its own to leave.
const TestContent::Sources Badges = {
    {"a/badge_pop.yaml",
     "type: AnimationClip\nWrap: Once\nTracks:\n  - {Field: Scale, Path: On, Keys: [[0, 0.5], [0.3, 1]]}\n"},
    {"a/badge_idle.yaml",
     "type: AnimationClip\nWrap: Loop\nTracks:\n  - {Field: Scale, Path: On, Keys: [[0, 1], [0.5, 1.1], [1, 1]]}\n"},
    {"a/badge_leave.yaml",
     "type: AnimationClip\nWrap: Once\nTracks:\n  - {Field: Scale, Path: On, Keys: [[0, 1], [0.4, 0]]}\n"},
    {"a/badges.yaml", R"(
children:
  Plain:
    AnimationPlayer: {Clips: [badge_pop, badge_idle], PlayAutomatically: false}
    UIRuleAnimation: {Active: [On], Inactive: [Off], Activate: badge_pop, Idle: badge_idle, Animation: .}
    children: {On: {}, Off: {}}
  Leaving:
    AnimationPlayer: {Clips: [badge_pop, badge_idle, badge_leave], PlayAutomatically: false}
    UIRuleAnimation: {Active: [On], Inactive: [Off], Activate: badge_pop, Idle: badge_idle, Deactivate: badge_leave, Animation: .}
    children: {On: {}, Off: {}}
)"}};

// No client and no rule manager here, so nothing but the tests' own calls changes a badge.
class RuleAnimation : public testing::Test {
protected:
    RuleAnimation() {
        driver.Compile(Badges);
        driver.Spawn("badges");
        driver.Step();
    }

    // Also checks on each call that exactly one of the two pictures is visible, so a half-finished
    // swap fails whichever answer the test expects.
    bool Shows(std::string_view badge) const {
        const bool on = driver.Find(std::string(badge) + "/On")->IsActive();
        EXPECT_NE(on, driver.Find(std::string(badge) + "/Off")->IsActive());
        return on;
    }

    Driver driver;
};

TEST_F(RuleAnimation, StartsInactiveAndWithoutALeavingClipSwapsBackAtOnce) {
    const Ref<UIRuleAnimation> badge = driver.Get<UIRuleAnimation>("Plain");
    EXPECT_FALSE(Shows("Plain")) << "no rule manager knows the rule";
    badge->OnActivate();
    EXPECT_TRUE(Shows("Plain"));
    // The pop takes 0.3 seconds and one idle round 1 second, so a clip still playing after 2
    // seconds must be looping.
    driver.Run(2);
    EXPECT_TRUE(driver.Get<AnimationPlayer>("Plain")->IsPlaying()) << "the idle clip loops";

    // Without a clip for leaving there is nothing to wait for, and one frame is enough for the
    // swap.
    badge->OnDeactivate();
    driver.Step();
    EXPECT_FALSE(Shows("Plain"));
    EXPECT_FALSE(driver.Get<AnimationPlayer>("Plain")->IsPlaying());
}

TEST_F(RuleAnimation, ALeavingClipSwapsWhenItEndsUnlessTheRuleComesBackFirst) {
    const Ref<UIRuleAnimation> badge = driver.Get<UIRuleAnimation>("Leaving");
    badge->OnActivate();
    // Lets the pop finish, so that the badge leaves from its idle loop.
    driver.Run(1);
    badge->OnDeactivate();
    // Half of the leaving clip's 0.4 seconds; the swap must wait for the rest.
    driver.Run(0.2f);
    EXPECT_TRUE(Shows("Leaving")) << "while it leaves";
    driver.Run(0.6f);
    EXPECT_FALSE(Shows("Leaving"));

    badge->OnActivate();
    driver.Run(1);
    badge->OnDeactivate();
    driver.Run(0.2f);
    badge->OnDeactivate(); // A second notice of the same state.
    driver.Run(0.1f);
    // Only 0.3 seconds after the first notice, so the leaving clip has not ended and no swap has
    // happened yet.
    badge->OnActivate();
    // Passes the moments at which both notices would have swapped the pictures, so a leftover swap
    // would show up here.
    driver.Run(1);
    EXPECT_TRUE(Shows("Leaving")) << "the pending swaps were called off";
}

} // namespace
} // namespace corvane
