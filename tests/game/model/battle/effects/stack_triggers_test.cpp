/*
 * These tests cover triggers that count how often their config is added, and triggers that answer
 * to marked bonuses coming and going. Adding the same config again does not make a second effect
 * but raises the count of the one already held, and reaching a target grants bonuses. What was
 * granted is measured as the number of bonuses in force on the ship, so the tests compare that
 * number after each add, removal or arrival. A firing may also reset the count, restart the
 * effect's time or turn it inactive.
 */
#include "game/model/battle/effects/triggers/stack_triggers.h"

#include "trigger_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class StackTriggersTest : public TriggerFixture {
protected:
    // The number of bonuses in force after each of `adds` adds.
    static std::vector<size_t> AfterAdds(const Holders& object, const Ptr<EffectConfig>& config, int adds) {
        std::vector<size_t> granted;
        for (int i = 0; i < adds; ++i) {
            // The same config goes in each time, so the adds stack. Automatic removal stays off,
            // because an effect that a firing has turned inactive must remain to count further
            // adds.
            object.Effects->Add(config, SlotKind::None, false);
            granted.push_back(Granted(object));
        }
        return granted;
    }
};

TEST_F(StackTriggersTest, AStackFiresWhenAnAddReachesTheThresholdAndStartsAgainAtOne) {
    struct Case {
        int32_t Threshold;
        std::vector<size_t> Granted;
    };
    // The first add only starts the count at 1 and never fires. With a threshold of 3 the count
    // runs 1, 2, 3 and falls back to 1, so adds 3, 5 and 7 fire. Thresholds 1 and 2 behave alike:
    // every add after the first reaches them.
    for (const Case& c : {Case{1, {0, 1, 2, 3}}, Case{2, {0, 1, 2, 3}}, Case{3, {0, 0, 1, 1, 2, 2, 3}}}) {
        const Holders ship = SpawnShip();
        const Ptr<StackableTriggerConfig> config = Record<StackableTriggerConfig>();
        config->TriggerThreshold = c.Threshold;
        config->Bonuses = std::vector<BonusConfigLink>{Reward()};
        // The length of the expected list sets the number of adds.
        EXPECT_EQ(AfterAdds(ship, config, static_cast<int>(c.Granted.size())), c.Granted) << c.Threshold;
        const auto stacks = ship.Effects->GetEffects<StackableTriggerEffect>();
        ASSERT_EQ(stacks.size(), 1u) << "one effect counts the adds";
        EXPECT_FALSE(stacks[0]->Active()) << "a firing turns it inactive, and it still fires";
    }
}

TEST_F(StackTriggersTest, TheCountIsReportedOnceForEachRealChange) {
    const Holders ship = SpawnShip();
    const Ptr<StackableTriggerConfig> config = Record<StackableTriggerConfig>();
    config->TriggerThreshold = 3;
    // With this flag a removal lowers the count by one, and only a removal at 1 takes the effect
    // away.
    config->UnstackOnRemove = true;
    const Ptr<IEffect> effect = ship.Effects->Add(config, SlotKind::None, false);
    auto* stack = As<StackableTriggerEffect>(effect);
    std::vector<int> reported;
    const Object listening;
    // The listener comes after the first add, so the starting count of 1 is not in the list.
    stack->CountChangeEvent.Add(&listening, [&](int count) { reported.push_back(count); });
    ship.Effects->Add(config, SlotKind::None, false);
    ship.Effects->Add(config, SlotKind::None, false);
    // The third add reached the threshold, reported 3 and fell back to 1, so this reset finds
    // nothing to change and stays silent.
    stack->ResetCount();
    ship.Effects->Add(config, SlotKind::None, false);
    // The count goes from 2 to 1, which gives the last report.
    ship.Effects->Remove(effect);
    EXPECT_EQ(reported, (std::vector<int>{2, 3, 1, 2, 1})) << "a reset at 1 is no change";
    EXPECT_TRUE(ship.Effects->HasEffect(*config)) << "unstacked to 1, it stays";
    ship.Effects->Remove(effect);
    EXPECT_FALSE(ship.Effects->HasEffect(*config));
}

