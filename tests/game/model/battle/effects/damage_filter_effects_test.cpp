/*
 * Checks how much of a damage the filter and multiplier effects of a holder let through, and how
 * long a scale effect keeps its entries on the body. The filter tests hit nobody: they add effects
 * and ask the holder's DamageFilter what is left. Each effect measures its part on the incoming
 * damage, and the parts add up. A pause or a spent time limit silences a filter, while a scale's
 * entries last until its effect is removed.
 */
#include "game/model/battle/effects/damage_filter_effects.h"

#include "effects_fixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace corvane {
namespace {

class DamageFilterEffectsTest : public EffectsFixture {
protected:
    // An item's number is the share taken away: 0.25 leaves 7.5 of 10. The list may hold empty
    // entries, which are passed over.
    Ptr<DamageFilterEffectConfig> Filter(std::vector<std::optional<DamageFilterItem>> items) {
        const Ptr<DamageFilterEffectConfig> config = Record<DamageFilterEffectConfig>();
        config->Filters = std::move(items);
        return config;
    }
    // Here the number is the share let through, the reverse of a filter item: 0.6 leaves 6 of 10,
    // and 2 doubles the damage.
    Ptr<DamageMultiplierEffectConfig> Multiplier(float value) {
        const Ptr<DamageMultiplierEffectConfig> config = Record<DamageMultiplierEffectConfig>();
        config->Value = value;
        return config;
    }
};

TEST_F(DamageFilterEffectsTest, FiltersOfAHolderAddUpOnTheDamageAsItCame) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        std::string Name;
        std::vector<Ptr<EffectConfig>> Effects;
        DamageValue Damage;
        float Left;
    };
    const DamageValue ten{DamageType::Base, 10};
    // In the first case each multiplier takes 5 of the original 10, which leaves 0. Applied one
    // after the other they would leave 2.5.
    const std::vector<Case> cases{
        {"two halves take all", {Multiplier(0.5f), Multiplier(0.5f)}, ten, 0},
        {"a quarter of its type", {Filter({DamageFilterItem{DamageType::Base, 0.25f}})}, ten, 7.5f},
        {"the later entry of a type wins",
         {Filter({DamageFilterItem{DamageType::Base, 1}, std::nullopt, DamageFilterItem{DamageType::Base, 0.5f}})},
         ten,
         5},
        {"another type passes", {Filter({DamageFilterItem{DamageType::Special, 1}})}, ten, 10},
        {"a whole filter stops infinity", {Filter({DamageFilterItem{DamageType::Base, 1}})}, DamageValue::Infinity, 0},
        {"a multiplier leaves infinity", {Multiplier(0)}, DamageValue::Infinity, inf},
        {"two lets twice through", {Multiplier(2)}, ten, 20},
    };
    for (const Case& c : cases) {
        const Holders object = SpawnHolders();
        for (const Ptr<EffectConfig>& config : c.Effects)
            object.Effects->Add(config, SlotKind::None, false);
        // Infinity minus infinity is not a number and equals nothing, so a whole filter has to
        // give a plain 0 here.
        EXPECT_EQ(object.Effects->DamageFilter(c.Damage).Value, c.Left) << c.Name;
    }
}

TEST_F(DamageFilterEffectsTest, APausedOrSpentFilterTakesNothingAndARemovedOneLeavesTheList) {
    const Holders object = SpawnHolders();
    const Ptr<DamageMultiplierEffectConfig> limited = Multiplier(0);
    limited->Params = {EffectType::TimeLimited, 0.1f, false};
    const Ptr<IEffect> shield = object.Effects->Add(limited, SlotKind::None, false);
    const Ptr<IEffect> armour = object.Effects->Add(Multiplier(0.6f), SlotKind::None, false);
    const DamageValue ten{DamageType::Base, 10};
    // The shield takes 10 and the armour 4, together more than the damage, yet the result stops at
    // 0 and does not turn negative.
    EXPECT_EQ(object.Effects->DamageFilter(ten).Value, 0);
    object.Effects->Pause({shield});
    EXPECT_FLOAT_EQ(object.Effects->DamageFilter(ten).Value, 6);
    object.Effects->Resume({shield});
    Run(0.2f);
    EXPECT_FLOAT_EQ(object.Effects->DamageFilter(ten).Value, 6) << "past its limit";
    object.Effects->Remove(armour);
    EXPECT_EQ(object.Effects->DamageFilter(ten).Value, 10);
}

TEST_F(DamageFilterEffectsTest, AScaleStaysOnTheBodyFromStartToEnd) {
    const Holders object = SpawnHolders();
    const Ptr<DamageScaleEffectConfig> config = Record<DamageScaleEffectConfig>();
    // The empty item adds nothing, so each effect puts one entry on the body. Both effects share
    // this record and thus the same item, and removing one effect must take out one entry, not
    // both.
    config->ScaleItems = std::vector<Ptr<OutgoingDamageScaleItem>>{Make<OutgoingDamageScaleItem>(), nullptr};
    const Ptr<IEffect> first = object.Effects->Add(config, SlotKind::None, false);
    const Ptr<IEffect> second = object.Effects->Add(config, SlotKind::None, false);
    EXPECT_EQ(object.Object.Body->OutgoingDamageItems().size(), 2u);
    object.Effects->Pause({first});
    EXPECT_EQ(object.Object.Body->OutgoingDamageItems().size(), 2u);
    object.Effects->Remove(first);
    EXPECT_EQ(object.Object.Body->OutgoingDamageItems().size(), 1u) << "the other effect's entry stays";
    object.Effects->Remove(second);
    EXPECT_TRUE(object.Object.Body->OutgoingDamageItems().empty());
}

} // namespace
} // namespace corvane
