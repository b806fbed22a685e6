/*
 * Checks how GameplayOptions fills itself from a mission's configs: the background of the stage,
 * the options for the chosen complexity, and the answers given when there is no mode point. The
 * fixture registers a stage under id 20 and a mission under id 21 that names the stage by id, and
 * the tests build their options from the mission's id. The stage's background stats are set before
 * the options that should draw from them are built.
 */
#include "game/model/battle/controller/gameplay_options.h"

#include "game/model/mechanics/balance_configs.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/missions/mission_stage_config.h"
#include "game/model/modes/mode_point_config.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using enum MissionComplexity;

// A mission whose stage draws its background from one weighted stat, with an option for Easy alone.
struct GameplayOptionsTest : BalanceConfigs {
    GameplayOptionsTest() {
        Stage = ResourceSystem::Create<MissionStageConfig>("Stages/S", 20);
        // The stage's own background. The tests draw 32 instead, so the id alone tells a drawn
        // background from this one.
        Stage->BackgroundParams = ConfigId<StageBackgroundParamsConfig>(31u);
        Mission = ResourceSystem::Create<GameMissionConfig>("Missions/M", 21);
        Mission->StageConfig = ConfigId<MissionStageConfig>(20u);
        Mission->ComplexityOptions = {{GameMissionComplexityOption{.Complexity = Easy, .KillingGoal = 5}}};
    }

    // The single item carries the whole weight, so a weighted draw can give no other background
    // than the one named. Each call replaces the stats set by the one before.
    void DrawFrom(bool holds, uint32_t background) {
        const auto condition = Make<Condition>();
        condition->ForceResultValue = holds;
        const BackgroundStatItem item{.Background = ConfigId<StageBackgroundParamsConfig>(background), .Weight = 1};
        Stage->BackgroundStats = {{BackgroundStat{.Condition = condition, .Items = {{item}}}}};
    }

    Ptr<MissionStageConfig> Stage;
    Ptr<GameMissionConfig> Mission;
};

TEST_F(GameplayOptionsTest, TheBackgroundIsDrawnFromTheStageOrElseIsItsOwn) {
    DrawFrom(true, 32);
    const GameplayOptions drawn(nullptr, nullptr, Easy, ConfigId<GameMissionConfig>(21u));
    EXPECT_EQ(drawn.Mission.ConfigId(), 21u);
    EXPECT_EQ(drawn.Background.ConfigId(), 32u);
    EXPECT_TRUE(drawn.Master);
    EXPECT_EQ(drawn.Complexity, Easy);

    DrawFrom(false, 32);
    const GameplayOptions fallback(nullptr, nullptr, Easy, ConfigId<GameMissionConfig>(21u));
    EXPECT_EQ(fallback.Background.ConfigId(), 31u) << "no stat holds";

    const GameplayOptions none(nullptr, nullptr, Easy);
    EXPECT_FALSE(none.Mission) << "neither a mission nor a point to take one from";
    EXPECT_FALSE(none.Background);
}

TEST_F(GameplayOptionsTest, AComplexityWithoutAnOptionHasNoneAndOutsideAModeTheModesAnswersAreEmpty) {
    const GameplayOptions easy(nullptr, nullptr, Easy, ConfigId<GameMissionConfig>(21u));
    ASSERT_TRUE(easy.MissionComplexityOptions());
    EXPECT_EQ(easy.MissionComplexityOptions()->KillingGoal, 5);
    const GameplayOptions hard(nullptr, nullptr, Hard, ConfigId<GameMissionConfig>(21u));
    EXPECT_FALSE(hard.MissionComplexityOptions());

    // Both pointers were null, so whatever a mode or its point would answer comes out empty, zero
    // or false instead of failing.
    EXPECT_FALSE(easy.ModeComplexityOption());
    EXPECT_EQ(easy.MissionStageLevel(), 0);
    EXPECT_FALSE(easy.TournamentLeague.Valid());
    EXPECT_FALSE(easy.Coop || easy.FirstPass || easy.IsBonusShip || easy.Room || easy.Carrier);
}

} // namespace
} // namespace corvane
