/*
 * Checks effects that keep a count: one that hits wear down, one that builds up while a ship
 * stands still, and a proxy that gives a trigger more firings. Tests add the config, move time
 * with Run and Steps, and compare the count, the reported changes and the number of granted
 * bonuses. Times are chosen a little before or after a limit, so that the rounding of a step does
 * not decide the result. Reported counts are gathered by listeners added after the effect has
 * started, so the starting value is not among them.
 */
#include "game/model/battle/effects/triggers/count_effects.h"

#include "game/model/battle/effects/triggers/damage_triggers.h"
#include "trigger_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class CountEffectsTest : public TriggerFixture {
protected:
    // Builds a counter with one start bonus, so Granted shows whether the counter still holds what
    // it gave. A delay of 0 switches the decay off, and a minimum time of 0 accepts hits without
    // spacing.
    Ptr<HitTimeCounterEffectConfig> Counter(int32_t start, int32_t delay, float minDamageTime) {
        const Ptr<HitTimeCounterEffectConfig> config = Record<HitTimeCounterEffectConfig>();
        config->StartCount = start;
        config->DecrementDelay = delay;
        config->MinDamageTime = minDamageTime;
        config->StartBonuses = std::vector<BonusConfigLink>{Reward()};
        return config;
    }
};

// The spacing also applies from the start, so a hit at 0 s is refused. Hits are accepted at 0.5,
// 1.0 and 1.5 s, which gives the reports 2, 1 and 0. The one at 0.7 s is refused and does not
// restart the spacing.
TEST_F(CountEffectsTest, HitsSpacedByMinDamageTimeCountDownAndEndTheCounter) {
    const Holders ship = SpawnShip();
    const Ptr<IEffect> effect = ship.Effects->Add(Counter(3, 0, 0.5f), SlotKind::None, true);
    auto* counter = As<HitTimeCounterEffect>(effect);
    std::vector<int> reported;
    const Object listening;
    counter->CountChangeEvent.Add(&listening, [&](int count) { reported.push_back(count); });
    EXPECT_EQ(counter->Count(), 3);
    EXPECT_EQ(Granted(ship), 1u) << "its start bonuses";
    Hit(ship, 1);
    EXPECT_EQ(counter->Count(), 3) << "within the first half second";
    Run(0.5f);
    Hit(ship, 1);
    Run(0.2f);
    Hit(ship, 1);
    EXPECT_EQ(counter->Count(), 2) << "0.2 s after an accepted hit";
    Run(0.3f);
    // By now 0.5 s have passed since the accepted hit, so the pause alone keeps this hit from
    // counting. The fake hit right after the resume is accepted at the same moment.
    ship.Effects->Pause({effect});
    Hit(ship, 1);
    EXPECT_EQ(counter->Count(), 2) << "paused";
    ship.Effects->Resume({effect});
    ship.Object.Body->ApplyFakeDamage({DamageType::Base, 1}, {50, 50}, nullptr);
    Run(0.5f);
    Hit(ship, 1);
    EXPECT_EQ(counter->Count(), 0) << "a fake hit counts without OnlyWithDamage";
    EXPECT_EQ(reported, (std::vector<int>{2, 1, 0}));
    // At 0 the counter is inactive at once, but the holder takes it out only on the next step, and
    // the start bonuses go then.
    EXPECT_FALSE(counter->Active());
    Steps(1);
    EXPECT_FALSE(ship.Effects->HasEffect(effect->Config()));
    EXPECT_EQ(Granted(ship), 0u) << "its start bonuses go with it";
}

