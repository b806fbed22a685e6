/*
 * Checks how an effect holder runs, stacks, pauses and drops its effects, and how it behaves when
 * an effect changes the holder or its object from inside a hook. The tests spawn a body with an
 * effect holder and a bonus holder, add probe effects made from fresh records, advance fixed steps
 * and read back the probe's counters and the holders' lists. Callbacks reach a probe through
 * static slots that the next probe made empties, so a callback has to be planted right before the
 * add it is meant for.
 */
#include "effects_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A limit that a whole number of fixed steps reaches exactly.
float StepsOf(int count) {
    float limit = 0;
    // Adds step by step because a running float sum and the product count * FixedDelta can differ
    // in the last bit, enough to move an expiry by one step.
    for (int i = 0; i < count; ++i)
        limit += Time::FixedDelta;
    return limit;
}

using EffectHolderTest = EffectsFixture;

TEST_F(EffectHolderTest, AnEffectRunsUntilItsLimitAndAnAutoRemovedOneLeavesOnTheNextStep) {
    struct Case {
        EffectType Type;
        float Limit;
        int HookedSteps;  // DoFixedUpdate calls in 8 steps.
        int LeavesInStep; // 0: stays.
    };
    // With a limit of four steps the hook runs in steps 1 to 4 and the effect is gone in step 5. A
    // zero limit, or the instant type even with a limit of 1, gives no hooked step and leaves in
    // step 1. The persistent type ignores its zero limit and runs in all 8 steps.
    for (const Case& c : {Case{EffectType::TimeLimited, StepsOf(4), 4, 5}, Case{EffectType::TimeLimited, 0, 0, 1},
                          Case{EffectType::Instant, 1, 0, 1}, Case{EffectType::Persistent, 0, 8, 0}}) {
        const Holders object = SpawnHolders();
        // Automatic removal is asked for in the persistent case too, where it must have no effect.
        // The Ptr keeps the probe readable after the holder has dropped it.
        const Ptr<IEffect> effect =
            object.Effects->Add(Record<ProbeEffectConfig>(c.Type, c.Limit), SlotKind::None, true);
        auto* probe = dynamic_cast<ProbeEffect*>(effect.Get());
        int left = 0;
        for (int step = 1; step <= 8; ++step) {
            Steps();
            // Notes only the first step that finds the list empty; otherwise the later empty steps
            // would overwrite it.
            if (!left && object.Effects->Effects().empty())
                left = step;
        }
        EXPECT_EQ(probe->Steps, c.HookedSteps) << ToString(c.Type) << " " << c.Limit;
        EXPECT_EQ(left, c.LeavesInStep) << ToString(c.Type) << " " << c.Limit;
        EXPECT_EQ(probe->Destroys, c.LeavesInStep ? 1 : 0);
    }
}

TEST_F(EffectHolderTest, ProgressFollowsTheMultipliedLimitAndAnIncreaseAddsAWholeLimit) {
    const Holders object = SpawnHolders();
    const Ptr<IEffect> effect =
        object.Effects->Add(Record<ProbeEffectConfig>(EffectType::TimeLimited, StepsOf(4)), SlotKind::None, false);
    IEffectLimited& limited = *effect->AsLimited();
    // The multiplier adds to the limit: 1 turns four steps into eight, so four steps give 4 / 8 =
    // 0.5.
    limited.SetLimitMultiplier(1);
    Steps(4);
    EXPECT_FLOAT_EQ(limited.Progress(), 0.5f);
    EXPECT_TRUE(limited.ShowProgress());
    // Back at multiplier 0 the limit is four steps, and four have already run. The increase must
    // come before the next step, or the effect would expire; it puts progress at 0 with four steps
    // to go.
    limited.SetLimitMultiplier(0);
    limited.IncreaseLimit();
    EXPECT_FLOAT_EQ(limited.Progress(), 0);
    EXPECT_TRUE(limited.Active());
    Steps(4);
    EXPECT_FALSE(limited.Active());
    EXPECT_EQ(object.Effects->Effects().size(), 1u) << "without automatic removal it stays, inert";

    const Ptr<IEffect> persistent = object.Effects->Add(Record<ProbeEffectConfig>(), SlotKind::None, false);
    // The limit of this record is 0, yet progress reads a plain 1 and not the NaN of 0 / 0.
    EXPECT_EQ(persistent->AsLimited()->Progress(), 1);
    EXPECT_FALSE(persistent->AsLimited()->ShowProgress());
}