TEST_F(StackTriggersTest, CountableItemsFireAtTheirTargetsOnceOrOnEveryAddAbove) {
    const auto item = [&](int32_t target, bool multy, bool resetCount) {
        CountableTriggerItem made;
        made.TargetCount = target;
        made.MultyRun = multy;
        made.ResetCountAfterTrigger = resetCount;
        made.Bonuses = std::vector<BonusConfigLink>{Reward()};
        return std::optional<CountableTriggerItem>(made);
    };
    struct Case {
        std::string Name;
        std::vector<std::optional<CountableTriggerItem>> Items;
        std::vector<size_t> Granted;
    };
    for (const Case& c : {
             // The plain 5 fires on the fifth add alone; with MultyRun it fires on the fifth,
             // sixth and seventh. In the third case the 3 sets the count back to 1 each time, so
             // adds 3, 5 and 7 fire and the 5 is never reached. The empty item between them is
             // skipped.
             Case{"5 once", {item(5, false, false)}, {0, 0, 0, 0, 1, 1, 1}},
             Case{"5 and above", {item(5, true, false)}, {0, 0, 0, 0, 1, 2, 3}},
             Case{"3 resets before 5",
                  {item(3, false, true), std::nullopt, item(5, false, false)},
                  {0, 0, 1, 1, 2, 2, 3}},
         }) {
        const Holders ship = SpawnShip();
        const Ptr<CountableTriggerConfig> config = Record<CountableTriggerConfig>();
        // Switched off on the config, so the effect stays active and goes on counting after a
        // firing.
        config->RemoveAfterTrigger = false;
        config->UnstackOnRemove = true;
        config->Items = c.Items;
        EXPECT_EQ(AfterAdds(ship, config, 7), c.Granted) << c.Name;
        const auto counted = ship.Effects->GetEffects<CountableTriggerEffect>();
        ASSERT_EQ(counted.size(), 1u);
        // Seven adds and two removals bring the count from 7 through 6 to 5. It meets the target
        // again, but from above.
        if (c.Name == "5 and above") {
            ship.Effects->Remove(counted[0]->AsEffect());
            ship.Effects->Remove(counted[0]->AsEffect());
            EXPECT_EQ(counted[0]->Count(), 5);
            EXPECT_EQ(Granted(ship), 3u) << "a decrement to 5 does not fire";
        }
    }
}

TEST_F(StackTriggersTest, ACountableFiringRestartsItsTimeAndMayTurnItInactive) {
    const Holders ship = SpawnShip();
    const Ptr<CountableTriggerConfig> config = Record<CountableTriggerConfig>(EffectType::TimeLimited, 1);
    config->RemoveAfterTrigger = false;
    CountableTriggerItem item;
    item.TargetCount = 2;
    // The item's flag is enough to end the effect even though the config's own flag is off.
    item.RemoveAfterTrigger = true;
    config->Items = std::vector<std::optional<CountableTriggerItem>>{item};
    const Ptr<IEffect> effect = ship.Effects->Add(config, SlotKind::None, true);
    Run(0.6f);
    EXPECT_GT(effect->AsLimited()->Progress(), 0.5f);
    // This second add reaches the target of 2, so it fires, restarts the one-second limit and
    // turns the effect inactive, all within the call.
    ship.Effects->Add(config, SlotKind::None, true);
    EXPECT_FLOAT_EQ(effect->AsLimited()->Progress(), 0) << "its whole limit again";
    EXPECT_FALSE(effect->AsLimited()->Active()) << "the item's own RemoveAfterTrigger";
    Steps(1);
    EXPECT_FALSE(ship.Effects->HasEffect(*config)) << "and automatic removal takes it";

    // Without a bonus holder nothing fires, and the count keeps rising.
    const Made bare = Spawn({.Before = [](SceneObject& node, Body&) { node.AddComponent<EffectHolder>(); }});
    const Ref<EffectHolder> effects = bare.Node->GetComponent<EffectHolder>();
    for (int i = 0; i < 4; ++i)
        effects->Add(config, SlotKind::None, false);
    const auto counted = effects->GetEffects<CountableTriggerEffect>();
    ASSERT_EQ(counted.size(), 1u);
    EXPECT_EQ(counted[0]->Count(), 4);
    EXPECT_TRUE(counted[0]->Active());
}

