/*
 * These tests send combo, score, coin and counter effects through a ship's effect holder and read
 * the results from the context's GameplayScore. That one score object lives through the whole
 * test, so later expectations build on earlier steps.
 */
#include "game/model/battle/effects/score_effects.h"

#include "effects_fixture.h"
#include "game/ground/content/configs/tag_config.h"
#include "game/model/battle/controller/gameplay_score.h"
#include "game/model/mechanics/mechanic_config.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class ScoreEffectsTest : public EffectsFixture {
protected:
    ScoreEffectsTest() { Mechanics->ComboBonusMax = 3; }

    // Builds an instant config, lets the caller change its fields and adds it with automatic
    // removal. Without a setter the config's own defaults are what is tested.
    template <class T>
    void Once(const Holders& ship, const std::function<void(T&)>& set = {}) {
        const Ptr<T> config = Record<T>(EffectType::Instant);
        // Calling an empty std::function throws, so the default argument has to be skipped.
        if (set)
            set(*config);
        ship.Effects->Add(config, SlotKind::None, true);
    }

    Ptr<MechanicConfig> Mechanics = ResourceSystem::CreateSingleton<MechanicConfig>();
    Ref<GameplayScore> Score = Context->Score().As<GameplayScore>();
};

TEST_F(ScoreEffectsTest, ComboStepsCountWholeAndScoreCoinsAndCountersReachTheScore) {
    const Holders ship = SpawnHolders({.Layer = BodyLayer::LocalPlayer});
    Once<AddComboEffectConfig>(ship, [](AddComboEffectConfig& c) { c.Value = 0.9f; });
    EXPECT_EQ(Score->Combo(), 1) << "0.9 is no step";
    // The 1.7 counts as one step, from 1 to 2. Fractions are not saved up either: 0.9 and 1.7 make
    // 2.6, which would have given two steps.
    Once<AddComboEffectConfig>(ship, [](AddComboEffectConfig& c) { c.Value = 1.7f; });
    EXPECT_EQ(Score->Combo(), 2);
    Once<AddScoreEffectConfig>(ship);
    EXPECT_EQ(Score->Score(), 0) << "the default adds nothing";
    // 10 points at a combo of 2 make 20.
    Once<AddScoreEffectConfig>(ship, [](AddScoreEffectConfig& c) { c.Value = 10; });
    EXPECT_EQ(Score->Score(), 20) << "times the combo";
    const int32_t coins = Score->Coins();
    Once<AddCoinsEffectConfig>(ship);
    EXPECT_EQ(Score->Coins(), coins + 1);

    const Ptr<TagConfig> crates = ResourceSystem::Create<TagConfig>("Tags/Crates", 4321);
    Once<AddCustomCounterEffectConfig>(ship, [&](AddCustomCounterEffectConfig& c) {
        c.CounterTag = crates;
        c.Count = 4;
    });
    EXPECT_EQ(Score->CustomCounters().at(4321u), 4);
}

TEST_F(ScoreEffectsTest, ResetLocksNestAndHoldOnlyWhileTheirEffectsLive) {
    const Holders ship = SpawnHolders({.Layer = BodyLayer::LocalPlayer});
    // The combo starts at 1, so adding 2 brings it to 3.
    Score->AddCombo(2);
    const Ptr<IEffect> first = ship.Effects->Add(Record<LockResetComboEffectConfig>(), SlotKind::None, false);
    const Ptr<IEffect> second = ship.Effects->Add(Record<LockResetComboEffectConfig>(), SlotKind::None, false);
    Once<ResetComboEffectConfig>(ship);
    EXPECT_EQ(Score->Combo(), 3);
    ship.Effects->Remove(first);
    Once<ResetComboEffectConfig>(ship);
    EXPECT_EQ(Score->Combo(), 3) << "one lock still holds";
    ship.Effects->Remove(second);
    // With both locks gone the same reset gets through, and it goes back to 1, not to 0.
    Once<ResetComboEffectConfig>(ship);
    EXPECT_EQ(Score->Combo(), 1);
}

} // namespace
} // namespace corvane
