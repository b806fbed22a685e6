/*
 * Drives the triggers that answer damage, hits, killing blows, hitpoint steps and hitpoint ranges
 * by hitting, healing and killing ships. The outcome is read through Granted, which goes up when a
 * trigger fires and down again when its grants are taken back. Grants from a hit or a heal are
 * mostly read at once, while the marks and the range are read after a step, since they settle
 * there. Several checks depend on the cool-down, so the time run between two hits matters.
 */
#include "game/model/battle/effects/triggers/damage_triggers.h"

#include "trigger_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class DamageTriggersTest : public TriggerFixture {};

TEST_F(DamageTriggersTest, DamageAddsUpThroughTheCoolDownAndWhatExceedsIsDropped) {
    const Holders ship = SpawnShip(ShipType::Enemy, {.Hitpoints = 1000});
    // The 0.5 is the cool-down in seconds. The threshold of 50 damage that the checks below count
    // on is not set in this test.
    const Ptr<DamageTriggerEffectConfig> config = Trigger<DamageTriggerEffectConfig>(0.5f);
    config->IgnoreReasons = std::vector<DamageReason>{DamageReason::Fake};
    const Ptr<IEffect> effect = ship.Effects->Add(config, SlotKind::None, false);
    auto* trigger = As<DamageTriggerEffect>(effect);

    Hit(ship, 60);
    EXPECT_EQ(Granted(ship), 1u) << "the start of the battle holds nothing back";
    EXPECT_EQ(trigger->CountedDamage(), 0) << "the 10 above 50 is dropped";
    // Three hits of 30 within 0.15 seconds bring the sum to 90. It passes 50 during the cool-down,
    // so it keeps growing and grants nothing.
    for (int i = 0; i < 3; ++i) {
        Hit(ship, 30);
        Run(0.05f);
    }
    EXPECT_EQ(Granted(ship), 1u) << "60 on the second hit, but cooling down";
    EXPECT_FLOAT_EQ(trigger->CountedDamage(), 90);
    Hit(ship, 50, DamageReason::Fake);
    // Ends the cool-down with 90 still counted. Time alone does not fire the trigger, it takes
    // another damage that counts.
    Run(0.5f);
    EXPECT_EQ(Granted(ship), 1u) << "an ignored reason re-runs no test, even above MinDamage";
    Hit(ship, 50, DamageReason::CheatRespawn);
    EXPECT_EQ(Granted(ship), 1u) << "a respawn cheat never counts";
    // The sum becomes 91, which is tested now and fires once. The 41 above the threshold are lost,
    // so the count starts again from 0.
    Hit(ship, 1);
    EXPECT_EQ(Granted(ship), 2u) << "the first counted damage after the cool-down";
    EXPECT_EQ(trigger->CountedDamage(), 0);
}

TEST_F(DamageTriggersTest, HitsCountUpToHitMaxAndOnlyWithDamageLeavesOutEmptyAndFakeHits) {
    struct Case {
        int32_t HitMax;
        bool OnlyWithDamage;
        // A damage of 5, one of 0, a fake hit, a special damage of 5.
        size_t Granted;
    };
    // Special damage is ignored by type, so at most three of the four hits count. A HitMax of 0
    // acts like 1 and fires on each of them. With 2 the second one fires and the third waits for a
    // partner. OnlyWithDamage leaves just the first hit.
    for (const Case& c : {Case{0, false, 3}, Case{1, false, 3}, Case{2, false, 1}, Case{1, true, 1}}) {
        const Holders ship = SpawnShip();
        const Ptr<HitTriggerEffectConfig> config = Trigger<HitTriggerEffectConfig>();
        config->HitMax = c.HitMax;
        config->OnlyWithDamage = c.OnlyWithDamage;
        config->IgnoreDamageTypes = std::vector<DamageType>{DamageType::Special};
        ship.Effects->Add(config, SlotKind::None, false);
        Hit(ship, 5);
        Hit(ship, 0);
        ship.Object.Body->ApplyFakeDamage({DamageType::Base, 5}, {50, 50}, nullptr);
        Hit(ship, 5, DamageReason::Damage, DamageType::Special);
        EXPECT_EQ(Granted(ship), c.Granted) << c.HitMax << " " << c.OnlyWithDamage;
    }
}

