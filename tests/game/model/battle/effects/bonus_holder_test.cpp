/*
 * Drives a ship's bonus holder, its effect holder and the triggers that grant bonuses, and checks
 * what each leaves behind. A bonus added to the bonus holder puts its effects into the effect
 * holder, where the ship's summed values are read. Handles follow a bonus rather than its record:
 * a record goes back to a pool when the bonus ends and may serve another ship, while the old
 * handle stays ended. Time moves only through Run and Steps, and tests that need expired bonuses
 * gone call CheckExpired themselves. Listeners are tied to a local Object declared after the
 * counters it feeds, so it is destroyed before them.
 */
#include "effects_fixture.h"
#include "game/ground/content/configs/tag_config.h"
#include "support/allocations.h"
#include "support/log_capture.h"
#include "support/sanitizers.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Adds to the shared fixture one ready-made timed bonus and two readers that look at a bonus
// through its handle. The handle must be live, since both readers go straight through it.
class BonusHolderTest : public EffectsFixture {
protected:
    // Shots deal a fifth more for four seconds.
    Ptr<BonusConfig> DamageUp() {
        // The 4 is the time limit in seconds, and 0.2 is a share added on top of 1, so one such
        // bonus makes the damage factor 1.2. Each call makes a fresh config, so a test can change
        // its own without touching another.
        const Ptr<ParamValuesEffectConfig> effect = Record<ParamValuesEffectConfig>(EffectType::TimeLimited, 4);
        effect->Mult.DamageMultiplier = 0.2f;
        return Bonus({effect});
    }

    static bool Paused(const Ref<IBonusData>& bonus) { return bonus->Paused(); }
    // Turns the progress share back into seconds: with a limit of 4 and progress at 0.25, 4 * 0.75
    // leaves 3. It needs a bonus with a time effect, because a bonus without one has an empty
    // TimeEffect.
    static float Left(const Ref<IBonusData>& bonus) {
        return bonus->TimeEffect()->Limit() * (1 - bonus->TimeEffect()->Progress());
    }
};

TEST_F(BonusHolderTest, CollectedDamageBonusesAddUpAndATaggedOneRunsLonger) {
    const Holders ship = SpawnHolders({.Layer = BodyLayer::LocalPlayer});
    const Ptr<BonusConfig> damageUp = DamageUp();
    ship.Bonuses->Add(damageUp, SlotKind::None);
    EXPECT_FLOAT_EQ(1 + ship.Effects->MultiplyShipValues().DamageMultiplier, 1.2f);
    // The same config added again makes a second bonus beside the first. Their shares are summed,
    // 0.2 + 0.2 = 0.4, and not multiplied, which would give 1.44 instead of 1.4.
    const Ref<IBonusData> second = ship.Bonuses->Add(damageUp, SlotKind::None);
    EXPECT_FLOAT_EQ(1 + ship.Effects->MultiplyShipValues().DamageMultiplier, 1.4f);
    EXPECT_FLOAT_EQ(second->TimeEffect()->Limit(), 4);

    const Ptr<TagConfig> powerUps = ResourceSystem::Create<TagConfig>("Tags/PowerUps", 4999);
    const Ptr<BonusConfig> tagged = DamageUp();
    tagged->Tag = powerUps;
    // The multiplier is a share added to 1 as well: 4 * (1 + 0.5) = 6 seconds. It is registered
    // before the tagged bonus is added, and bonuses whose config has no such tag keep their 4.
    ship.Bonuses->AddEffectLimitMultiplier(powerUps, 0.5f);
    const Ref<IBonusData> longer = ship.Bonuses->Add(tagged, SlotKind::None);
    EXPECT_FLOAT_EQ(longer->TimeEffect()->Limit(), 6);
    EXPECT_FLOAT_EQ(ship.Bonuses->Add(damageUp, SlotKind::None)->TimeEffect()->Limit(), 4) << "untagged";

    // Its mask empties over the six seconds; then the next expiry takes it away.
    Run(3);
    EXPECT_NEAR(longer->TimeEffect()->Progress(), 0.5f, 0.01f);
    int removed = 0;
    const Object listening; // Silent once the counter has gone.
    // Three seconds in, all four bonuses are still held, the untagged ones having one second to
    // go, so this listener sees every one of them leave.
    ship.Bonuses->RemoveEvent.Add(&listening, [&](IBonusData&) { ++removed; });
    // Brings the total to 6.1 seconds, just past the longest limit of 6.
    Run(3.1f);
    ship.Bonuses->CheckExpired();
    EXPECT_TRUE(ship.Bonuses->Bonuses().empty());
    // Two from the start, the tagged one and the last untagged one. Each raises the event once,
    // whichever moment it ran out.
    EXPECT_EQ(removed, 4);
    EXPECT_FLOAT_EQ(ship.Effects->MultiplyShipValues().DamageMultiplier, 0);
}

