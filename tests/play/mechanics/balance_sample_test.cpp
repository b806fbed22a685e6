/*
 * Boots one client and reads the loaded balance through the static config accessors, after Boot
 * has run. The stat table is asked for a list of group and rank pairs, then used to calculate
 * enemy and player ships, so both its coverage and the values it yields are checked. The remaining
 * lines compare single fields of other configs with the values authored for the sample, so a
 * rebalance of those fields has to be matched here.
 */
#include "game/model/mechanics/coop_service_config.h"
#include "game/model/mechanics/gameplay_config.h"
#include "game/model/mechanics/lab_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/premium_manager_config.h"
#include "game/model/mechanics/stats/magic.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The sample game's balance, as the client loads it from the compiled configs.
TEST(BalanceSample, EveryBalanceConfigLoadsAndTheStatTableCoversTheSampleGroups) {
    ClientDriver client;
    client.Boot();

    const MechanicConfig& mechanics = *MechanicConfig::Instance();
    const std::pair<StatGroup, Rank> used[] = {
        {StatGroup::ShipPlayer, Rank::S},  {StatGroup::ShipMate, Rank::A},    {StatGroup::MateG1, Rank::A},
        {StatGroup::ShipEnemy, Rank::C},   {StatGroup::ShipEnemy, Rank::SS},  {StatGroup::DamageTech, Rank::C},
        {StatGroup::DefenceTech, Rank::C}, {StatGroup::SpecialTech, Rank::C},
    };
    for (const auto& [group, rank] : used) {
        // The expectation sits on one source line for all pairs, so the trace is what names the
        // pair that failed.
        SCOPED_TRACE(ToString(group) + " " + ToString(rank));
        EXPECT_GT(MechanicConfig::GetStatBonusConfig(group, rank).MaxLevel, 0);
    }
    // A boss outlasts the swarm of its level, and a ship grows with its level.
    const auto enemy = [](Rank rank) {
        // Rank is the only input that differs between two calls; the level stays at 10 for both.
        return Magic::CalcValues(StatGroup::ShipEnemy, rank, 10, 0, SecureParamValues::Zero).Hitpoints;
    };
    // The bound is strict: if a C ship had 100 hitpoints, an S ship with exactly 1000 would fail.
    EXPECT_GT(enemy(Rank::S), 10 * enemy(Rank::C));
    const auto ship = [](int32_t level) {
        return Magic::GetPlayerShipBasePower(
            Magic::CalcValues(StatGroup::ShipPlayer, Rank::C, level, 0, SecureParamValues::One));
    };
    EXPECT_GT(ship(2), ship(1));
    EXPECT_EQ(MechanicConfig::GetNearestRank(StatGroup::ShipPlayer, 45), Rank::B);
    EXPECT_EQ(MechanicConfig::GetComplexityInfo(MissionComplexity::TeamUpGold)->Title, "complexity_team_up_gold");
    EXPECT_TRUE(MechanicConfig::GetRankInfo(Rank::SSS));
    EXPECT_EQ(mechanics.Maintenance.FbUrl(), std::string(MaintenanceConfig::FbSitePrefix) + "corvane.game");

    EXPECT_EQ(mechanics.CoopServiceConfigPVE.Load()->InviteBatchSize, 3);
    EXPECT_EQ(mechanics.CoopServiceConfigPVP.Load()->RejectTtlSeconds, 600);
    EXPECT_EQ(mechanics.LabConfig.Load(), LabConfig::Instance());
    EXPECT_EQ(LabConfig::Instance()->EffectiveMaxLevel(), 5);
    EXPECT_FALSE(LabConfig::Instance()->LabLevelsConfig.front().UpgradeCondition);
    EXPECT_EQ(PremiumManagerConfig::Instance()->VipCount(), 2);
    EXPECT_TRUE(GameplayConfig::Instance()->GetHealthBar(HealthBarType::Boss));
    EXPECT_TRUE(DebugMechanicConfig::Instance());
}

} // namespace
} // namespace corvane
