/*
 * Checks when an ability may be used and how its texts are filled in. Use depends on a mask of
 * complexities held against the battle's options, on a list of modes that disable it, and on two
 * optional conditions. The texts pass through a string table shared by the whole process, so the
 * test that formats them sets it first and releases it at the end.
 */
#include "effects_fixture.h"
#include "game/ground/content/key_strings.h"
#include "game/ground/content/strings/i_string_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/modes/mode_point_config.h"
#include "game/model/modes/mode_point_data.h"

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
    // Complexities is a bit mask. Hard passes with 7 (binary 111) but not with 3 (binary 011), so
    // it needs the third bit, and Brutal is held against the same one. Normal fails with 1, so the
    // lowest bit is not its own. None passes even with an empty mask.
    for (const Case& c : {Case{MissionComplexity::Hard, 7, true}, Case{MissionComplexity::TeamUpGold, 7, true},
                          Case{MissionComplexity::Brutal, 7, true}, Case{MissionComplexity::Hard, 3, false},
                          Case{MissionComplexity::Brutal, 3, false}, Case{MissionComplexity::Normal, 1, false},
                          Case{MissionComplexity::None, 0, true}}) {
        GameplayOptions options;
        options.Complexity = c.Complexity;
        // The context takes its options at construction, so each case builds a new one.
        const Ptr<GameplayContext> battle =
            Make<GameplayContext>(options, std::vector<Ptr<IGameplaySystem>>{Ptr<IGameplaySystem>(
                                               static_cast<IGameplayQuestSystem*>(StandIns.Get()))});
        AbilityConfig ability;
        ability.Complexities = c.Complexities;
        EXPECT_EQ(ability.CheckModeAndComplexity(battle.Get()), c.Works)
            << static_cast<int>(c.Complexity) << " in " << c.Complexities;
    }
}

TEST_F(AbilityChecks, APointWithoutAModeDisablesNoAbility) {
    GameplayOptions options;
    // The point has a config but a null mode. The check must get past that null, and with no mode
    // to compare, the disable list has nothing to match.
    options.Point = Make<ModePointData>(nullptr, Make<ModePointConfig>());
    const Ptr<GameplayContext> battle = Make<GameplayContext>(
        options,
        std::vector<Ptr<IGameplaySystem>>{Ptr<IGameplaySystem>(static_cast<IGameplayQuestSystem*>(StandIns.Get()))});
    AbilityConfig ability;
    ability.ModesForDisable = std::vector<ModeConfigLink>{ModeConfigLink(ConfigId<ModeConfig>(41))};
    EXPECT_TRUE(ability.CheckModeAndComplexity(battle.Get()));
}

TEST(AbilityTexts, TheTitleTakesTheLevelAndTheDescriptionItsParameters) {
    StringSystem::Strings = Make<KeyStrings>();
    // A shared pointer made with a deleter calls it even when it holds null, so the string system
    // is released however the test ends.
    const std::shared_ptr<void> release(nullptr, [](void*) { StringSystem::ReleaseInstance(); });
    AbilityConfig ability;
    ability.Title = "ability_title";
    ability.Description = "ability_description";
    // Rank counts from zero and the title shows one more, so 4 gives 5. Negative ranks are held at
    // zero: -3 shows 1, not -2.
    for (const auto& [rank, title] :
         {std::pair{0, "ability_title 1"}, std::pair{-3, "ability_title 1"}, std::pair{4, "ability_title 5"}}) {
        ability.Rank = rank;
        EXPECT_EQ(ability.TitleFormattedLocalized(), title) << rank;
    }
    EXPECT_EQ(ability.DescriptionFormattedLocalized(), "ability_description");
    // The key strings answer with the key followed by the arguments, which shows that both
    // parameters arrive and in which order.
    ability.DescriptionParameters = std::vector<std::string>{"20", "3"};
    EXPECT_EQ(ability.DescriptionFormattedLocalized(), "ability_description 20 3");
}

TEST(AbilityTexts, AnAbilityIsAvailableWhileBothItsConditionsHold) {
    // A forced result makes the condition's answer independent of any game state.
    const auto fixed = [](bool value) {
        const Ptr<Condition> condition = Make<Condition>();
        condition->ForceResultValue = value;
        return condition;
    };
    struct Case {
        Ptr<Condition> Show;
        Ptr<Condition> Available;
        bool Expected;
    };
    // A null condition counts as met, so an ability with neither is available; a single failing
    // one is enough to close it.
    for (const Case& c : {Case{nullptr, nullptr, true}, Case{fixed(true), fixed(true), true},
                          Case{fixed(false), nullptr, false}, Case{nullptr, fixed(false), false}}) {
        AbilityConfig ability;
        ability.ShowCondition = c.Show;
        ability.AvailableCondition = c.Available;
        EXPECT_EQ(ability.Available(), c.Expected) << !!c.Show << " " << !!c.Available;
    }
}

} // namespace
} // namespace corvane