TEST_F(BonusHolderTest, InAPauseGroupTheHigherPriorityFreezesTheLowerUntilItEnds) {
    const Holders ship = SpawnHolders({.Layer = BodyLayer::LocalPlayer});
    const Ptr<BonusGroupConfig> group = Group(BonusGroupType::Pause);
    const Ptr<BonusConfig> low = DamageUp();
    low->GroupConfig = group;
    const Ptr<BonusConfig> high = DamageUp();
    // Both configs share one group object, and that is what makes them compete. The low one keeps
    // its default priority, which is below 2.
    high->GroupConfig = group;
    high->GroupPriority = 2;

    const Ref<IBonusData> first = ship.Bonuses->Add(low, SlotKind::None);
    // Uses up one of the first bonus's four seconds before it is paused, so a frozen clock at 3
    // can be told from one that was reset to 4.
    Run(1);
    const Ref<IBonusData> second = ship.Bonuses->Add(high, SlotKind::None);
    EXPECT_TRUE(Paused(first));
    EXPECT_FALSE(Paused(second));
    // Both bonuses carry 0.2, so a sum of 0.4 here would mean the paused one still counted.
    EXPECT_FLOAT_EQ(ship.Effects->MultiplyShipValues().DamageMultiplier, 0.2f) << "a paused bonus gives nothing";
    Run(2);
    // Two more seconds have passed but the paused bonus still has its 3; had its clock kept
    // running, 1 would be left. The tolerance leaves room for the time being cut into steps.
    EXPECT_NEAR(Left(first), 3, 0.03f);
    ship.Bonuses->Remove(*second);
    EXPECT_FALSE(Paused(first));
    // Shows that the clock goes on from where it stopped: 3 seconds less this one leaves 2.
    Run(1);
    EXPECT_NEAR(Left(first), 2, 0.03f);
}

TEST_F(BonusHolderTest, AReplaceGroupRemovesEqualAndLowerPrioritiesAndDestroyAtPauseGoesInAnyGroup) {
    const Holders ship = SpawnHolders();
    const Ptr<BonusGroupConfig> group = Group(BonusGroupType::Replace);
    std::vector<Ref<IBonusData>> held;
    for (const int priority : {1, 2, 3})
        held.push_back(ship.Bonuses->Add(Bonus({Record<ProbeEffectConfig>()}, priority, group), SlotKind::None));
    // A newcomer that is outranked is not turned away. Priority 2 clears what is at or below 2,
    // but 3 stays in force, so the new bonus is held and comes back as a live handle that is
    // paused.
    const Ref<IBonusData> added = ship.Bonuses->Add(Bonus({Record<ProbeEffectConfig>()}, 2, group), SlotKind::None);
    EXPECT_FALSE(held[0]);
    EXPECT_FALSE(held[1]);
    EXPECT_FALSE(Paused(held[2]));
    EXPECT_TRUE(Paused(added)) << "2 < 3";

    const Ptr<BonusGroupConfig> pausing = Group(BonusGroupType::Pause);
    const Ptr<BonusConfig> fragile = Bonus({Record<ProbeEffectConfig>()}, 1, pausing);
    // With this flag a bonus that would be paused ends instead. The next bonus has the same
    // priority and group but not the flag, so the two outcomes differ by the flag alone.
    fragile->DestroyAtPause = true;
    const Ref<IBonusData> destroyed = ship.Bonuses->Add(fragile, SlotKind::None);
    const Ref<IBonusData> kept = ship.Bonuses->Add(Bonus({Record<ProbeEffectConfig>()}, 1, pausing), SlotKind::None);
    // Priority 2 outranks both members of priority 1. The priority 3 bonus from above takes no
    // part, since it belongs to the other group.
    ship.Bonuses->Add(Bonus({Record<ProbeEffectConfig>()}, 2, pausing), SlotKind::None);
    EXPECT_FALSE(destroyed);
    EXPECT_TRUE(Paused(kept));
}