TEST_F(StackTriggersTest, MarksGrantOnArrivalAndDepartureAndTheControlFlagsTakeBack) {
    struct Case {
        bool Control;
        // After a marked bonus arrives, goes, and another arrives.
        std::vector<size_t> Granted;
    };
    // With control, arrival grants the In bonus, departure swaps it for the Out one and the next
    // arrival swaps back, so one is in force each time. Without control nothing is taken back and
    // they pile up: 1, 2, 3.
    for (const Case& c : {Case{true, {1, 1, 1}}, Case{false, {1, 2, 3}}}) {
        const Holders ship = SpawnShip();
        const Ptr<MarkEffectConfig> mark = Record<MarkEffectConfig>();
        const Ptr<MarkTriggerEffectConfig> config = Record<MarkTriggerEffectConfig>();
        config->Mark = MarkEffectConfigLink(ConfigId<MarkEffectConfig>(mark->ConfigId()));
        config->InBonuses = std::vector<BonusConfigLink>{Reward()};
        config->OutEffects = std::vector<EffectConfigLink>{Record<ProbeEffectConfig>()};
        config->ControlIn = config->ControlOut = c.Control;
        const Ptr<IEffect> trigger = ship.Effects->Add(config, SlotKind::None, false);
        const Ptr<BonusConfig> marked = Bonus({mark});
        ship.Bonuses->Add(Bonus({Record<ProbeEffectConfig>()}), SlotKind::None);
        // The baseline is taken after the unmarked bonus has arrived, so later counts show only
        // what follows it.
        const size_t plain = Granted(ship);
        std::vector<size_t> granted;
        const Ref<IBonusData> first = ship.Bonuses->Add(marked, SlotKind::None);
        // The marked bonus counts as well while it is held, so one more is taken off than after
        // its removal.
        granted.push_back(Granted(ship) - plain - 1);
        ship.Bonuses->Remove(*first);
        granted.push_back(Granted(ship) - plain);
        ship.Bonuses->Add(marked, SlotKind::None);
        granted.push_back(Granted(ship) - plain - 1);
        EXPECT_EQ(granted, c.Granted) << c.Control << ": an unmarked bonus passes through";
        const size_t before = Granted(ship);
        // The last marked bonus is still there, so this also shows that ending the trigger is not
        // treated as a departure.
        ship.Effects->Remove(trigger);
        EXPECT_EQ(Granted(ship), before) << "what was granted stays";
    }
}

TEST_F(StackTriggersTest, AMarkTriggerThatGrantsItsOwnMarkAnswersOnlyOnce) {
    const Holders ship = SpawnShip();
    const Ptr<MarkEffectConfig> mark = Record<MarkEffectConfig>();
    const Ptr<MarkTriggerEffectConfig> config = Record<MarkTriggerEffectConfig>();
    config->Mark = MarkEffectConfigLink(ConfigId<MarkEffectConfig>(mark->ConfigId()));
    config->InEffects = std::vector<EffectConfigLink>{mark};
    ship.Effects->Add(config, SlotKind::None, false);
    ship.Bonuses->Add(Bonus({mark}), SlotKind::None);
    // The added bonus and one answer. The answer carries the mark too, so a trigger that reacted
    // to its own grant would never stop.
    EXPECT_EQ(Granted(ship), 2u);
}

} // namespace
} // namespace corvane