TEST_F(EffectHolderTest, AStackingLimitExtendsTheRunningEffectAndOtherwiseASecondOneRuns) {
    const Holders object = SpawnHolders();
    const Ptr<ProbeEffectConfig> stacking = Record<ProbeEffectConfig>(EffectType::TimeLimited, StepsOf(4));
    stacking->Params.StackLimits = true;
    const Ptr<IEffect> first = object.Effects->Add(stacking, SlotKind::None, true);
    Steps(3);
    // The second add hands back the running effect, although its slot and its removal flag differ
    // from the first add's.
    EXPECT_EQ(object.Effects->Add(stacking, SlotKind::Left, false), first);
    EXPECT_EQ(object.Effects->Effects().size(), 1u);
    // That makes 3 + 4 = 7 steps of a total of 4 + 4 = 8. Of the two steps that follow, the eighth
    // uses up the limit and the ninth takes the effect out.
    Steps(4);
    EXPECT_TRUE(first->AsLimited()->Active()) << "one step of the first limit and the whole second remain";
    Steps(2);
    EXPECT_TRUE(object.Effects->Effects().empty()) << "the first add's automatic removal holds";

    for (const EffectType type : {EffectType::TimeLimited, EffectType::Persistent}) {
        const Ptr<ProbeEffectConfig> plain = Record<ProbeEffectConfig>(type, StepsOf(4));
        // Crosses the two conditions: the time-limited record has the flag off and the persistent
        // one has it on, so neither meets both.
        plain->Params.StackLimits = type == EffectType::Persistent; // Only limited types stack.
        EXPECT_NE(object.Effects->Add(plain, SlotKind::None, false), object.Effects->Add(plain, SlotKind::None, false))
            << ToString(type);
    }
}

TEST_F(EffectHolderTest, StatSumsAddUpAndPausingTellsOnce) {
    const Holders object = SpawnHolders();
    int told = 0;
    const Object listening; // The holder's teardown at the fixture's end tells again; this test has gone by then.
    object.Effects->EffectShipValuesChangeEvent.Add(&listening, [&](IEffectShipValuesProcessor&) { ++told; });
    std::vector<Ptr<IEffect>> effects;
    for (const float damage : {0.2f, 0.3f}) {
        const Ptr<ParamValuesEffectConfig> config = Record<ParamValuesEffectConfig>();
        config->Mult.DamageMultiplier = damage;
        config->Add.Hitpoints = 10;
        effects.push_back(object.Effects->Add(config, SlotKind::None, false));
    }
    EXPECT_EQ(told, 2);
    // Multipliers are summed, 0.2 + 0.3 = 0.5, not multiplied with one another, which would give
    // 0.06.
    EXPECT_FLOAT_EQ(object.Effects->MultiplyShipValues().DamageMultiplier, 0.5f);
    EXPECT_FLOAT_EQ(object.Effects->AdditionalShipValues().Hitpoints, 20);
    object.Effects->Pause({effects[0]});
    // Pausing an effect that is already paused changes no sum, so the count goes from 2 to 3 and
    // not to 4.
    object.Effects->Pause({effects[0]});
    EXPECT_EQ(told, 3);
    EXPECT_FLOAT_EQ(object.Effects->MultiplyShipValues().DamageMultiplier, 0.3f);
    object.Effects->Resume({effects[0]});
    // The resume and the removal tell once each, 3 + 2 = 5, and only the 0.2 of the first effect
    // is left.
    object.Effects->Remove(effects[1]);
    EXPECT_EQ(told, 5);
    EXPECT_FLOAT_EQ(object.Effects->MultiplyShipValues().DamageMultiplier, 0.2f);
}

TEST_F(EffectHolderTest, ARemovalFromInsideTheLastHookDestroysTheEffectOnce) {
    const Holders object = SpawnHolders();
    // The callback runs while the outer removal is still in progress. Without a guard the inner
    // Remove would enter the destroy hook again, and the count below would pass 1.
    ProbeEffect::NextAtDestroy = [](ProbeEffect& probe) {
        // As a last damage tick that kills its object would.
        probe.Holder()->Remove(Ptr<IEffect>(static_cast<IEffectLimited*>(&probe)));
        EXPECT_EQ(probe.Holder()->Effects().size(), 1u) << "still listed while it is destroyed";
    };
    const Ptr<IEffect> effect = object.Effects->Add(Record<ProbeEffectConfig>(), SlotKind::None, false);
    object.Effects->Remove(effect);
    EXPECT_EQ(dynamic_cast<ProbeEffect*>(effect.Get())->Destroys, 1);
    EXPECT_TRUE(object.Effects->Effects().empty());
}