TEST_F(BonusHolderTest, AGlobalPauseHoldsUngroupedTargetsAndLeavesGroupsToTheirOwnRule) {
    const Holders ship = SpawnHolders();
    const Ptr<BonusGroupConfig> group = Group(BonusGroupType::Pause);
    const Ref<IBonusData> ungrouped = ship.Bonuses->Add(Bonus({Record<ProbeEffectConfig>()}), SlotKind::None);
    const Ref<IBonusData> lower = ship.Bonuses->Add(Bonus({Record<ProbeEffectConfig>()}, 1, group), SlotKind::None);
    const Ref<IBonusData> top = ship.Bonuses->Add(Bonus({Record<ProbeEffectConfig>()}, 2, group), SlotKind::None);
    int lowerChanges = 0;
    const Object listening;
    // Attached after the top bonus has already paused the lower one, so the count starts at 0 and
    // any event from here on would mean that its pause was lifted or set anew.
    lower->PauseChangeEvent.Add(&listening, [&](IBonusData&) { ++lowerChanges; });

    const Ptr<BonusConfig> freeze = Bonus({Record<ProbeEffectConfig>()});
    freeze->GlobalPause = true;
    // Keeps the freezing bonus from being a target of global pauses itself. The ungrouped bonus
    // leaves this field at its default and is held, so being a target is the default.
    freeze->GlobalPauseTarget = false;
    const Ref<IBonusData> frozen = ship.Bonuses->Add(freeze, SlotKind::None);
    EXPECT_TRUE(Paused(ungrouped));
    EXPECT_FALSE(Paused(top));
    EXPECT_TRUE(Paused(lower));
    // The handle called frozen is the bonus that does the freezing, and removing it lifts the
    // global pause. The lower group member must stay paused, because the top one still outranks
    // it.
    ship.Bonuses->Remove(*frozen);
    EXPECT_FALSE(Paused(ungrouped));
    EXPECT_TRUE(Paused(lower));
    EXPECT_EQ(lowerChanges, 0) << "a paused member of a group never runs for a moment between the steps";
}

TEST_F(BonusHolderTest, AnEndedHandleStaysEndedAndRemovingItTouchesNoOtherBonus) {
    const Holders ship = SpawnHolders();
    const Ptr<BonusConfig> config = Bonus({Record<ProbeEffectConfig>()});
    const Ref<IBonusData> ended = ship.Bonuses->Add(config, SlotKind::None);
    ship.Bonuses->Remove(*ended);
    // Added after the first has ended, from the same config, so it may well sit in the very record
    // that the ended handle once pointed to.
    const Ref<IBonusData> later = ship.Bonuses->Add(config, SlotKind::None);
    EXPECT_FALSE(ended);
    // Tells a handle whose bonus has ended from one that was never given a bonus; both are false
    // when tested.
    EXPECT_TRUE(ended.WasSet()) << "still counts as kept";
    int removed = 0;
    const Object listening;
    ship.Bonuses->RemoveEvent.Add(&listening, [&](IBonusData&) { ++removed; });
    // The list form takes handles and passes over those that have ended. Matching by record
    // address instead could remove the later bonus here.
    ship.Bonuses->Remove(std::vector<Ref<IBonusData>>{ended});
    EXPECT_TRUE(later);
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(ship.Bonuses->Bonuses().size(), 1u);
}

