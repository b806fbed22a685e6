#include "effects_fixture.h"
#include "game/mechanics/abilities/ability_config.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using AbilityChecks = EffectsFixture;

TEST_F(AbilityChecks, TeamUpTiersAndBrutalCountAsHard) {
    struct Case {
        MissionComplexity Complexity;
        int32_t Complexities;
        bool Works;
    };
    // The mask 7 has the bits 4, 2 and 1, and 3 lacks the 4. Hard and Brutal pass with 7 and fail
    // with 3, so both hang on the bit 4. Without a complexity, even an empty mask passes.
    for (const Case& c : {Case{MissionComplexity::Hard, 7, true}, Case{MissionComplexity::TeamUpGold, 7, true},
                          Case{MissionComplexity::Brutal, 7, true}, Case{MissionComplexity::Hard, 3, false},
                          Case{MissionComplexity::Brutal, 3, false}, Case{MissionComplexity::Normal, 1, false},
                          Case{MissionComplexity::None, 0, true}}) {
        GameplayOptions options;
        options.Complexity = c.Complexity;
        const Ptr<GameplayContext> battle =
            Make<GameplayContext>(options, std::vector<Ptr<IGameplaySystem>>{Ptr<IGameplaySystem>(
                                               static_cast<IGameplayQuestSystem*>(StandIns.Get()))});
        AbilityConfig ability;
        ability.Complexities = c.Complexities;
        EXPECT_EQ(ability.CheckModeAndComplexity(battle.Get()), c.Works)
            << static_cast<int>(c.Complexity) << " in " << c.Complexities;
    }
}

} // namespace
} // namespace corvane