TEST_F(CountEffectsTest, WithoutHitsTheCountDecaysEachDelayAndAResetRestoresIt) {
    const Holders ship = SpawnShip();
    const Ptr<HitTimeCounterEffectConfig> config = Counter(3, 5, 0);
    config->OnlyWithDamage = true;
    const Ptr<IEffect> effect = ship.Effects->Add(config, SlotKind::None, true);
    auto* counter = As<HitTimeCounterEffect>(effect);
    EXPECT_TRUE(counter->ShowProgress());
    EXPECT_FLOAT_EQ(counter->Limit(), 5);
    Run(4);
    // 4 s of the 5 s delay give 0.8. The tolerance allows for time advancing in whole steps.
    EXPECT_NEAR(counter->Progress(), 0.8f, 0.01f);
    Hit(ship, 1);
    EXPECT_EQ(counter->Count(), 2);
    // 8.5 s have passed since the start but only 4.5 s since the hit, so nothing decays yet. The
    // next 0.6 s pass the 5 s mark and take one off.
    Run(4.5f);
    EXPECT_EQ(counter->Count(), 2) << "the hit restarted the delay";
    Run(0.6f);
    EXPECT_EQ(counter->Count(), 1);
    ship.Object.Body->ApplyFakeDamage({DamageType::Base, 1}, {50, 50}, nullptr);
    EXPECT_EQ(counter->Count(), 1) << "OnlyWithDamage leaves fake hits out";
    counter->Reset();
    EXPECT_EQ(counter->Count(), 3);
    EXPECT_FLOAT_EQ(counter->Progress(), 0);

    // A start count of 0 is over at once, and its bonuses go when it is removed.
    const Holders other = SpawnShip();
    other.Effects->Add(Counter(0, 0, 0), SlotKind::None, true);
    EXPECT_EQ(Granted(other), 1u);
    Steps(1);
    EXPECT_EQ(Granted(other), 0u);
}

TEST_F(CountEffectsTest, StandingStillStacksPeriodicBonusesUntilTheTriggerReplacesThem) {
    const Holders ship = SpawnShip();
    const Ptr<TimeStackEffectConfig> config = Record<TimeStackEffectConfig>();
    config->Period = 2;
    config->TriggerCount = 3;
    config->StayBonuses = std::vector<BonusConfigLink>{Reward()};
    config->PeriodicBonuses = std::vector<BonusConfigLink>{Reward()};
    config->TriggerBonuses = std::vector<BonusConfigLink>{Reward(), Reward()};
    const Ptr<IEffect> effect = ship.Effects->Add(config, SlotKind::None, false);
    auto* stack = As<TimeStackEffect>(effect);
    std::vector<int> reported;
    const Object listening;
    stack->CountChangeEvent.Add(&listening, [&](int count) { reported.push_back(count); });

    // Stay 1; then 1, 2 periodic; then the trigger's 2 in their place; then periodic beside them.
    // Looked at halfway through each period.
    std::vector<size_t> granted;
    // The first second shifts the looks to 1, 3, 5 s and so on, while the periods end at 2, 4, 6
    // s, so a look never falls on a change.
    Run(1);
    for (int i = 0; i < 7; ++i) {
        if (i > 0)
            Run(2);
        granted.push_back(Granted(ship));
    }
    // At 6 s the trigger's pair replaces two periodic bonuses, leaving 1 + 2 = 3. Two more
    // periodic ones bring 5, and at 12 s the next firing replaces both these and the former pair,
    // which gives 3 again.
    EXPECT_EQ(granted, (std::vector<size_t>{1, 2, 3, 3, 4, 5, 3}));
    EXPECT_EQ(reported, (std::vector<int>{1, 2, 0, 1, 2, 0}));
    const Ref<Ship> body = ship.Object.Node->GetComponent<Ship>();
    // A shift of 0.001 is enough to count as moving, so there is no tolerance for small drift. Of
    // the 3 bonuses only the trigger's 2 remain.
    body->SetPosition(body->Position() + Vector3(0.001f, 0, 0));
    Steps(1);
    EXPECT_EQ(Granted(ship), 2u) << "any move takes the stay bonuses; the trigger's stay";
    EXPECT_EQ(stack->Count(), 0);
    ship.Effects->Remove(effect);
    EXPECT_EQ(Granted(ship), 0u) << "the end takes everything it added";
}

