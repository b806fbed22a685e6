/*
 * Covers the two ways an effect gives hitpoints back: a single heal made of ordered steps, and a
 * running effect that returns part of the damage taken. Both work on a body that starts with 100
 * hitpoints, so percentages read directly as points. Damage is applied straight to the body, and
 * the result is read from its hitpoints.
 */
#include "game/model/battle/effects/heal_effects.h"

#include "effects_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using HealEffectsTest = EffectsFixture;

TEST_F(HealEffectsTest, AHealRunsItsStepsInOrderAndRaisesOnlyWhenAllowed) {
    struct Case {
        std::string Name;
        float Before;
        std::function<void(HealEffectConfig&)> Set;
        float After;
    };
    // Setting AddValue to 0 switches off the default ten, which leaves the raise to 30 and the
    // quarter of the full 100.
    const auto upToValue = [](HealEffectConfig& c) {
        c.Value = 30;
        c.AddValue = 0;
        c.AddPercent = 0.25f;
    };
    // The raising steps set a floor and the adding steps come after them. From 20, a Percent of
    // 0.5 lifts to 50 and the default ten makes 60. With upToValue, 20 becomes 30 and then 55,
    // while 40 is already above 30, so it only gains 25 and ends at 65.
    for (const Case& c :
         {Case{"ten by default", 20, [](HealEffectConfig&) {}, 30},
          Case{"to half, then ten", 20, [](HealEffectConfig& c) { c.Percent = 0.5f; }, 60},
          Case{"up to 30, then a quarter", 20, upToValue, 55}, Case{"above the target", 40, upToValue, 65},
          Case{"the dead stay dead", 0, [](HealEffectConfig&) {}, 0},
          Case{"unless raised", 0, [](HealEffectConfig& c) { c.AllowRaising = true; }, 10}}) {
        const Holders object = SpawnHolders();
        object.Object.Body->ApplyDamage({DamageType::Base, 100 - c.Before}, Vector2::Zero, true, DamageReason::Damage,
                                        nullptr);
        const Ptr<HealEffectConfig> config = Record<HealEffectConfig>(EffectType::Instant);
        c.Set(*config);
        object.Effects->Add(config, SlotKind::None, true);
        EXPECT_FLOAT_EQ(object.Object.Body->Hitpoints(), c.After) << c.Name;
    }
}

TEST_F(HealEffectsTest, DamageOfTheChosenTypesHealsWithinTheBudget) {
    const Holders object = SpawnHolders();
    const Ptr<HealByDamageEffectConfig> config = Record<HealByDamageEffectConfig>();
    config->DamageTypes = std::vector<DamageType>{DamageType::Base};
    config->HealMultiplier = 0.5f;
    // A share of the full 100, so the effect can return 10 points in its whole life.
    config->HealLimit = 0.1f;
    const Ptr<IEffect> effect = object.Effects->Add(config, SlotKind::None, false);
    const auto hit = [&](DamageType type, float value) {
        object.Object.Body->ApplyDamage({type, value}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    };
    hit(DamageType::Base, 10);
    EXPECT_FLOAT_EQ(object.Object.Body->Hitpoints(), 95);
    hit(DamageType::Special, 10);
    EXPECT_FLOAT_EQ(object.Object.Body->Hitpoints(), 85);
    // Half of 20 would be 10, but the first hit already used 5 of the budget. So 85 - 20 + 5 gives
    // 70, and the next hit heals nothing.
    hit(DamageType::Base, 20);
    EXPECT_FLOAT_EQ(object.Object.Body->Hitpoints(), 70) << "five of the ten of the budget were left";
    hit(DamageType::Base, 10);
    EXPECT_FLOAT_EQ(object.Object.Body->Hitpoints(), 60);
    object.Effects->Remove(effect);
    // The effect listens to the body's damage, and its listener has to go when it ends.
    EXPECT_FALSE(object.Object.Body->DamageEvent.HasListeners());
}

} // namespace
} // namespace corvane
