// Which effects the loop visits on its fixed steps: only those with work there.

#include "effects_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using StepListingTest = EffectsFixture;

// The cast gives null for an effect that does not implement ILoopListener at all, so such an
// effect counts as unlisted, just like a listener whose token is not subscribed.
bool Listed(const Ptr<IEffect>& effect) {
    const auto* listener = dynamic_cast<const ILoopListener*>(effect.Get());
    return listener && listener->LoopToken.Subscribed;
}

TEST_F(StepListingTest, OnlyAnEffectWithStepWorkIsInTheLoop) {
    const Holders object = SpawnHolders();
    const auto add = [&](const Ptr<EffectConfig>& config, bool autoRemove = false) {
        return object.Effects->Add(config, SlotKind::None, autoRemove);
    };
    // Of the effects added here this is the one given a stat value, so the total of exactly 10 at
    // the end can come from it alone.
    const Ptr<ParamValuesEffectConfig> bonus = Record<ParamValuesEffectConfig>();
    bonus->Add.Hitpoints = 10;
    struct Case {
        const char* Name;
        Ptr<IEffect> Effect;
        bool Listed;
    };
    // The braced list is built in full before the first check, so all seven effects sit in the
    // same holder while each is tested. No step is run in this test: being listed is settled by
    // adding the effect, not by a first visit of the loop. The three probe auras marked true
    // differ from the unlisted one only by a limit or by autoRemove.
    for (const Case& c : {
             Case{"a stat bonus", add(bonus), false},
             Case{"an aura", add(Record<ProbeAuraConfig>()), false},
             Case{"an idle trigger", add(Record<ProbeTriggerConfig>()), false},
             Case{"a kind with a step of its own", add(Record<ProbeEffectConfig>()), true},
             Case{"a time-limited aura", add(Record<ProbeAuraConfig>(EffectType::TimeLimited, 1)), true},
             Case{"a distance-limited aura", add(Record<ProbeAuraConfig>(EffectType::DistanceLimited, 1)), true},
             Case{"an aura that removes itself", add(Record<ProbeAuraConfig>(), true), true},
         })
        EXPECT_EQ(Listed(c.Effect), c.Listed) << c.Name;
    EXPECT_FLOAT_EQ(object.Effects->AdditionalShipValues().Hitpoints, 10) << "unlisted, the bonus still counts";
}

TEST_F(StepListingTest, PausingRemovingAndAddingAgainKeepTheLoopRight) {
    const Holders object = SpawnHolders();
    const Ptr<ProbeEffectConfig> stepping = Record<ProbeEffectConfig>();
    const Ptr<ProbeAuraConfig> still = Record<ProbeAuraConfig>();
    const Ptr<IEffect> probe = object.Effects->Add(stepping, SlotKind::None, false);
    const Ptr<IEffect> aura = object.Effects->Add(still, SlotKind::None, false);
    // This refers into the effect object itself, so the count read after Remove needs that object
    // alive; probe stays in scope for the whole test.
    auto& steps = dynamic_cast<ProbeEffect&>(*probe).Steps;

    object.Effects->Pause({probe, aura});
    EXPECT_FALSE(Listed(probe));
    EXPECT_FALSE(Listed(aura));
    Steps(3);
    EXPECT_EQ(steps, 0);
    // The count is still 0 here, so the 3 expected below comes from the steps after resuming.
    // Steps missed during the pause are not made up, or it would be 6.
    object.Effects->Resume({probe, aura});
    EXPECT_TRUE(Listed(probe));
    EXPECT_FALSE(Listed(aura)) << "resuming lists only what has work";
    Steps(3);
    EXPECT_EQ(steps, 3);

    object.Effects->Remove(probe);
    object.Effects->Remove(aura);
    EXPECT_FALSE(Listed(probe));
    EXPECT_FALSE(Listed(aura));
    Steps(2);
    EXPECT_EQ(steps, 3) << "a removed effect is not stepped";

    const Ptr<IEffect> again = object.Effects->Add(stepping, SlotKind::None, false);
    const Ptr<IEffect> auraAgain = object.Effects->Add(still, SlotKind::None, false);
    EXPECT_TRUE(Listed(again));
    EXPECT_FALSE(Listed(auraAgain));
    // A paused effect that is removed stays out; the next one made of its config is stepped.
    object.Effects->Pause({again});
    object.Effects->Remove(again);
    EXPECT_FALSE(Listed(again));
    // This is the third effect made from one config. It gets both steps while the removed one
    // stays at 0, which shows that neither the pause nor the count is kept in the shared config.
    const Ptr<IEffect> third = object.Effects->Add(stepping, SlotKind::None, false);
    Steps(2);
    EXPECT_EQ(dynamic_cast<ProbeEffect&>(*third).Steps, 2);
    EXPECT_EQ(dynamic_cast<ProbeEffect&>(*again).Steps, 0);
}

// A trigger is in the loop only while it cools down, and its cool-down still holds.
TEST_F(StepListingTest, ATriggerIsSteppedOnlyWhileItCoolsDown) {
    const Holders object = SpawnHolders();
    const Ptr<ProbeTriggerConfig> config = Record<ProbeTriggerConfig>();
    config->MinTime = 0.1f;
    const Ptr<IEffect> effect = object.Effects->Add(config, SlotKind::None, false);
    auto& trigger = dynamic_cast<ProbeTrigger&>(*effect);
    EXPECT_FALSE(Listed(effect));
    EXPECT_TRUE(trigger.Event());
    EXPECT_TRUE(Listed(effect));
    EXPECT_FALSE(trigger.Event()) << "cooling down";
    // The cool-down is 0.1, so after 0.06 it still holds and after 0.12 it is over. The refused
    // event in between must not restart it: counted from there only 0.06 would have passed, and
    // the effect would still be listed.
    Run(0.06f);
    EXPECT_FALSE(trigger.Event()) << "still cooling down";
    EXPECT_TRUE(Listed(effect));
    Run(0.06f);
    EXPECT_FALSE(Listed(effect)) << "cooled down, it waits for its event alone";
    EXPECT_TRUE(trigger.Event());

    // Paused while cooling down, it neither cools nor stays listed; resumed, it goes on from where it was.
    object.Effects->Pause({effect});
    EXPECT_FALSE(Listed(effect));
    // This is twice the cool-down, so a timer that ran on during the pause would be finished and
    // the event after resuming would be accepted. No time ran between the firing and the pause, so
    // the full 0.1 is left and the later 0.12 covers it.
    Run(0.2f);
    object.Effects->Resume({effect});
    EXPECT_TRUE(Listed(effect));
    EXPECT_FALSE(trigger.Event());
    Run(0.12f);
    EXPECT_TRUE(trigger.Event());

    const Ptr<ProbeTriggerConfig> instant = Record<ProbeTriggerConfig>();
    instant->MinTime = 0;
    // Both events are accepted with no time run between them.
    const Ptr<IEffect> eager = object.Effects->Add(instant, SlotKind::None, false);
    EXPECT_TRUE(dynamic_cast<ProbeTrigger&>(*eager).Event());
    EXPECT_FALSE(Listed(eager)) << "with no cool-down there is nothing to count";
    EXPECT_TRUE(dynamic_cast<ProbeTrigger&>(*eager).Event());
}

} // namespace
} // namespace corvane