TEST_F(CountEffectsTest, AStackOfOneFiresTheTriggerEveryPeriodWithoutACount) {
    const Holders ship = SpawnShip();
    const Ptr<TimeStackEffectConfig> config = Record<TimeStackEffectConfig>();
    config->Period = 1;
    config->TriggerCount = 1;
    config->TriggerEffects = std::vector<EffectConfigLink>{Record<ProbeEffectConfig>()};
    const Ptr<IEffect> effect = ship.Effects->Add(config, SlotKind::None, false);
    int reports = 0;
    const Object listening;
    As<TimeStackEffect>(effect)->CountChangeEvent.Add(&listening, [&](int) { ++reports; });
    // Three periods end within 3.05 s, and each fires the trigger. Since the former grant is taken
    // back each time, one is left instead of three.
    Run(3.05f);
    EXPECT_EQ(Granted(ship), 1u) << "each firing replaces the last";
    EXPECT_EQ(reports, 0);

    // The same config stays idle on an object spawned with nullopt: two periods pass without
    // count, progress or grants.
    const Holders plain = SpawnShip(std::nullopt);
    const Ptr<IEffect> idle = plain.Effects->Add(config, SlotKind::None, false);
    Run(2);
    EXPECT_EQ(As<TimeStackEffect>(idle)->Count(), 0);
    EXPECT_FLOAT_EQ(As<TimeStackEffect>(idle)->Progress(), 0);
    EXPECT_EQ(Granted(plain), 0u);
}

// The first proxy finds no trigger and adds one with its maximum of 3. The other two find it and
// add their stack of 2 each, so 3 + 2 + 2 = 7. A maximum of -1 stays as it is, since adding to it
// would turn it into a limit.
TEST_F(CountEffectsTest, AProxyGivesItsTriggerOrMoreFiringsToALimitedOne) {
    struct Case {
        int32_t DieAfterApplyMax;
        int32_t After;
    };
    for (const Case& c : {Case{3, 7}, Case{-1, -1}}) {
        const Holders ship = SpawnShip();
        const Ptr<HitTriggerEffectConfig> trigger = Trigger<HitTriggerEffectConfig>();
        trigger->DieAfterApplyMax = c.DieAfterApplyMax;
        const Ptr<configs::StackDieAfterApplyProxyEffectConfig> proxy =
            Record<configs::StackDieAfterApplyProxyEffectConfig>(EffectType::Instant);
        // The proxy refers to the trigger by config id, so the trigger's record has to exist
        // before the link is made.
        proxy->Effect = EffectConfigLinkSafe(ConfigId<EffectConfig>(trigger->ConfigId()));
        proxy->Stack = 2;
        for (int i = 0; i < 3; ++i)
            ship.Effects->Add(proxy, SlotKind::None, true);
        const auto triggers = ship.Effects->GetEffects<HitTriggerEffect>();
        ASSERT_EQ(triggers.size(), 1u) << c.DieAfterApplyMax;
        EXPECT_EQ(triggers[0]->DieAfterApplyMax(), c.After);
        Steps(1);
        EXPECT_EQ(ship.Effects->GetEffects<configs::StackDieAfterApplyProxyEffect>().size(), 0u);
    }
    // A linked config that is no trigger does nothing.
    const Holders ship = SpawnShip();
    const Ptr<configs::StackDieAfterApplyProxyEffectConfig> proxy =
        Record<configs::StackDieAfterApplyProxyEffectConfig>(EffectType::Instant);
    proxy->Effect = EffectConfigLinkSafe(ConfigId<EffectConfig>(Record<ProbeEffectConfig>()->ConfigId()));
    ship.Effects->Add(proxy, SlotKind::None, true);
    EXPECT_EQ(ship.Effects->GetEffects<ProbeEffect>().size(), 0u);
}

} // namespace
} // namespace corvane
