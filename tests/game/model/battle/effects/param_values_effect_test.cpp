/*
 * Checks in which battles an effect's parameter values count. Each case builds a context from a
 * co-op flag and an optional point, starts one effect in it directly rather than through a holder,
 * and reads the effect's sums. Values that do not count read as 0, for the multiplier as well as
 * for the addition.
 */
#include "game/model/battle/effects/param_values_effect.h"

#include "effects_fixture.h"
#include "game/model/modes/mode_point_data.h"

#include <gtest/gtest.h>

#include <optional>

namespace corvane {
namespace {

using ParamValuesEffectTest = EffectsFixture;

TEST_F(ParamValuesEffectTest, TheValuesCountOnlyWhereThePointAndTheBattleLetThem) {
    struct Case {
        std::string Name;
        // No list and an empty list both mean no restriction, while a filled list also fails where
        // the battle has no point at all.
        std::optional<std::vector<ModePointType>> Only;
        bool OnlyForCoop;
        // None: the battle has no point.
        std::optional<ModePointType> At;
        bool Coop;
        bool Counts;
    };
    // A co-op battle's context says what of it is still to come; only its flag matters here.
    const std::vector<ModePointType> bosses{ModePointType::Boss};
    // Both conditions must hold: the last case stands on a boss point, which its list allows, yet
    // it reads 0 because the battle is not co-op.
    for (const Case& c : {
             Case{"everywhere", std::nullopt, false, ModePointType::Common, false, true},
             Case{"an empty list is everywhere", std::vector<ModePointType>{}, false, std::nullopt, false, true},
             Case{"bosses only, on a common point", bosses, false, ModePointType::Common, false, false},
             Case{"bosses only, on a boss point", bosses, false, ModePointType::Boss, false, true},
             Case{"bosses only, with no point", bosses, false, std::nullopt, false, false},
             Case{"co-op only, alone", std::nullopt, true, ModePointType::Boss, false, false},
             Case{"co-op only, together", std::nullopt, true, ModePointType::Common, true, true},
             Case{"co-op and bosses, alone on a boss point", bosses, true, ModePointType::Boss, false, false},
         }) {
        GameplayOptions options;
        options.Coop = c.Coop;
        // Skipped for the cases without a point, which leaves options.Point as it was made.
        if (c.At) {
            const Ptr<ModePointConfig> point = Make<ModePointConfig>();
            point->PointType = *c.At;
            options.Point = Make<ModePointData>(nullptr, point);
        }
        const Ptr<GameplayContext> battle =
            Make<GameplayContext>(options, std::vector<Ptr<IGameplaySystem>>{Ptr<IGameplaySystem>(
                                               static_cast<IGameplayQuestSystem*>(StandIns.Get()))});
        const Ptr<ParamValuesEffectConfig> config = Record<ParamValuesEffectConfig>();
        config->Add.Hitpoints = 100;
        config->Mult.Hitpoints = 0.5f;
        config->OnlyForPointTypes = c.Only;
        config->OnlyForCoop = c.OnlyForCoop;
        const Ptr<IEffect> made = config->MakeEffect();
        // The effect gets a plain pointer to the context, so battle must live until Destroy at the
        // end of the round.
        made->Start(battle.Get(), nullptr, SlotKind::None, nullptr, false);
        const auto* effect = dynamic_cast<ParamValuesEffect*>(made.Get());
        EXPECT_EQ(effect->IsValidMode(), c.Counts) << c.Name;
        EXPECT_FLOAT_EQ(effect->Additional().Hitpoints, c.Counts ? 100 : 0) << c.Name;
        EXPECT_FLOAT_EQ(effect->Multiply().Hitpoints, c.Counts ? 0.5f : 0) << c.Name;
        // Only values that were not 0 before can show that the pause takes them away, so the other
        // cases skip this step.
        if (c.Counts) {
            made->AsLimited()->SetPaused(true);
            EXPECT_FLOAT_EQ(effect->Additional().Hitpoints, 0) << c.Name << ", paused";
            EXPECT_FLOAT_EQ(effect->Multiply().Hitpoints, 0) << c.Name << ", paused";
        }
        made->Destroy();
    }
}

} // namespace
} // namespace corvane