// An ended bonus's record serves the next bonus, of any holder, with nothing of the old one: the old handle stays
// ended and unequal, the old listeners stay silent, and the effects, time and config are the new bonus's.
TEST_F(BonusHolderTest, AnEndedBonussRecordServesTheNextWithNothingOfTheOld) {
    const Holders ship = SpawnHolders();
    const Holders other = SpawnHolders({.Name = "other"});
    const Ref<IBonusData> old = ship.Bonuses->Add(DamageUp(), SlotKind::None);
    // Kept only to compare addresses further down; it is never read through after the bonus has
    // ended.
    const IBonusData* record = old.Get();
    int oldPauses = 0;
    int oldEnds = 0;
    int shipRemovals = 0;
    const Object listening;
    old->PauseChangeEvent.Add(&listening, [&](IBonusData&) { ++oldPauses; });
    old->DestroyEvent.Add(&listening, [&](IBonusData&) { ++oldEnds; });
    ship.Bonuses->RemoveEvent.Add(&listening, [&](IBonusData&) { ++shipRemovals; });
    ship.Bonuses->Remove(*old);
    // The ending raises the bonus's own event and the holder's, once each. These are the values
    // that the last checks compare against.
    ASSERT_EQ(std::pair(oldEnds, shipRemovals), std::pair(1, 1));

    // Chosen to differ from the old bonus in every respect checked below: it has no time limit, so
    // a TimeEffect left over from the damage bonus would show.
    const Ptr<ProbeEffectConfig> probe = Record<ProbeEffectConfig>();
    const Ptr<BonusConfig> plain = Bonus({probe});
    const Ref<IBonusData> next = other.Bonuses->Add(plain, SlotKind::None);
    // An assertion that stops the test, because everything after it is about a reused record and
    // would prove nothing with a fresh one.
    ASSERT_EQ(next.Get(), record) << "the record is used again";
    EXPECT_FALSE(old);
    EXPECT_NE(next, old);
    EXPECT_EQ(next->Config(), plain);
    ASSERT_EQ(next->Effects().size(), 1u);
    EXPECT_EQ(next->Effects()[0]->Config(), *probe);
    EXPECT_FALSE(next->TimeEffect());
    EXPECT_FALSE(next->Paused());
    EXPECT_TRUE(ship.Effects->Effects().empty());
    EXPECT_EQ(other.Effects->Effects().size(), 1u);

    int newPauses = 0;
    int newEnds = 0;
    next->PauseChangeEvent.Add(&listening, [&](IBonusData&) { ++newPauses; });
    next->DestroyEvent.Add(&listening, [&](IBonusData&) { ++newEnds; });
    const Ptr<BonusConfig> freeze = Bonus({Record<ProbeEffectConfig>()});
    freeze->GlobalPause = true;
    freeze->GlobalPauseTarget = false;
    // Pauses the new bonus through its holder, which fires the pause event once. An old listener
    // still attached to the record would be counted here too.
    other.Bonuses->Add(freeze, SlotKind::None);
    EXPECT_TRUE(next->Paused());
    // The old handle and the live bonus share one address at this point, so only the handle's own
    // knowledge that its bonus has ended protects the new one.
    other.Bonuses->Remove(std::vector<Ref<IBonusData>>{old});
    EXPECT_TRUE(next) << "the old handle reaches nothing";
    other.Bonuses->Remove(*next);
    // The bonus is still paused when it is removed. Its end raises the destroy event but no second
    // pause change, hence one of each.
    EXPECT_EQ(std::pair(newPauses, newEnds), std::pair(1, 1));
    EXPECT_EQ(std::pair(oldPauses, oldEnds), std::pair(0, 1));
    EXPECT_EQ(shipRemovals, 1);
}

TEST_F(BonusHolderTest, ASecondDestroyIsLoggedAndTheRecordServesOneBonusAtATime) {
    const Holders ship = SpawnHolders();
    const Ptr<BonusConfig> config = Bonus({Record<ProbeEffectConfig>()});
    // Takes the bare pointer, not a handle, because the point is to reach the record after its
    // bonus has ended, which an ended handle would not allow.
    IBonusData* record = ship.Bonuses->Add(config, SlotKind::None).Get();
    ship.Bonuses->Remove(*record);
    // Read after the removal, when the record is already back in the pool, so the second Destroy
    // must leave this number as it is.
    const size_t pooled = BonusHolder::PooledCount();
    Logs.Expect("BonusData already destroyed");
    const LogCapture log;
    record->Destroy();
    EXPECT_EQ(log.Count("already destroyed"), 1);
    EXPECT_EQ(BonusHolder::PooledCount(), pooled);
    const Ref<IBonusData> first = ship.Bonuses->Add(config, SlotKind::None);
    // Had the second Destroy put the record into the pool twice, this addition would be given the
    // same record as the first and two bonuses would share it.
    const Ref<IBonusData> second = ship.Bonuses->Add(config, SlotKind::None);
    EXPECT_EQ(first.Get(), record);
    EXPECT_NE(second.Get(), record);
    EXPECT_EQ(ship.Bonuses->Bonuses().size(), 2u);
}

