/*
 * Checks two small battle systems: a stage that numbers enemies and recognises the team-up tiers,
 * and the target system that works out which layers a laser can hit. The numbering test needs
 * nothing but a bare GameplayStage, while the other two work with a battle context. The laser test
 * changes the shared physics layer matrix first, because a mask is worked out once and then kept.
 */
#include "game/model/battle/controller/gameplay_minor_systems.h"

#include "battle_fixture.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/story_mode.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A zone's number sits in the bits from 48 upward and the enemy's own count below them, so 2 + 2 *
// Zone is enemy 2 of the second zone started.
constexpr uint64_t Zone = uint64_t{1} << 48;

TEST(GameplayStage, EnemiesAreNumberedByZoneAndANestedZoneGivesBackTheOuterCount) {
    GameplayStage stage;
    EXPECT_EQ(stage.NextEnemyShipUID(), 1u) << "outside any zone";
    EXPECT_EQ(stage.NextEnemyShipUID(), 2u);
    stage.ZoneStart();
    EXPECT_EQ(stage.NextEnemyShipUID(), 2 + Zone) << "a zone's first enemy is its number 2";
    EXPECT_EQ(stage.NextEnemyShipUID(), 3 + Zone);
    // This zone opens inside the first, so the outer count, 3 so far, has to be put aside: after
    // the inner end it goes on with 4, not with 2.
    stage.ZoneStart();
    EXPECT_EQ(stage.NextEnemyShipUID(), 2 + 2 * Zone);
    stage.ZoneEnd();
    EXPECT_EQ(stage.NextEnemyShipUID(), 4 + Zone) << "the outer zone counts on under its own number";
    stage.ZoneEnd();
    EXPECT_EQ(stage.NextEnemyShipUID(), 3u);
    stage.ZoneStart();
    EXPECT_EQ(stage.NextEnemyShipUID(), 2 + 3 * Zone) << "zones are numbered in the order they start";
    stage.ZoneEnd();
    // No zone is open any more. The outside count stood at 3 and must go on to 4 as if this call
    // had not been made.
    stage.ZoneEnd();
    EXPECT_EQ(stage.NextEnemyShipUID(), 4u) << "an unmatched end stays outside";
}

class GameplayStageTest : public BattleFixture {};

TEST_F(GameplayStageTest, FliesTheTeamUpTiersInAnyModeButTheChallenges) {
    const auto config = Make<StoryModeConfig>();
    const auto mode = Make<StoryModeData>(config);
    GameplayOptions options;
    options.Point = Make<ModePointData>(Ref<IModeImplementation>(mode.Get()), Make<ModePointConfig>());
    const auto context = Make<GameplayContext>(options, std::vector<Ptr<IGameplaySystem>>{Ptr<IGameplaySystem>(
                                                            static_cast<IGameplayQuestSystem*>(StandIns.Get()))});
    GameplayStage stage;
    stage.Init(*context);
    EXPECT_TRUE(stage.IsTeamUp(MissionComplexity::TeamUpBronze)) << "a story battle";
    EXPECT_FALSE(stage.IsTeamUp(MissionComplexity::Hard));

    // The context reaches this config through the point and its mode, so the second Init sees the
    // change without a new context.
    config->GameplayType = ModeGameplayType::Challenge;
    stage.Init(*context);
    EXPECT_FALSE(stage.IsTeamUp(MissionComplexity::TeamUpBronze));
}

class GameplayTargetSystemTest : public BattleFixture {};

TEST_F(GameplayTargetSystemTest, ALaserHitsTheEnemyObjectsItsLayerMeetsAndTheMaskIsKept) {
    const auto bit = [](BodyLayer layer) { return LayerMatrix::MaskOf(static_cast<int>(layer)); };
    LayerMatrix& layers = Physics::Current().Layers;
    const int shots = static_cast<int>(BodyLayer::LocalPlayerBullets);
    // This has to come before the first GetLaserMask for the layer; a later change no longer
    // reaches the mask, as the last check shows.
    layers.SetMeet(shots, static_cast<int>(BodyLayer::LowerEnemy), false);
    const Ref<IGameplayTargetSystem> targets = Context->Target();
    ASSERT_TRUE(targets);

    const uint32_t mask = targets->GetLaserMask(BodyLayer::LocalPlayerBullets);
    EXPECT_TRUE(mask & bit(BodyLayer::NormalEnemy));
    EXPECT_TRUE(mask & bit(BodyLayer::Wall));
    EXPECT_TRUE(mask & bit(BodyLayer::FragileEnemyBullets));
    EXPECT_FALSE(mask & bit(BodyLayer::LowerEnemy)) << "the physics ignores that pair";
    EXPECT_FALSE(mask & bit(BodyLayer::EnemyBullets)) << "only fragile bullets";
    EXPECT_FALSE(mask & bit(BodyLayer::LocalPlayer));

    layers.SetMeet(shots, static_cast<int>(BodyLayer::NormalEnemy), false);
    EXPECT_EQ(targets->GetLaserMask(BodyLayer::LocalPlayerBullets), mask) << "kept, not computed again";
}

} // namespace
} // namespace corvane