TEST_F(DamageTriggersTest, TheLastHitFiresOnlyOnACommonKillingBlowWhileActive) {
    struct Case {
        std::string Name;
        DamageReason Reason;
        bool Expired;
        bool Fires;
    };
    for (const Case& c : {Case{"damage", DamageReason::Damage, false, true},
                          Case{"effect damage", DamageReason::EffectDamage, false, true},
                          Case{"a timeout", DamageReason::Timeout, false, false},
                          Case{"an expired trigger", DamageReason::Damage, true, false}}) {
        const Holders ship = SpawnShip();
        const Ptr<LastHitTriggerEffectConfig> config = Trigger<LastHitTriggerEffectConfig>();
        // The limit of 0.1 seconds matters to the expired case only, which runs 0.2 seconds before
        // the first hit.
        config->Params = {EffectType::TimeLimited, 0.1f};
        ship.Effects->Add(config, SlotKind::None, false);
        if (c.Expired)
            Run(0.2f);
        // Leaves 1 of 100 hitpoints, so a heavy blow that does not kill is shown to grant nothing.
        Hit(ship, 99);
        EXPECT_EQ(Granted(ship), 0u) << c.Name << ": alive";
        size_t granted = 0;
        const Object listening;
        // Copies the count at the moment the death is announced. A grant that came only after the
        // announcement would leave 0 here and fail the check.
        ship.Object.Body->DeathEvent.Add(&listening, [&](Body&, DamageReason, bool) { granted = Granted(ship); });
        if (c.Reason == DamageReason::Timeout)
            ship.Object.Body->Kill(c.Reason);
        else
            Hit(ship, 1000, c.Reason);
        EXPECT_TRUE(ship.Object.Body->IsDead()) << c.Name;
        EXPECT_EQ(granted, c.Fires ? 1u : 0u) << c.Name << ": granted before the death goes out";
    }
}

TEST_F(DamageTriggersTest, HitpointStepsFireOncePerDamageAndRealignOnTheNextStep) {
    const Holders ship = SpawnShip(ShipType::Enemy, {.Hitpoints = 1000});
    // The steps are 100 hitpoints apart, counted down from the mark, which starts at 1000.
    const Ptr<HitpointsTriggerEffectConfig> config = Trigger<HitpointsTriggerEffectConfig>(0.5f);
    const Ptr<IEffect> effect = ship.Effects->Add(config, SlotKind::None, false);
    auto* trigger = As<HitpointsTriggerEffect>(effect);

    // Falling from 1000 to 650 crosses 900, 800 and 700. That fires once, and the mark moves to
    // 700, the last step passed.
    Hit(ship, 350);
    EXPECT_EQ(Granted(ship), 1u) << "three steps, one firing";
    EXPECT_FLOAT_EQ(trigger->DamageMark(), 700);
    Steps(1);
    EXPECT_FLOAT_EQ(trigger->DamageMark(), 700) << "1000 - 100 x 3";
    // Lands exactly on 600, which counts as reaching the step. The cool-down swallows the firing,
    // but the mark still moves on the next step.
    Hit(ship, 50);
    EXPECT_EQ(Granted(ship), 1u) << "cooling down";
    Steps(1);
    EXPECT_FLOAT_EQ(trigger->DamageMark(), 600) << "the crossing that did not fire is not carried over";
    ship.Object.Body->Heal(400, DamageReason::Heal);
    Steps(1);
    EXPECT_FLOAT_EQ(trigger->DamageMark(), 1000);
    Run(0.5f);
    // The heal took the mark back up to 1000, so reaching 900 counts a second time now that the
    // cool-down is over.
    Hit(ship, 100);
    EXPECT_EQ(Granted(ship), 2u) << "healing re-armed the steps above";
}

TEST_F(DamageTriggersTest, HealStepsCarryTheRestOverAndAZeroStepNeverFires) {
    // A negative offset makes the trigger count healing, here in steps of 200. An offset of 0
    // would be a step of no size and must not fire at all.
    for (const float offset : {-200.0f, 0.0f}) {
        const Holders ship = SpawnShip(ShipType::Enemy, {.Hitpoints = 1000});
        const Ptr<HitpointsTriggerEffectConfig> config = Trigger<HitpointsTriggerEffectConfig>();
        config->HitpointsOffset = offset;
        ship.Effects->Add(config, SlotKind::None, false);
        Hit(ship, 900);
        Steps(1);
        ship.Object.Body->Heal(150, DamageReason::Heal);
        EXPECT_EQ(Granted(ship), 0u) << offset;
        // The two heals make 300: one step of 200 fires and 100 is kept. The next heal of 100
        // fills the second step.
        ship.Object.Body->Heal(150, DamageReason::Heal);
        EXPECT_EQ(Granted(ship), offset < 0 ? 1u : 0u) << offset;
        ship.Object.Body->Heal(100, DamageReason::Heal);
        EXPECT_EQ(Granted(ship), offset < 0 ? 2u : 0u) << offset << ": 100 were kept";
    }
}