TEST_F(BonusHolderTest, ABonusDestroyedFromOutsideLeavesItsHolderAndItsRecordServesAnotherHolderAlone) {
    const Holders ship = SpawnHolders();
    const Holders other = SpawnHolders({.Name = "other"});
    int shipRemovals = 0;
    const Object listening;
    ship.Bonuses->RemoveEvent.Add(&listening, [&](IBonusData&) { ++shipRemovals; });
    IBonusData* record = ship.Bonuses->Add(DamageUp(), SlotKind::None).Get();
    ASSERT_TRUE(record);
    // Ends the bonus without going through its holder. The holder must still drop it from its list
    // and raise its remove event, and its effects must leave the ship.
    record->Destroy();
    EXPECT_EQ(shipRemovals, 1) << "it leaves as a removal does";
    EXPECT_TRUE(ship.Bonuses->Bonuses().empty());
    EXPECT_TRUE(ship.Effects->Effects().empty());

    const Ref<IBonusData> next = other.Bonuses->Add(DamageUp(), SlotKind::None);
    ASSERT_EQ(next.Get(), record) << "the record is used again";
    // Disabling a ship destroys all the bonuses its holder still lists. A stale entry for the
    // reused record would therefore end the other ship's bonus.
    ship.Object.Node->SetActive(false);
    EXPECT_TRUE(next) << "the first holder's end reaches nothing of the other's bonus";
    EXPECT_EQ(other.Bonuses->Bonuses().size(), 1u);
    EXPECT_EQ(other.Effects->Effects().size(), 1u);
}

TEST_F(BonusHolderTest, BareEffectsGrantEachLimitedOneAloneAndTheRestTogether) {
    const Holders ship = SpawnHolders();
    const Ptr<ProbeEffectConfig> a = Record<ProbeEffectConfig>(EffectType::TimeLimited, 1);
    const Ptr<ProbeEffectConfig> b = Record<ProbeEffectConfig>(EffectType::Persistent);
    const Ptr<ProbeEffectConfig> c = Record<ProbeEffectConfig>(EffectType::DistanceLimited, 5);
    const std::vector<Ref<IBonusData>> made = ship.Bonuses->Add(std::vector<EffectConfigLink>{a, b, c}, SlotKind::None);
    ASSERT_EQ(made.size(), 3u);
    // The limited effects come first, each in a bonus of its own and in the order given, and the
    // unlimited rest follow in one shared bonus: a, c, then b.
    const std::vector<const EffectConfig*> expected{a.Get(), c.Get(), b.Get()};
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(made[i]->Effects().size(), 1u);
        EXPECT_EQ(made[i]->Effects()[0]->Config(), *expected[i]) << i;
        EXPECT_FALSE(made[i]->Config());
    }
    const std::vector<Ref<IBonusData>> empty = ship.Bonuses->Add(std::vector<EffectConfigLink>{a}, SlotKind::None);
    // The bonus for the rest is made even when nothing is left for it, so a single limited effect
    // yields two handles and the second has no effects.
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_TRUE(empty[1]->Effects().empty());
    ship.Bonuses->CheckExpired();
    EXPECT_FALSE(empty[1]) << "an empty bonus leaves at the next tick";
    // Three from the first call and two from the second, less the empty one. No time has passed,
    // so the limited ones are all still there.
    EXPECT_EQ(ship.Bonuses->Bonuses().size(), 4u);
}

TEST_F(BonusHolderTest, ReplacingItselfRestartsTheBonusInForce) {
    const Holders ship = SpawnHolders();
    const Ptr<BonusConfig> config = DamageUp();
    config->ReplaceThemself = true;
    const Ref<IBonusData> first = ship.Bonuses->Add(config, SlotKind::None);
    Run(2);
    // The second addition hands back the same handle rather than a new bonus. Its clock starts
    // over: after 2 seconds 2 were left, and now it is 4 again.
    EXPECT_EQ(ship.Bonuses->Add(config, SlotKind::None), first);
    EXPECT_EQ(ship.Bonuses->Bonuses().size(), 1u);
    EXPECT_FLOAT_EQ(Left(first), 4);
}

