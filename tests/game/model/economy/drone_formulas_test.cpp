#include "game/model/economy/items/mates/mate_utility.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The server prices a drone's level with these, so a value that moves here moves what the player pays.
TEST(DroneFormulas, ExperienceAndPricesFollowTheCurvesWithTheirCapsAndSteps) {
    struct Row {
        int32_t Level, Experience, Credits, Crystals;
    };
    // Level 1: 106.98 rounds to 107; 100 is capped at 40000; past 100 the flat values hold.
    for (const Row row : {Row{1, 107, 10, 1}, Row{2, 100, 20, 1}, Row{20, 2017, 840, 6}, Row{60, 20129, 3900, 49},
                          Row{100, 40000, 10000, 100}, Row{101, 50000, 20000, 140}}) {
        SCOPED_TRACE(row.Level);
        EXPECT_EQ(MateUtility::GetMateUpgradeExperience(row.Level), row.Experience);
        EXPECT_EQ(MateUtility::GetMateUpgradeCreditPrice(row.Level), row.Credits);
        EXPECT_EQ(MateUtility::GetMateUpgradeCrystalPrice(row.Level), row.Crystals);
    }
}

} // namespace
} // namespace corvane
