/*
 * Checks the lookups behind a carrier's upgrades: core levels by progress or number, upgrade
 * costs, and the abilities and rewards that come with a level. The fixture creates the carrier
 * config as a singleton, which the static functions of ArsenalUtility read, and each test adds the
 * tables it needs. Some of these tables contain an empty entry, which a lookup has to pass over
 * without failing.
 */
#include "game/model/carrier/arsenal_utility.h"

#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/model/mechanics/balance_configs.h"
#include "game/model/mechanics/lab_config.h"

namespace corvane {
namespace {

class Arsenal : public BalanceConfigs {
protected:
    Arsenal() {
        // The thresholds 0, 10 and 25 cut the progress into three bands: 0 to 9 is level 1, 10 to
        // 24 is level 2, and from 25 on it is level 3.
        carrier->CoreLevels.emplace();
        for (const CoreLevel& level : {CoreLevel{.Level = 1, .MinProgress = 0},
                                       CoreLevel{.Level = 2, .MinProgress = 10, .MinStarCount = 5, .Chapter = 1},
                                       CoreLevel{.Level = 3, .MinProgress = 25, .MinStarCount = 12, .Chapter = 2}})
            carrier->CoreLevels->push_back(level);
        // An empty row after the last level, which a search for a level beyond 3 runs into.
        carrier->CoreLevels->push_back(std::nullopt);
    }

    // `base` is the id of the ability whose higher rank this one is, as 70 is for 71. Abilities
    // left at 0 are of rank 0 in these tests.
    Ptr<AbilityConfig> Ability(uint32_t id, int32_t rank, uint32_t base = 0) {
        auto ability = ResourceSystem::Create<AbilityConfig>(Args("Abilities/A{0}", id), id);
        ability->Rank = rank;
        ability->BaseRankConfig = ConfigId<AbilityConfig>(base);
        return ability;
    }

    Ptr<IRewardObject> Reward(uint32_t id) {
        return ResourceSystem::Create<RewardCurrency>(Args("Rewards/R{0}", id), id);
    }

    static ArsenalUtility::ChapterStars Stars(int32_t first, int32_t second) {
        // Captures the two counts by value, so the function stays valid after Stars has returned.
        // A chapter other than 1 and 2 has no count at all, which differs from having 0 stars.
        return [=](int32_t chapter) -> std::optional<int32_t> {
            if (chapter == 1)
                return first;
            if (chapter == 2)
                return second;
            return std::nullopt;
        };
    }