TEST_F(BonusHolderTest, DisablingDestroysEveryBonusWithoutARemoveEvent) {
    const Holders ship = SpawnHolders();
    int removed = 0;
    int destroyed = 0;
    const Object listening;
    // When the whole ship is disabled the holder stays silent and only the bonuses' own destroy
    // events fire, so code that must see every end has to listen on the bonus.
    ship.Bonuses->RemoveEvent.Add(&listening, [&](IBonusData&) { ++removed; });
    for (int i = 0; i < 2; ++i)
        ship.Bonuses->Add(DamageUp(), SlotKind::None)->DestroyEvent.Add(&listening, [&](IBonusData&) { ++destroyed; });
    ship.Object.Node->SetActive(false);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(removed, 0);
    EXPECT_TRUE(ship.Effects->Effects().empty());
}

TEST_F(BonusHolderTest, RunningBonusesAskNothingOfTheHeapOnceWarm) {
    const Holders ship = SpawnHolders({.Layer = BodyLayer::LocalPlayer});
    const Ptr<BonusGroupConfig> group = Group(BonusGroupType::Pause);
    const Ptr<BonusConfig> low = DamageUp();
    low->GroupConfig = group;
    ship.Bonuses->Add(low, SlotKind::None);
    // The priority of 2 keeps the damage bonus paused throughout. With the trigger bonus below,
    // the frames cover a paused bonus, a distance-limited one and a trigger.
    ship.Bonuses->Add(Bonus({Record<ProbeEffectConfig>(EffectType::DistanceLimited, 100)}, 2, group), SlotKind::None);
    ship.Bonuses->Add(Bonus({Record<ProbeTriggerConfig>()}), SlotKind::None);
    // One round is a second of play in ten parts, with an expiry check and both reads of the
    // effects in each. The results are thrown away since only the allocations matter.
    const auto frames = [&] {
        for (int i = 0; i < 10; ++i) {
            Run(0.1f);
            ship.Bonuses->CheckExpired();
            static_cast<void>(ship.Effects->DamageFilter({DamageType::Base, 1}));
            static_cast<void>(ship.Effects->MultiplyShipValues());
        }
    };
    // The first round lets lists and pools grow to their working size, and only the second is
    // counted.
    frames();
    EXPECT_EQ(AllocationsOf(frames), 0u);
    // Confirms that nothing ran out during the two rounds, so the count of zero belongs to running
    // bonuses and not to an emptied holder.
    EXPECT_EQ(ship.Bonuses->Bonuses().size(), 3u);
}

using TriggerTest = EffectsFixture;

TEST_F(TriggerTest, AFiringWaitsOutItsCoolDownAndStopsAtItsMaximum) {
    const Holders ship = SpawnHolders();
    const Ptr<ProbeTriggerConfig> config = Record<ProbeTriggerConfig>();
    config->MinTime = 0.1f;
    const Ptr<IEffect> effect = ship.Effects->Add(config, SlotKind::None, true);
    auto* trigger = dynamic_cast<ProbeTrigger*>(effect.Get());
    EXPECT_TRUE(trigger->Event()) << "the clock starts full";
    EXPECT_FALSE(trigger->Event());
    Run(0.06f);
    EXPECT_FALSE(trigger->Event());
    // The two waits make 0.12 seconds since the firing that was accepted, past the 0.1 needed. The
    // refused event in between did not restart the clock, or 0.06 would still be too short.
    Run(0.06f);
    EXPECT_TRUE(trigger->Event());

    const Ptr<ProbeTriggerConfig> once = Record<ProbeTriggerConfig>();
    // With no cool-down, the maximum of one is the only thing that can refuse the second event.
    once->MinTime = 0;
    once->DieAfterApplyMax = 1;
    auto* used = dynamic_cast<ProbeTrigger*>(ship.Effects->Add(once, SlotKind::None, true).Get());
    // Holds the trigger in its own right, so that its count can still be read even if the holder
    // lets go of it once it is used up.
    const Ptr<Object> keep(used);
    EXPECT_TRUE(used->Event());
    EXPECT_FALSE(used->Event()) << "a used-up trigger fires no more, even without a cool-down";
    EXPECT_EQ(used->ApplyCount(), 1);
    Steps();
    EXPECT_FALSE(ship.Effects->HasEffect(*once));
}

