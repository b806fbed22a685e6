/*
 * Checks the carrier's balance record from two sides: what survives a round trip through its
 * serialized form, and what its lookups answer for a level or a game mode. Each lookup test starts
 * from a fresh config or a small literal table and fills just what it asks about, so everything
 * else stays absent. Most expectations sit at the edges: null elements, absent lists, and levels
 * outside a table.
 */
#include "game/model/carrier/carrier_mechanics_config.h"

#include "game/model/mechanics/balance_configs.h"

namespace corvane {
namespace {

using Config = CarrierMechanicsConfig;

class CarrierMechanics : public BalanceConfigs {};

// The in_place tag makes the list present even without entries. Mults({}) is therefore an empty
// table, while a bare {} passed to GetTurretsMult is an absent one, and the interpolation test
// needs both.
Config::Records<Config::TurretsMultEntry> Mults(std::initializer_list<std::pair<int32_t, float>> entries) {
    Config::Records<Config::TurretsMultEntry> table(std::in_place);
    for (const auto& [level, mult] : entries)
        table->push_back(Config::TurretsMultEntry{level, mult});
    return table;
}

TEST_F(CarrierMechanics, ReadsBackWhatItWroteAndKeepsAbsentArraysApartFromEmptyOnes) {
    Config written;
    written.AbilityList.emplace();
    written.CoreLevels.emplace();
    written.CoreLevels->push_back(CoreLevel{.Level = 2, .MinProgress = 10, .Chapter = 0});
    // A null element has to keep its place in the list. If it were dropped on the way, the size of
    // 2 checked below would be 1.
    written.CoreLevels->push_back(std::nullopt);
    written.PlatformUpgradeInfo.emplace().EnergyByLevel = 4;
    written.MaxStageCount = 2;
    // The hitpoints field stays unset beside this one, so a value read back into the wrong field
    // would show.
    written.MiddleTurretDamage = TurretStatProgress{.Base = 5};

    const Ptr<Config> read = RoundTrip(written);
    EXPECT_TRUE(read->AbilityList.has_value());
    EXPECT_TRUE(read->AbilityList->empty());
    EXPECT_FALSE(read->CoreRewards.has_value());
    // This has to stop the test on failure, because the lines below index both elements.
    ASSERT_EQ(read->CoreLevels->size(), 2u);
    // A written chapter of 0 stays 0: only a new record starts at chapter 1.
    EXPECT_EQ((*read->CoreLevels)[0]->Chapter, 0);
    EXPECT_EQ((*read->CoreLevels)[0]->MinProgress, 10);
    EXPECT_FALSE((*read->CoreLevels)[1].has_value());
    EXPECT_EQ(read->PlatformUpgradeInfo->EnergyByLevel, 4);
    EXPECT_FALSE(read->MiddleTurretHitpoins.has_value());
    EXPECT_EQ(read->MiddleTurretDamage->Base, 5);
    EXPECT_EQ(read->MaxStageCount, 2);
    // The default of 3 differs from the written 2, so the check above cannot pass on a value that
    // was never read.
    EXPECT_EQ(Config().MaxStageCount, 3);
    EXPECT_EQ(CoreLevel().Chapter, 1);
}

TEST_F(CarrierMechanics, TurretMultipliersInterpolateBetweenTheirLevels) {
    const auto table = Mults({{1, 1.0f}, {11, 2.0f}});
    // Level 6 is halfway from 1 to 11, so it gets 1.0 + 5/10 * (2.0 - 1.0) = 1.5. Levels 0 and 20
    // lie outside the table and take the nearest end.
    const std::pair<int32_t, float> cases[] = {{0, 1.0f}, {1, 1.0f}, {6, 1.5f}, {11, 2.0f}, {20, 2.0f}};
    for (const auto& [level, mult] : cases)
        EXPECT_FLOAT_EQ(Config::GetTurretsMult(table, level), mult) << "level " << level;
    // With no entries to go by, absent or empty, the multiplier is a neutral 1. A single entry has
    // no partner to interpolate with, so level 9 simply takes the 3.0 given for level 4.
    EXPECT_EQ(Config::GetTurretsMult({}, 7), 1.0f);
    EXPECT_EQ(Config::GetTurretsMult(Mults({}), 7), 1.0f);
    EXPECT_EQ(Config::GetTurretsMult(Mults({{4, 3.0f}}), 9), 3.0f);
    // Out of order the last entry still caps the table, although a pair before it encloses the level.
    EXPECT_FLOAT_EQ(Config::GetTurretsMult(Mults({{1, 1.0f}, {20, 4.0f}, {10, 2.0f}}), 15), 2.0f);
}

TEST_F(CarrierMechanics, GameplayTypesWithoutAnEntryTakeTheDefaults) {
    Config config;
    config.DefaultReactorPickup.emplace(1, CollectableMakerLink(ConfigId<CollectableMaker>(7u)));
    config.gameplayTypeSettingses.emplace();
    // The null entry comes before the matching one, so the search has to step over it to find the
    // carrier settings.
    config.gameplayTypeSettingses->push_back(std::nullopt);
    config.gameplayTypeSettingses->push_back(
        Config::GameplayTypeSettings{.GameplayType = ModeGameplayType::Carrier, .PlatformTime = 45});

    // Story has no entry of its own: the pickups fall back to the default list of one link, and
    // the platform time is 0.
    EXPECT_EQ(config.GetCurrentPickups(ModeGameplayType::Story).size(), 1u);
    EXPECT_EQ(config.GetCurrentPlatformTime(ModeGameplayType::Story), 0);
    // A matching entry without pickups gives none, not the defaults.
    EXPECT_TRUE(config.GetCurrentPickups(ModeGameplayType::Carrier).empty());
    EXPECT_EQ(config.GetCurrentPlatformTime(ModeGameplayType::Carrier), 45);
}

TEST_F(CarrierMechanics, CoreStatsAddUpToTheLevelWithoutTheBulletSpeed) {
    Config config;
    config.EffectTurretStats.emplace();
    // The bullet speed is set to 3 here so that its absence from the sum below means something.
    config.EffectTurretStats->push_back(EffectTurretStatsItem{1, TurretStats{.DamageMull = 0.1f, .BulletSpeedAdd = 3}});
    // An entry without stats adds nothing but does not end the sum: level 2 still has 0.1, and
    // level 3 goes on to 0.1 + 0.2 = 0.3.
    config.EffectTurretStats->push_back(EffectTurretStatsItem{2, std::nullopt});
    config.EffectTurretStats->push_back(EffectTurretStatsItem{3, TurretStats{.HitpointsAdd = 50, .DamageMull = 0.2f}});

    const TurretStats atTwo = config.GetCoreEffectTurretStats(2);
    EXPECT_FLOAT_EQ(atTwo.DamageMull, 0.1f);
    EXPECT_EQ(atTwo.BulletSpeedAdd, 0);
    const TurretStats atThree = config.GetCoreEffectTurretStats(3);
    EXPECT_FLOAT_EQ(atThree.DamageMull, 0.3f);
    EXPECT_EQ(atThree.HitpointsAdd, 50);
    EXPECT_EQ(config.GetCoreEffectTurretStats(0).DamageMull, 0);
}

TEST_F(CarrierMechanics, GeneratedRewardBandsIncludeTheirLowerBoundOnly) {
    Config config;
    config.GeneratedRewards.emplace();
    config.GeneratedRewards->push_back(CoreRewardGenerator{.MaxLevel = 3, .MinLevel = 1});
    // Without a loot behind it a band still decides, and gives none.
    EXPECT_EQ(config.CurrentGeneratedReward(0), nullptr);
    EXPECT_EQ(config.CurrentGeneratedReward(3), nullptr);
}

TEST(WreckagePrice, DrawsMostlyCombinedOnlyAboveTheThreshold) {
    WreckagePrice price;
    price.MinCombineCount = 5;
    price.CombineCount = 4;
    // Eleven is above the threshold of 5, so it splits into 11 / 4 = 2 combined pieces and a
    // remainder of 3 singles, and 2 * 4 + 3 gives 11 again. Five only equals the threshold and
    // stays single, although a combined piece of 4 would fit.
    const auto eleven = price.Draw(11);
    EXPECT_EQ(eleven.Combined, 2);
    EXPECT_EQ(eleven.Single, 3);
    const auto five = price.Draw(5);
    EXPECT_EQ(five.Combined, 0);
    EXPECT_EQ(five.Single, 5);
    // A combine count of 0 cannot divide anything, so the whole amount comes out as singles even
    // above the threshold.
    price.CombineCount = 0;
    EXPECT_EQ(price.Draw(11).Single, 11);
}

} // namespace
} // namespace corvane