TEST_F(DamageTriggersTest, TheBandHoldsItsListsFromEnteringToLeaving) {
    struct Case {
        std::string Name;
        bool DamageOnly;
        float Max;
    };
    for (const Case& c :
         {Case{"each change", false, 100}, Case{"damage only", true, 100}, Case{"no maximum", false, 0}}) {
        const Holders ship = SpawnShip(ShipType::Enemy, {.Hitpoints = c.Max});
        if (c.Max == 0) {
            // With a maximum of 0 the share is 0 / 0, which is not a number. Comparisons with it
            // are false, so the ship counts as outside the range.
            SetField(*ship.Object.Body, "HitpointsMax", 0.0f);
            ship.Object.Body->SetHitpoints(0, DamageReason::Hidden);
        }
        const Ptr<HitpointsRangeTriggerEffectConfig> config = Record<HitpointsRangeTriggerEffectConfig>();
        config->DamageOnly = c.DamageOnly;
        config->InRangeBonuses = std::vector<BonusConfigLink>{Reward()};
        config->InRangeEffects = std::vector<EffectConfigLink>{Record<ProbeEffectConfig>()};
        const Ptr<IEffect> effect = ship.Effects->Add(config, SlotKind::None, false);
        if (c.Max == 0) {
            EXPECT_EQ(Granted(ship), 0u) << c.Name << ": a share of no number is outside";
            continue;
        }
        // One grant comes from the bonus list and one from the effect list, so being inside shows
        // as 2. The hitpoints go 100, 5, 15, 14.5 and 0.5, which means in, out, out and in again.
        Hit(ship, 95);
        Steps(1);
        EXPECT_EQ(Granted(ship), 2u) << c.Name << ": 5 percent is inside";
        ship.Object.Body->Heal(10, DamageReason::Heal);
        Steps(1);
        EXPECT_EQ(Granted(ship), c.DamageOnly ? 2u : 0u) << c.Name << ": 15 percent";
        // With DamageOnly the heal to 15 was not looked at, so the grants are still there. This
        // small hit makes the trigger look again, and at 14.5 it takes them back.
        Hit(ship, 0.5f);
        Steps(1);
        EXPECT_EQ(Granted(ship), 0u) << c.Name;
        Hit(ship, 14);
        Steps(1);
        EXPECT_EQ(Granted(ship), 2u) << c.Name << ": 0.5 percent";
        // Removed while inside the range, so the end of the effect has to return what leaving the
        // range would have returned.
        ship.Effects->Remove(effect);
        EXPECT_EQ(Granted(ship), 0u) << c.Name << ": the end takes the lists back";
    }
}

TEST_F(DamageTriggersTest, AGrantMayRemoveTheTriggerItsBonusOrTheShip) {
    enum class Removes { Trigger, Bonus, Ship };
    for (const Removes removes : {Removes::Trigger, Removes::Bonus, Removes::Ship}) {
        const Holders ship = SpawnShip();
        const Ref<IBonusData> own = ship.Bonuses->Add(Bonus({Trigger<HitTriggerEffectConfig>()}), SlotKind::None);
        ASSERT_TRUE(own);
        const Ptr<IEffect> trigger = own->Effects().front();
        // The hook runs when a granted probe effect starts, in the middle of the trigger's own
        // granting. Each case therefore pulls something away while the trigger is still working
        // with it.
        ProbeEffect::NextAtStart = [&, removes](ProbeEffect&) {
            if (removes == Removes::Trigger)
                ship.Effects->Remove(trigger);
            else if (removes == Removes::Bonus)
                ship.Bonuses->Remove(*own);
            else
                ship.Object.Node->SetActive(false); // As a pool takes its objects back.
        };
        Hit(ship, 5);
        // The hook refers to locals of this loop round, so it must be gone before they are.
        ProbeEffect::NextAtStart = nullptr;
        if (removes == Removes::Ship) {
            EXPECT_EQ(Granted(ship), 0u) << "nothing is kept into a next life";
            EXPECT_TRUE(ship.Effects->Effects().empty());
            continue;
        }
        EXPECT_FALSE(ship.Effects->HasEffect(trigger->Config()));
        // Taken as a starting point, because the cases need not agree on how many grants remain.
        // Only a further rise would show that the removed trigger still fires.
        const size_t granted = Granted(ship);
        Hit(ship, 5);
        EXPECT_EQ(Granted(ship), granted) << "gone, it fires no more";
        Steps(2);
    }
}

} // namespace
} // namespace corvane