TEST_F(TriggerTest, ChanceAndReplacementDecideWhatAFiringGrants) {
    const Holders ship = SpawnHolders();
    const Ptr<ProbeEffectConfig> granted = Record<ProbeEffectConfig>();
    for (const bool replace : {false, true}) {
        const Ptr<ProbeTriggerConfig> config = Record<ProbeTriggerConfig>();
        config->MinTime = 0;
        config->ReplaceEffects = replace;
        config->Effects = std::vector<EffectConfigLink>{granted};
        auto* trigger = dynamic_cast<ProbeTrigger*>(ship.Effects->Add(config, SlotKind::None, false).Get());
        trigger->Event();
        trigger->Event();
        // Two firings leave two effects side by side, or one when the second grant takes the place
        // of the first.
        EXPECT_EQ(ship.Effects->EffectsCount<ProbeEffect>(), replace ? 1 : 2) << replace;
        // Switching the node off and on empties the holder, so the next pass and the check for 0
        // at the end do not count earlier grants.
        ship.Object.Node->SetActive(false);
        ship.Object.Node->SetActive(true);
    }

    const Ptr<ProbeTriggerConfig> never = Record<ProbeTriggerConfig>();
    never->MinTime = 0;
    // A chance of 0 never grants anything, yet each event is still accepted and uses up one of the
    // two allowed firings.
    never->Chance = 0;
    never->DieAfterApplyMax = 2;
    never->Effects = std::vector<EffectConfigLink>{granted};
    auto* trigger = dynamic_cast<ProbeTrigger*>(ship.Effects->Add(never, SlotKind::None, false).Get());
    EXPECT_TRUE(trigger->Event());
    EXPECT_TRUE(trigger->Event());
    EXPECT_FALSE(trigger->Active()) << "unlucky firings count";
    EXPECT_EQ(ship.Effects->EffectsCount<ProbeEffect>(), 0);
}

TEST_F(TriggerTest, AFiringGrantsBothListsWithoutTheHeapOnceWarm) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer sends every pooled block to the heap";
    const Holders ship = SpawnHolders();
    const Ptr<ProbeTriggerConfig> config = Record<ProbeTriggerConfig>();
    // Lets the three events of one burst all fire at the same moment.
    config->MinTime = 0;
    config->Effects = std::vector<EffectConfigLink>{Record<ProbeEffectConfig>(EffectType::TimeLimited, 1)};
    config->Bonuses = std::vector<BonusConfigLink>{Bonus({Record<ProbeEffectConfig>(EffectType::TimeLimited, 1)})};
    auto* trigger = dynamic_cast<ProbeTrigger*>(ship.Effects->Add(config, SlotKind::None, false).Get());
    const auto fire = [&] {
        for (int i = 0; i < 3; ++i)
            trigger->Event();
    };
    // What a firing made has run out before the count, so that the holders' lists are as long again.
    fire();
    // Outlasts the one-second limit of everything granted by the first burst.
    Run(1.5f);
    ship.Bonuses->CheckExpired();
    ASSERT_EQ(ship.Effects->EffectsCount<ProbeEffect>(), 0);
    EXPECT_EQ(AllocationsOf(fire), 0u);
    // Three firings, each granting one effect directly and one inside a bonus, make 6. It also
    // shows that the counted burst really did grant.
    EXPECT_EQ(ship.Effects->EffectsCount<ProbeEffect>(), 6) << "one from each list a firing";
}

TEST_F(TriggerTest, StartBonusesGoWithTheTriggerAndFiringBonusesStay) {
    const Holders ship = SpawnHolders();
    const Ptr<ProbeTriggerConfig> config = Record<ProbeTriggerConfig>();
    config->MinTime = 0;
    config->StartEffects = std::vector<EffectConfigLink>{Record<ProbeEffectConfig>()};
    config->Effects = std::vector<EffectConfigLink>{Record<ProbeEffectConfig>()};
    const Ptr<IEffect> effect = ship.Effects->Add(config, SlotKind::None, false);
    // The start effect is there as soon as the trigger is added, before any firing.
    EXPECT_EQ(ship.Effects->EffectsCount<ProbeEffect>(), 1);
    dynamic_cast<ProbeTrigger*>(effect.Get())->Event();
    EXPECT_EQ(ship.Effects->EffectsCount<ProbeEffect>(), 2);
    ship.Effects->Remove(effect);
    // Of the two, the trigger takes its start effect with it and leaves what the firing granted.
    EXPECT_EQ(ship.Effects->EffectsCount<ProbeEffect>(), 1);
    EXPECT_FALSE(ship.Effects->HasEffect(*config->StartEffects->front().Load()));
}

} // namespace
} // namespace corvane
