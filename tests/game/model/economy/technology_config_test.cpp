/*
 * Checks two configs that are read by level. A technology adds up modifiers and effects from its
 * tables, and a lab limits its level to the rows it has. Both are filled in memory and asked
 * directly, without a config database.
 */
#include "game/model/economy/technologies/technology_config.h"

#include "game/model/mechanics/lab_config.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(TechnologyConfig, SumsItsModifiersAndEffectsUpToALevel) {
    TechnologyConfig config;
    // Level 0 adds 1 and levels 1 to 3 add 0.5 each, so level 3 gives 1 + 3 × 0.5 = 2.5. The null
    // row is skipped.
    config.Modifiers = {{{.MinLevel = 0, .MaxLevel = 0, .LevelModifier = 1}},
                        std::nullopt,
                        {{.MinLevel = 1, .MaxLevel = 3, .LevelModifier = 0.5f}}};
    EXPECT_FLOAT_EQ(config.GetModifier(0), 1);
    EXPECT_FLOAT_EQ(config.GetModifier(3), 2.5f);
    EXPECT_THROW(config.GetModifier(4), Error) << "level 4 has no row";

    // A point counts once its progress value is reached: 1 reaches neither, 5 reaches both.
    config.ProgressPoints = {{{.ProgressValue = 2, .EffectParams = {.Add = {.Hitpoints = 10}}}},
                             {{.ProgressValue = 5, .EffectParams = {.Mul = {.DamageMultiplier = 0.1f}}}}};
    EXPECT_EQ(config.CalcGearScoreEffectsStats(1).Add, ParamValues::Zero);
    EXPECT_EQ(config.CalcGearScoreEffectsStats(5).Add.Hitpoints, 10);
    EXPECT_FLOAT_EQ(config.CalcGearScoreEffectsStats(5).Mul.DamageMultiplier, 0.1f);

    config.GearScoreStatsTable = {{{.Level = 2, .Stats = {.Shield = 4}}}};
    EXPECT_EQ(config.GetGearScoreParamValues(2).Shield, 4);
    // A level missing from this table gives zero stats, whereas a missing modifier level throws.
    EXPECT_EQ(config.GetGearScoreParamValues(3), ParamValues::Zero);
}

TEST(LabConfig, ReadsItsRowsWithinTheLevelsItDescribes) {
    LabConfig lab;
    lab.LabLevelsConfig = {{.MaxTechLevel = 5}, {.MaxTechLevel = 10}, {.MaxTechLevel = 15}};
    lab.MaxLevel = 7; // Past the rows: the last row described is the highest.
    EXPECT_EQ(lab.EffectiveMaxLevel(), 3);
    EXPECT_EQ(lab.MaxTechLevel(), 15);
    EXPECT_EQ(lab.MaxTechLevelAt(0), 5) << "a level below 1 counts as 1";
    EXPECT_EQ(lab.MaxTechLevelAt(2), 10);
    EXPECT_EQ(lab.MaxTechLevelAt(9), 15);
    // Rows are counted from 1, so three rows end at level 3.
    EXPECT_EQ(lab.Row(4), nullptr);
    lab.MaxLevel = 2;
    EXPECT_EQ(lab.MaxTechLevel(), 10);
    EXPECT_EQ(LabConfig().MaxTechLevel(), 0);
    EXPECT_EQ(LabConfig().MaxTechLevelAt(1), 0);
}

} // namespace
} // namespace corvane