    Ptr<CarrierMechanicsConfig> carrier = ResourceSystem::CreateSingleton<CarrierMechanicsConfig>();
};

// The chapter of the level that the progress reaches decides, not the one of the next level.
TEST_F(Arsenal, AnUpgradeNeedsTheProgressAndTheStarsOfTheReachedLevel) {
    struct Case {
        int32_t Current, Progress, ChapterOne, ChapterTwo;
        bool Available;
    };
    // Progress 30 reaches level 3, which asks for 12 stars in chapter 2: 12 pass and 11 do not,
    // whatever chapter 1 holds. Progress 10 just reaches level 2 and its 5 stars in chapter 1.
    // Progress 9 reaches nothing above level 1, and a carrier already at level 3 has nothing to
    // gain.
    const Case cases[] = {
        {1, 30, 0, 12, true},   {1, 30, 99, 11, false}, {1, 9, 99, 99, false},
        {3, 30, 99, 99, false}, {1, 10, 5, 0, true},    {1, 10, 4, 99, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArsenalUtility::IsUpgradeAvailable(c.Current, c.Progress, Stars(c.ChapterOne, c.ChapterTwo)),
                  c.Available)
            << "level " << c.Current << ", progress " << c.Progress;
    EXPECT_FALSE(ArsenalUtility::IsUpgradeAvailable(1, 30, [](int32_t) { return std::nullopt; }))
        << "a chapter that the story lacks";
    // With the first threshold at 0, a progress of 0 would still find level 1.
    carrier->CoreLevels->front()->MinProgress = 1;
    EXPECT_FALSE(ArsenalUtility::GetCoreLevelByProgress(0)) << "below every threshold";
}

TEST_F(Arsenal, LevelsAreFoundByNumberAndByTheNextOne) {
    EXPECT_EQ(ArsenalUtility::GetCoreLevelByProgress(24)->Level, 2);
    EXPECT_EQ(ArsenalUtility::GetCoreLevel(3)->MinStarCount, 12);
    EXPECT_FALSE(ArsenalUtility::GetCoreLevel(4));
    EXPECT_EQ(ArsenalUtility::GetNextCoreLevel(1)->Level, 2);
    EXPECT_FALSE(ArsenalUtility::GetNextCoreLevel(3));
    EXPECT_EQ(ArsenalUtility::GetCoreLevel(2)->ToString(), "MaxCoreLevel: 2, StarCount: 5, Chapter: 1");

    const auto lab = ResourceSystem::CreateSingleton<LabConfig>();
    auto point = Make<PricePoint>();
    point->Level = 2;
    point->Value = 40;
    // The empty price point comes first and must not stop the search for level 2. Level 3 has no
    // price point and gives NoPrice.
    lab->TechnologyPricePoints = {nullptr, point};
    EXPECT_EQ(ArsenalUtility::GetUpgradeCost(2), 40);
    EXPECT_EQ(ArsenalUtility::GetUpgradeCost(3), ArsenalUtility::NoPrice);
}

TEST_F(Arsenal, AbilitiesInForceKeepOnlyTheHighestRankWhileASteptListsEveryRank) {
    const Ptr<AbilityConfig> first = Ability(70, 0);
    const Ptr<AbilityConfig> second = Ability(71, 1, 70);
    const Ptr<AbilityConfig> other = Ability(72, 0);
    carrier->AbilityList.emplace();
    for (const AbilityItem& item :
         {AbilityItem{1, ConfigId<AbilityConfig>(70u)}, AbilityItem{4, ConfigId<AbilityConfig>(71u)},
          AbilityItem{6, ConfigId<AbilityConfig>(72u)}})
        carrier->AbilityList->push_back(item);
    // At level 5 abilities 70 and 71 are unlocked, and 71 replaces 70 as its higher rank. The step
    // from 0 to 5 lists both.
    EXPECT_EQ(ArsenalUtility::GetAvailableAbilities(5), (std::vector{second}));
    EXPECT_EQ(ArsenalUtility::GetAvailableAbilities(3, 5), (std::vector{second}));
    EXPECT_EQ(ArsenalUtility::GetAvailableAbilities(0, 5), (std::vector{first, second}));
    EXPECT_EQ(ArsenalUtility::GetAvailableAbilities(9), (std::vector{second, other}));
}

TEST_F(Arsenal, RewardsOfAStepJoinThePassedLevelsInTableOrder) {
    const Ptr<IRewardObject> a = Reward(80), b = Reward(81), c = Reward(82);
    carrier->CoreRewards.emplace();
    using Entry = CarrierMechanicsConfig::CoreRewardsEntry;
    // No reward is created under id 99, so this link leads to nothing. Level 3 stands before level
    // 2 in the table, which makes table order and level order differ.
    carrier->CoreRewards->push_back(Entry{.CoreLevel = 3,
                                          .FakeRewards = std::vector<IRewardObjectLink>{ConfigId<IRewardObject>(99u)},
                                          .Rewards = std::vector<IRewardObjectLinkSafe>{ConfigId<IRewardObject>(82u)}});
    carrier->CoreRewards->push_back(std::nullopt);
    carrier->CoreRewards->push_back(Entry{
        .CoreLevel = 2,
        .Rewards = std::vector<IRewardObjectLinkSafe>{ConfigId<IRewardObject>(80u), ConfigId<IRewardObject>(81u)}});
    // The starting level does not count and the one reached does: from 2 to 2 gives nothing, from
    // 1 to 2 gives the rewards of level 2.
    EXPECT_TRUE(ArsenalUtility::GetAvailableRewards(2, 2).empty());
    EXPECT_EQ(ArsenalUtility::GetAvailableRewards(1, 3), (std::vector{c, a, b}));
    EXPECT_EQ(ArsenalUtility::GetAvailableRewards(1, 2), (std::vector{a, b}));
    const auto shown = ArsenalUtility::GetAvailableFakeRewards(2, 3);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], nullptr) << "a missing config stays as none";
}

TEST_F(Arsenal, WithoutAnOfferListThereIsNoOffer) {
    EXPECT_EQ(ArsenalUtility::FindFirstPlatformEditorOffer(), nullptr);
    EXPECT_EQ(ArsenalUtility::FindFirstBattleLogsOffer(), nullptr);
    // The filter accepts any offer, so the null result comes from the lack of offers and not from
    // the filter.
    EXPECT_EQ(ArsenalUtility::FindFirstOffer([](const IOfferStoreData&) { return true; }), nullptr);
}

} // namespace
} // namespace corvane
