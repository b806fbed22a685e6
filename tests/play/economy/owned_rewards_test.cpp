/*
 * Checks rewards for items, ships, technologies, platforms and turrets by granting them in a
 * server turn and then reading the client's managers. The first fixture boots a client and makes
 * probe rewards, which a test asks for their slots or hands to the grant helper. That helper
 * reports the last source of a record, which tells whether a reward or its alternative was given.
 * The second fixture adds a shared platform, whose rank the stats configs repeat, and a shared
 * random reward, to which a test attaches providers before it asks for slots. Expected counts
 * build on what the new player holds at the start and on earlier grants in the same test.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/content/strings/number_formatter.h"
#include "game/ground/windows/popup_info_window_data.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/carrier/platforms/platform_config.h"
#include "game/model/carrier/platforms/platform_stats_config.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/rewards/reward_carrier.h"
#include "game/model/economy/rewards/reward_item.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/technologies/i_technology_manager.h"
#include "game/model/economy/technologies/technology_config.h"
#include "local_server/core/grant.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/economy/items/inventory.h"
#include "support/client/client_driver.h"
#include "support/paths.h"
#include "support/test_content.h"

#include <gmock/gmock.h>

// The rewards of owned things: what the client shows of them and when it switches to the alternative, and that the
// server grants them by the same rules.

namespace corvane {
namespace {

// Loads by path rather than by id. The tests count on a load giving the shared config object: a
// field changed through it is seen by the client and by the server, and has to be put back.
template <class T>
Ptr<T> Config(std::string_view path) {
    return ResourceSystem::Load<T>(ConfigUtils::IdOf(path));
}

// The given value decides, so Always(false) is a condition that does not hold. Forcing the result
// keeps a test independent of the player's state.
Ptr<Condition> Always(bool value) {
    auto condition = Make<Condition>();
    condition->ForceResult = true;
    condition->ForceResultValue = value;
    return condition;
}

// The test framework builds a new fixture for each test, so grants made in one test do not reach
// the client of the next.
class OwnedRewards : public testing::Test {
protected:
    void SetUp() override { client.Boot(); }

    // Asks the container of the booted client, so it can be called only after SetUp.
    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }

    // Within the fixture this name hides corvane::Make, so the tests write the namespace out when
    // they need a plain object. Pass false for withAlternative to get a reward that has nothing to
    // switch to.
    template <class T>
    Ptr<T> Make(std::string_view name, std::string_view item, bool withAlternative = true) {
        // The name becomes part of the path: "Moth" gives rewards/ProbeMoth, and the grants below
        // report it as "ProbeMoth".
        const Ptr<T> reward = ResourceSystem::Create<T>(Args("rewards/Probe{0}", name));
        reward->Config = ConfigId<ItemConfig>(ConfigUtils::IdOf(item));
        if (withAlternative)
            reward->AlternativeReward = ConfigId<IRewardObject>(ConfigUtils::IdOf("rewards/CoinPouch"));
        return reward;
    }

    // The kinds of the records and the short names of their last sources.
    std::vector<std::string> Grant(const IRewardObject& reward) {
        std::vector<std::string> granted;
        // The records are turned into names inside the turn, so nothing of the turn is kept after
        // it ends. A refusal thrown in here passes through to the caller, and the lines after the
        // turn are then skipped.
        client.Server().Change(Uid(), [&](Turn& turn) {
            // A name before :: is looked up among types and namespaces, so this does not refer to
            // the method of the same name that it stands in.
            for (const Ptr<RewardResponse>& record : Grant::Reward(turn, reward)) {
                // A probe is made here, and cannot be loaded by its id.
                const uint32_t source = record->RewardResources->back().Id;
                // Sources run from the outermost to the innermost, so the last one names what was
                // really given. A probe that gives way to the pouch has the sources probe and
                // CoinPouch, and is reported as "CoinPouch".
                granted.push_back(source == reward.ConfigId() ? reward.ShortName()
                                                              : ConfigId<ConfigBase>(source).Load()->ShortName());
            }
        });
        // The client has to run before its managers show what the turn changed; without this, Held
        // would still give the old count.
        client.Run(1);
        return granted;
    }

    // Reads the client's count, not the server's, so a check through it also proves that the
    // change arrived.
    static int32_t Held(std::string_view item) {
        return AppController::Item()->Count(ConfigId<ItemConfig>(ConfigUtils::IdOf(item)));
    }

    ClientDriver client;
};

// A Single item and any ship stand aside once held; an item that is not Single never does.
TEST_F(OwnedRewards, OwnedSingleItemsAndShipsSwitchToTheirAlternativeOnClientAndServer) {
    const Ptr<RewardItem> moth = Make<RewardItem>("Moth", "drones/Moth");
    const Ptr<RewardItem> booster = Make<RewardItem>("Booster", "boosters/ShieldBooster");
    // The same ship is offered once as an item and once as a ship, to show that the two kinds
    // follow different rules for one held thing.
    const Ptr<RewardItem> vantaItem = Make<RewardItem>("VantaItem", "ships/Vanta");
    const Ptr<RewardShip> vanta = Make<RewardShip>("Vanta", "ships/Vanta");
    // The sample's ships are all Single; for this test the Vanta is not, on both sides.
    const Ptr<ItemConfig> ship = Config<ItemConfig>("ships/Vanta");
    // The config is shared, so this changes the rule for both the client and the server until the
    // guard below puts it back.
    ship->Single = false;
    // A shared_ptr built from a null pointer and a deleter still calls the deleter at the end of
    // its scope. The flag is thus restored also when an exception ends the test early, and the
    // captured pointer keeps the config alive until then.
    const std::shared_ptr<void> restore(nullptr, [ship](void*) { ship->Single = true; });

    // Makes sure that the booster is held from the start; otherwise the next check would pass for
    // the wrong reason.
    EXPECT_GT(Held("boosters/ShieldBooster"), 0);
    EXPECT_FALSE(booster->NeedAlternativeReward()) << "held, but not Single";
    EXPECT_FALSE(moth->NeedAlternativeReward());
    EXPECT_FALSE(vanta->NeedAlternativeReward());

    // Neither the drone nor the ship is held yet, so the first grant gives the things themselves.
    // The second grant of the same rewards, further down, gives the pouch.
    EXPECT_THAT(Grant(*moth), testing::ElementsAre("ProbeMoth"));
    EXPECT_THAT(Grant(*vanta), testing::ElementsAre("ProbeVanta"));
    EXPECT_EQ(Held("drones/Moth"), 1);
    EXPECT_EQ(Held("ships/Vanta"), 1);
    EXPECT_TRUE(moth->NeedAlternativeReward());
    EXPECT_TRUE(vanta->NeedAlternativeReward()) << "a ship switches whether or not it is Single";
    EXPECT_FALSE(vantaItem->NeedAlternativeReward()) << "as an item it switches only when Single";
    // Once the alternative is due, the slot is that of the alternative, so the player sees what
    // will really be granted.
    EXPECT_EQ(moth->GetSlotData(1)->Title, Config<IRewardObject>("rewards/CoinPouch")->GetSlotData()->Title);

    EXPECT_THAT(Grant(*moth), testing::ElementsAre("CoinPouch"));
    EXPECT_THAT(Grant(*vanta), testing::ElementsAre("CoinPouch"));
    EXPECT_THAT(Grant(*booster), testing::ElementsAre("ProbeBooster"));
    // The counts stay at 1: the pouch came in place of a second copy, not in addition to it.
    EXPECT_EQ(Held("drones/Moth"), 1);
    EXPECT_EQ(Held("ships/Vanta"), 1);

    // The Vanta is held by now, so the missing alternative is the one thing that keeps this reward
    // from switching.
    const Ptr<RewardShip> bare = Make<RewardShip>("BareVanta", "ships/Vanta", false);
    EXPECT_FALSE(bare->NeedAlternativeReward()) << "nothing to switch to";
}

TEST_F(OwnedRewards, SlotsShowCountsForAStackLevelsForShipsAndDronesAndTheFirstVipExtraThatHolds) {
    const Ptr<RewardItem> booster = Make<RewardItem>("Stack", "boosters/ShieldBooster");
    booster->Count = 5;
    // The stack multiplies the reward's own count: 5 boosters in a stack of 3 make 15. The booster
    // is held, but since it is not Single the slot keeps its own title.
    EXPECT_EQ(booster->GetSlotData(3)->Count, 15);
    EXPECT_EQ(booster->GetSlotData(3)->Title, Config<ItemConfig>("boosters/ShieldBooster")->Title);

    for (const char* item : {"ships/Halcyon", "drones/Moth"}) {
        // Made without an alternative, so the slot is the item's own whether or not the player
        // holds the item.
        const Ptr<RewardItem> reward = Make<RewardItem>("Leveled", item, false);
        reward->Level = 4;
        const Ptr<UnislotData> slot = reward->GetSlotData(2);
        EXPECT_EQ(slot->Level(), 4) << item;
        // Ships and drones show their level instead of an amount, so even a stack of 2 leaves the
        // count at 0.
        EXPECT_EQ(slot->Count, 0) << item;
    }

    const Ptr<RewardItemVip> vip = Make<RewardItemVip>("Vip", "boosters/ShieldBooster", false);
    vip->Count = 2;
    // The first entry does not hold and is passed over, the second holds and gives 3. The third
    // holds too but is not reached, so the extra is neither the sum 8 nor the highest value 5.
    for (const auto& [holds, extra] : {std::pair{false, 2}, {true, 3}, {true, 5}}) {
        auto entry = corvane::Make<ItemVipRewardEntry>();
        entry->Condition = Always(holds);
        entry->VipCount = extra;
        vip->VipRewards.push_back(entry);
    }
    EXPECT_EQ(vip->VipExtra(), 3);
    EXPECT_EQ(vip->GetSlotData(1)->Count, 2 + 3);
    // The extra is added before the stack multiplies: (2 + 3) * 2 is 10, where stacking the base
    // count alone would give 7.
    EXPECT_EQ(vip->GetSlotData(2)->Count, (2 + 3) * 2) << "the kind's own slot is the one that is stacked";
    const int32_t before = Held("boosters/ShieldBooster");
    Grant(*vip);
    EXPECT_EQ(Held("boosters/ShieldBooster"), before + 5) << "the server adds the same extra";
}

TEST_F(OwnedRewards, TechnologyAndEvolutionRewardsRaiseWhatThePlayerHolds) {
    const Ptr<TechnologyConfig> plating = Config<TechnologyConfig>("technologies/Plating");
    const auto technology = ResourceSystem::Create<RewardTechnology>("rewards/ProbeTechnology");
    technology->Config = ConfigId<TechnologyConfig>(plating);
    technology->Count = 2;
    // The level is copied out as a number before the grant, since the data behind it may change
    // with the grant.
    const int32_t level = AppController::Technology()->GetData(*plating)->Value;
    Grant(*technology);
    EXPECT_EQ(AppController::Technology()->GetData(*plating)->Value, level + 2);

    const auto evolution = ResourceSystem::Create<RewardEvolution>("rewards/ProbeEvolution");
    evolution->Item = ConfigId<ItemConfig>(ConfigUtils::IdOf("drones/Wasp"));
    // This pointer is kept across the grant, so the check after it also proves that the client
    // updates the same data object in place instead of replacing it.
    const Ptr<ItemData> wasp = AppController::Item()->Item(*Config<ItemConfig>("drones/Wasp"));
    ASSERT_EQ(wasp->Rank, Rank::C);
    Grant(*evolution);
    EXPECT_EQ(wasp->Rank, Rank::B);

    // The same reward is pointed at a drone that a new player does not hold. There is no rank to
    // raise, so the server refuses the grant instead of handing out the drone.
    evolution->Item = ConfigId<ItemConfig>(ConfigUtils::IdOf("drones/Moth"));
    EXPECT_THROW(Grant(*evolution), Refusal) << "not held";
}

// A given Citadel, one drawn from the early provider (Bastion only before story point 10), and the beam box of rank
// B, which holds Lance (its provider's Prism is of rank A) until the player owns it.
TEST_F(OwnedRewards, CarrierRewardsArriveAsTheClientsPlatformsAndTurrets) {
    const auto single = Config<RewardSinglePlatform>("rewards/CitadelPlatform");
    EXPECT_EQ(single->StageIndex, -1);
    EXPECT_EQ(single->MaxStageCount, 32767) << "the largest int16";
    // Sorting makes the comparison independent of the order in which platforms arrive, while
    // repeated names stay, so a second platform of the same geometry still counts.
    const auto geometries = [] {
        std::vector<std::string> names;
        for (const Ptr<IPlatformData>& platform : AppController::Platform()->Platforms())
            names.push_back(platform->Geometry()->ShortName());
        std::ranges::sort(names);
        return names;
    };
    // Taken before the grants, so that the platforms of a new player need not be listed here.
    std::vector<std::string> expected = geometries();
    EXPECT_THAT(Grant(*single), testing::ElementsAre("CitadelPlatform"));
    EXPECT_THAT(Grant(*Config<IRewardObject>("rewards/EarlyPlatformCrate")),
                testing::ElementsAre("EarlyPlatformCrate"));
    // The two new names are appended and the list is sorted again, because vectors are compared
    // element by element.
    expected.insert(expected.end(), {"BastionGeometry", "CitadelGeometry"});
    std::ranges::sort(expected);
    EXPECT_EQ(geometries(), expected);

    const auto box = Config<IRewardObject>("rewards/BeamTurretBox");
    const auto lance = Config<TurretConfig>("turrets/Lance");
    const auto prism = Config<TurretConfig>("turrets/Prism");
    // If one of the turrets were already held, the first box could not show what it draws.
    ASSERT_FALSE(AppController::Turret()->HasTurret(lance) || AppController::Turret()->HasTurret(prism));
    // Lance is the one turret this box can give, so the result is certain. The next box finds
    // nothing left to draw and gives the pouch.
    EXPECT_THAT(Grant(*box), testing::ElementsAre("BeamTurretBox"));
    EXPECT_TRUE(AppController::Turret()->HasTurret(lance));
    EXPECT_FALSE(AppController::Turret()->HasTurret(prism)) << "not of the box's rank";
    EXPECT_THAT(Grant(*box), testing::ElementsAre("CoinPouch")) << "every turret of the box is owned";
}

// A box of rank B whose provider lists one such turret for core levels 0 to 5, which the player does not own.
TEST_F(OwnedRewards, ATurretBoxStandsAsideOnlyWhenEveryTurretOfItsRankIsOwnedAtTheCoreLevel) {
    const auto turret = ResourceSystem::Create<TurretConfig>("turrets/ProbeTurret");
    turret->Rank = Rank::B;
    const auto provider = ResourceSystem::Create<TurretProvider>("turret_providers/ProbeProvider");
    // The alternative is set on the provider and not on the box, whose own one stays unset until
    // further down. The checks before that point thus see the provider's pouch.
    provider->AlternativeReward = ConfigId<IRewardObject>(ConfigUtils::IdOf("rewards/CoinPouch"));
    // Core level 0 lies inside this range and 9 outside it, which are the two cases checked below.
    TurretsByLevelEntry range{.MaxCoreLevel = 5, .MinCoreLevel = 0};
    range.Turrets = std::vector<TurretConfigLink>{TurretConfigLink(ConfigId<TurretConfig>(turret))};
    provider->TurretsByLevel = std::vector<std::optional<TurretsByLevelEntry>>{range};
    const auto box = ResourceSystem::Create<RewardTurretBox>("rewards/ProbeBox");
    box->TurretProvider = ConfigId<TurretProvider>(provider);
    box->Rank = Rank::B;
    box->Title = "reward_coin_pouch_title";
    const std::string coins = Config<IRewardObject>("rewards/CoinPouch")->GetSlotData()->Title;

    EXPECT_FALSE(box->HasAllTurrets(0));
    EXPECT_FALSE(box->NeedAlternativeReward());
    // With no range for the level there is no turret left to miss, so the answer is true although
    // the player owns none. It means that the box has nothing to give, not that something is held.
    EXPECT_TRUE(box->HasAllTurrets(9)) << "no range holds that core level";
    EXPECT_EQ(box->GetAlternativeRewardByCoreLevel(9), Config<IRewardObject>("rewards/CoinPouch"));
    EXPECT_EQ(box->GetSlotDataByCoreLevel(9)->Title, coins);
    // The result is null while a turret remains to be won, so a caller has to test it before use.
    EXPECT_EQ(box->GetAlternativeRewardByCoreLevel(0), nullptr);

    // An own alternative whose condition holds stands in although turrets remain, but not for a chosen core level
    // at which they remain.
    box->AlternativeReward = ConfigId<IRewardObject>(ConfigUtils::IdOf("rewards/CrystalHandful"));
    box->AlternativeRewardCondition = Always(true);
    // The box's own alternative shows crystals, not the provider's coins, although the turret is
    // still missing.
    EXPECT_EQ(box->GetSlotData()->Title, Config<IRewardObject>("rewards/CrystalHandful")->GetSlotData()->Title);
    const Ptr<UnislotData> itself = box->GetSlotDataByCoreLevel(0);
    // The slot carries the box's own title here, not that of either alternative.
    EXPECT_EQ(itself->Title, box->TitleFormattedLocalized());
    EXPECT_TRUE(itself->IsGainedItem);
    EXPECT_TRUE(itself->SkipAlternative);
}

// The pack holds 10 and 5 crystals, a hidden coin and the Kestrel, which a new pilot flies already.
TEST_F(OwnedRewards, APackGivesOneResultForACurrencyAndTheOwnedShipsAlternativeAndHidesTheHiddenReward) {
    // Two levels of optional: the outer one tells that the answer has come, the inner one that the
    // purchase went through. The callback writes to this local by reference, so it has to outlive
    // the wait below.
    std::optional<IShopManager::Results> results;
    AppController::Shop()->Buy(ResourceSystem::Load<ShopItemConfig>(ConfigUtils::IdOf("shop_items/VeteranPackOffer")),
                               {Owner::None(), [&](const IShopManager::Results& answer) { results = answer; }});
    client.WaitUntil([&] { return results.has_value(); });
    ASSERT_TRUE(results->has_value());
    std::vector<std::pair<std::string, int32_t>> shown;
    // A result that is not a currency is listed as "other" and makes the match fail, so a ship
    // handed out again would be noticed.
    for (const Ptr<RewardResultBase>& result : **results)
        if (const auto currency = result.As<RewardResultCurrency>())
            shown.emplace_back(currency->Config.Load()->ShortName(), currency->Value);
        else
            shown.emplace_back("other", 0);
    // The crystals of 10 and 5 are merged into one result of 15. The 100 coins stand in for the
    // owned Kestrel; had the hidden coin been shown, they would read 101.
    EXPECT_THAT(shown, testing::UnorderedElementsAre(std::pair<std::string, int32_t>{"Crystals", 15},
                                                     std::pair<std::string, int32_t>{"Coins", 100}));
    EXPECT_EQ(Held("ships/Kestrel"), 1);
    const auto count = [](std::string_view currency) {
        return AppController::Currency()->Count(
            ConfigId<CurrencyConfig>(ConfigUtils::IdOf(Args("currencies/{0}", currency))));
    };
    // A new player has 20 crystals and 500 coins. The offer takes 50 coins, so the coins end at
    // 551.
    EXPECT_EQ(count("Crystals"), 20 + 15);
    EXPECT_EQ(count("Coins"), 500 - 50 + 100 + 1) << "the hidden coin is granted all the same";
}

// Providers whose bands cover progress 0; the stats configs are offered at the levels and ranks they list.
class PlatformRewards : public OwnedRewards {
protected:
    // Gives the stats a single pair of level and rank. The rank is fixed to B, the same as that of
    // the platform in the fixture, so in the tests the level decides whether the stats fit.
    Ptr<PlatformStatsConfig> Stats(std::string_view name, float hitpoints, int16_t level) {
        const auto stats = ResourceSystem::Create<PlatformStatsConfig>(Args("platform_stats/Probe{0}", name));
        // The field is optional and empty at first; emplace creates the value and returns a
        // reference to it.
        stats->BaseStats.emplace().HitpointsAdd = hitpoints;
        stats->LevelsByRankInfo.emplace().push_back(PlatformStatsConfig::LevelByRank{.Level = level, .Rank = Rank::B});
        return stats;
    }

    // Adds one more provider to the shared reward, so calling it twice makes a reward with two
    // level offsets. The offset is added to the core level: at core level 3 an offset of 2 asks
    // for stats of level 5.
    void Provide(std::string_view name, int16_t offset, const std::vector<Ptr<PlatformStatsConfig>>& stats) {
        const auto provider = ResourceSystem::Create<PlatformProvider>(Args("platform_providers/Probe{0}", name));
        provider->LevelOffset = offset;
        PlatformProviderGeometry geometry{.MinProgress = 0, .MaxProgress = 10};
        geometry.Resources.emplace().emplace_back(ConfigId<PlatformConfig>(rankB));
        provider->Geometries.emplace().push_back(geometry);
        PlatformProviderStats band{.MinProgress = 0, .MaxProgress = 10};
        // The list has to exist before the loop reaches into it.
        band.Resources.emplace();
        for (const Ptr<PlatformStatsConfig>& config : stats)
            band.Resources->emplace_back(ConfigId<PlatformStatsConfig>(config));
        // The band is copied in here, so it must be filled first; later changes to the local would
        // not reach the provider.
        provider->Stats.emplace().push_back(band);
        auto entry = corvane::Make<RewardPlatformEntry>();
        entry->Platform = ConfigId<PlatformProvider>(provider);
        reward->Platforms.push_back(entry);
    }

    // Replaces the base version, so it has to call it, or the client would not be booted. The
    // platform made here is the one that Provide puts into its geometries.
    void SetUp() override {
        OwnedRewards::SetUp();
        rankB = ResourceSystem::Create<PlatformConfig>("platforms/ProbeGeometry");
        rankB->Rank = Rank::B;
        reward = ResourceSystem::Create<RewardPlatform>("rewards/ProbeRandomPlatform");
    }

    Ptr<PlatformConfig> rankB;
    Ptr<RewardPlatform> reward;
};

TEST_F(PlatformRewards, ARandomPlatformShowsTheLevelsOfItsOffsetsAndTheHitPointsOfTheStatsThatFit) {
    // Level 3 fits the first provider at core level 3, level 5 the second; level 9 fits neither.
    Provide("Near", 0, {Stats("Low", 1000, 3), Stats("Odd", 9999, 9)});
    Provide("Far", 2, {Stats("High", 2500, 5)});
    // The two offsets ask for levels 3 + 0 and 3 + 2, hence "III - V". The hit points run from the
    // lowest to the highest of the stats that fit, so the 9999 of level 9 does not widen the
    // range.
    const Ptr<UnislotData> range = reward->GetSlotData(0, 3, nullptr);
    EXPECT_EQ(range->LevelDescription, "III - V");
    // For a range, the numeric level is its lower end.
    EXPECT_EQ(range->Level(), 3);
    EXPECT_TRUE(range->UseRomanLevel);
    EXPECT_EQ(range->Hitpoints, Args("{0} - {1}", NumberFormatter::SetNumToK(1000), NumberFormatter::SetNumToK(2500)));
    EXPECT_EQ(reward->FindPlatforms(0, 3).size(), 2u) << "the stats of level 9 do not fit";
    // The offsets ask for levels 20 and 22, which no stats offer. Instead of an empty list, all
    // three stats come back: Low, Odd and High.
    EXPECT_EQ(reward->FindPlatforms(0, 20).size(), 3u) << "none fits: all of the covering bands";

    // The bands end at progress 10, so 11 lies just past them, and the texts stay unset rather
    // than empty.
    const Ptr<UnislotData> outside = reward->GetSlotData(11, 3, nullptr);
    EXPECT_FALSE(outside->LevelDescription.has_value()) << "no band covers that progress";
    EXPECT_FALSE(outside->Hitpoints.has_value());
}

TEST_F(PlatformRewards, OneOffsetAndEqualHitPointsShowSingleValues) {
    // Core level 3 plus offset 1 gives level 4. Two different stats with the same hit points show
    // one value, not a range with equal ends.
    Provide("Only", 1, {Stats("A", 1500, 4), Stats("B", 1500, 4)});
    const Ptr<UnislotData> slot = reward->GetSlotData(0, 3, nullptr);
    EXPECT_EQ(slot->LevelDescription, "IV");
    EXPECT_EQ(slot->Level(), 4);
    EXPECT_EQ(slot->Hitpoints, NumberFormatter::SetNumToK(1500));
}

// The slot's popup data watches the slot without holding it, so that both go once the slot is let go, with a shop's
// buy data and without.
TEST_F(PlatformRewards, ASlotAndItsPopupGoTogetherOnceLetGo) {
    Provide("Only", 1, {Stats("A", 1500, 4)});
    const PopupInfoBuyData buy;
    // The cast gives both elements one pointer type; a bare nullptr next to &buy would leave the
    // list without a common type.
    for (const PopupInfoBuyData* buyData : {static_cast<const PopupInfoBuyData*>(nullptr), &buy}) {
        Ptr<UnislotData> slot = reward->GetSlotData(0, 3, buyData);
        ASSERT_TRUE(slot->InfoData);
        // A Ref watches an object without keeping it alive. Both have to be taken while the slot
        // still exists, since its popup data is reached through it.
        const Ref<UnislotData> watched = slot;
        const Ref<Object> popup = slot->InfoData;
        // Drops the test's own hold on the slot. If the popup data owned the slot in return, the
        // two would keep each other alive and both checks below would fail.
        slot = nullptr;
        EXPECT_FALSE(watched) << (buyData ? "with buy data" : "without");
        EXPECT_FALSE(popup);
    }
}

} // namespace
} // namespace corvane