// A bonus whose effect takes its object away as it starts, as a killing damage does to a pooled enemy: its next life
// starts with nothing.
TEST_F(EffectHolderTest, AnObjectThatGoesAwayDuringAnAddKeepsNothingIntoItsNextLife) {
    const Holders object = SpawnHolders();
    // The object is switched off inside OnStart, before the bonus holder's Add has returned, so
    // the teardown runs in the middle of the add.
    ProbeEffect::NextAtStart = [](ProbeEffect& probe) { probe.On()->SetActive(false); };
    const Ptr<ProbeEffectConfig> killer = Record<ProbeEffectConfig>();
    const Ref<IBonusData> bonus = object.Bonuses->Add(Bonus({killer}), SlotKind::None);
    EXPECT_TRUE(object.Effects->Effects().empty());
    EXPECT_TRUE(object.Bonuses->Bonuses().empty());
    // The caller gets an empty reference, not one to a bonus that the teardown has already thrown
    // out.
    EXPECT_FALSE(bonus);
    object.Object.Node->SetActive(true);
    EXPECT_TRUE(object.Effects->Effects().empty());
    EXPECT_TRUE(object.Bonuses->Bonuses().empty());

    // Taken from its pool again before the add has returned, as when a death spawns the next enemy at once.
    ProbeEffect::NextAtStart = [](ProbeEffect& probe) {
        // After off and on the object is active again when the add goes on, so a look at its
        // active state alone would not reveal that the bonus belongs to the life before.
        probe.On()->SetActive(false);
        probe.On()->SetActive(true);
    };
    const Ref<IBonusData> reborn = object.Bonuses->Add(Bonus({Record<ProbeEffectConfig>()}), SlotKind::None);
    EXPECT_FALSE(reborn);
    EXPECT_TRUE(object.Effects->Effects().empty());
    EXPECT_TRUE(object.Bonuses->Bonuses().empty());
}

TEST_F(EffectHolderTest, DisablingEmptiesBothHoldersEvenOfWhatTheTeardownGrants) {
    // Both orders of adding the components are tried, since the result must not depend on which
    // holder was there first.
    for (const bool bonusesFirst : {false, true}) {
        Plan plan;
        plan.Before = [&](SceneObject& node, Body&) {
            if (bonusesFirst)
                node.AddComponent<BonusHolder>();
            node.AddComponent<EffectHolder>();
            if (!bonusesFirst)
                node.AddComponent<BonusHolder>();
        };
        const Made made = Spawn(plan);
        const Ref<EffectHolder> effects = made.Node->GetComponent<EffectHolder>();
        const Ref<BonusHolder> bonuses = made.Node->GetComponent<BonusHolder>();
        const Ptr<BonusConfig> parting = Bonus({Record<ProbeEffectConfig>()});
        // Taken by the effect added on the next line. When that effect is torn down it grants a
        // new bonus into a holder that is being emptied; the probe of that bonus finds the slot
        // empty, so the chain ends there.
        ProbeEffect::NextAtDestroy = [&](ProbeEffect&) { bonuses->Add(parting, SlotKind::None); };
        effects->Add(Record<ProbeEffectConfig>(), SlotKind::None, false);
        bonuses->Add(Bonus({Record<ProbeEffectConfig>()}), SlotKind::None);
        made.Node->SetActive(false);
        EXPECT_TRUE(effects->Effects().empty()) << bonusesFirst;
        EXPECT_TRUE(bonuses->Bonuses().empty()) << bonusesFirst;
    }
}

TEST_F(EffectHolderTest, TheDeathChainCountersEndWithTheBattle) {
    // The counters are static and would otherwise carry kills over into the next battle; disposing
    // the context has to clear them.
    EffectGlobalValues::KillsByBodyTag()["drone"] = 3;
    Context->Dispose();
    EXPECT_TRUE(EffectGlobalValues::KillsByBodyTag().empty());
}

} // namespace
} // namespace corvane
