/*
 * Boots a client against a local server and checks what its carrier manager reports about stages,
 * their platforms, the offers that open them and the rewards that gather with time. Server changes
 * come from a direct turn or from a shop purchase, and the client learns of them later, so those
 * tests wait for the effect before they assert. Managers are taken from AppController after Boot,
 * and each test boots a client of its own, so no state passes between them.
 */
#include "local_server/carrier/carrier.h"

#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/carrier/platforms/platform_config.h"
#include "game/model/carrier/platforms/platform_popup_info_data.h"
#include "game/model/carrier/platforms/platform_stats_config.h"
#include "game/model/economy/currency/tech_generator.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "local_server/core/turn.h"
#include "support/client/client_driver.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

ResourceId CarrierIdOf(std::string_view path) {
    return ResourceId(ConfigUtils::IdOf(path));
}

TEST(Carrier, CountsThePlatformsOnStagesAndTheTechRefillSpeedsUpWithThem) {
    ClientDriver client;
    client.Boot();
    const Ref<CarrierManager> carrier = AppController::Carrier();
    // An empty stage still has its entry, as Invalid, so the list keeps three places while
    // PlatformCount counts one. Stages are indexed from 0, so IsLocked(1) asks about the second.
    EXPECT_THAT(carrier->Stages(), testing::ElementsAre(PlatformId(1), PlatformId::Invalid, PlatformId::Invalid));
    EXPECT_EQ(carrier->PlatformCount(), 1);
    EXPECT_TRUE(carrier->IsLocked(1));

    // A config built by hand keeps the expected times free of the sample's own figures: a store of
    // 100 that one platform fills in 3600 seconds.
    auto config = Make<TechCurrencyGeneratorConfig>();
    config->Parameters.push_back(TechCurrencyGeneratorEntry{.CoreLevel = 0, .MaxValue = 100, .TimeCapacity = 3600});
    const Ref<ITimeManager> time = AppContainerHolder::Container()->Get<ITimeManager>();
    const auto generator = Make<TechCurrencyGenerator>(time, config, std::nullopt);
    // TimeToFull gives a moment, not a duration, so the current time is taken off. Both are read
    // anew at each call, which lets the same lambda show the speed before and after the platforms
    // change.
    const auto secondsToFull = [&] { return (generator->TimeToFull(0) - time->SystemTimeUTC()).TotalSeconds(); };
    EXPECT_NEAR(secondsToFull(), 3600, 1) << "one platform fills the store in the whole capacity";

    const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
    client.Server().Change(uid, [](Turn& turn) {
        // The last argument is the stage index, and -1 leaves a platform in stock. This one is
        // added first, so it gets id 2, after the account's own platform 1.
        Carrier::Add(turn, CarrierIdOf("platforms/CitadelGeometry"), CarrierIdOf("platform_stats/CitadelStats"), 2, 2);
        Carrier::Add(turn, CarrierIdOf("platforms/BastionGeometry"), CarrierIdOf("platform_stats/BastionStats"), 1, -1);
    });
    client.WaitUntil([&] { return carrier->PlatformCount() == 2; });
    EXPECT_EQ(carrier->Stages()[2], PlatformId(2)) << "the one in stock does not count";
    // 3600 / 2 = 1800; had the platform in stock counted as well, it would be 3600 / 3 = 1200.
    EXPECT_NEAR(secondsToFull(), 1800, 1) << "two platforms, twice as fast";
}

// The sample sells stage 2 for 200 coins and stage 3 for 300.
TEST(Carrier, ALockedStageIsSoldInTheShopAndOpensWithThePlatformItBrings) {
    ClientDriver client;
    client.Boot();
    const Ref<CarrierManager> carrier = AppController::Carrier();
    // A stage without an offer gives a null config, turned into "-" so that both cases compare as
    // text. The config is asked for at each call, so the checks after the purchase see the new
    // state.
    const auto name = [&](int32_t stage) {
        const Ptr<ShopItemConfig> item = carrier->GetStageBuyConfig(stage);
        return item ? item->ShortName() : std::string("-");
    };
    EXPECT_EQ(name(0), "-") << "the first stage is never sold";
    EXPECT_EQ(name(1), "StageTwoUnlock");
    EXPECT_EQ(name(2), "StageThreeUnlock");
    // Index 3 lies past the last of the three stages and yields no offer, just as index 0 does.
    EXPECT_EQ(name(3), "-");

    bool repaired = false;
    const Token repairing = carrier->PlatformCanRepairEvent.Subscribe(Owner::None(), [&] { repaired = true; });
    // Two layers: the outer optional says that the shop has answered, the inner value whether the
    // purchase went through.
    std::optional<IShopManager::Results> bought;
    AppController::Shop()->Buy(carrier->GetStageBuyConfig(1),
                               {Owner::None(), [&](const IShopManager::Results& results) { bought = results; }});
    // The shop's answer and the unlocked stage are separate signals, so both are awaited before
    // either is relied on.
    client.WaitUntil([&] { return bought.has_value() && !carrier->IsLocked(1); });
    EXPECT_TRUE(bought->has_value());
    carrier->RepairPlatform();
    EXPECT_TRUE(repaired);
    EXPECT_EQ(name(1), "-") << "a stage that holds a platform";
    EXPECT_EQ(carrier->PlatformCount(), 2);
    // The draft has to hold the new platform at the same index as the stages do.
    EXPECT_EQ(carrier->Draft().GetStagePlatfroms()[1], carrier->Stages()[1]);

    EXPECT_EQ(name(2), "StageThreeUnlock");
}

// The platform that a stage purchase brings is shown as the server made it, marked new until the player looks.
TEST(Carrier, ABoughtStageShowsItsPlatformAsANewResult) {
    ClientDriver client;
    client.Boot();
    const Ref<CarrierManager> carrier = AppController::Carrier();
    std::optional<IShopManager::Results> bought;
    AppController::Shop()->Buy(carrier->GetStageBuyConfig(1),
                               {Owner::None(), [&](const IShopManager::Results& results) { bought = results; }});
    client.WaitUntil([&] { return bought.has_value() && !carrier->IsLocked(1); });
    ASSERT_TRUE(bought->has_value());
    // Checked before indexing: the platform is expected first and the turret second.
    ASSERT_EQ((*bought)->size(), 2u) << "the platform and the turret that comes with it";
    const auto platform = (**bought)[0].As<RewardResultPlatform>();
    ASSERT_TRUE(platform);
    // The result carries the id of the very platform that now stands on the stage, not just its
    // kind.
    EXPECT_EQ(platform->PersistentId, carrier->Stages()[1]);
    EXPECT_EQ(platform->Geometry->ShortName(), "BastionGeometry");
    ASSERT_TRUE(platform->Stats);
    EXPECT_EQ(platform->Stats->ShortName(), "BastionStats");
    ASSERT_FALSE(platform->Sources.empty());
    EXPECT_EQ(platform->Sources.back(), ConfigId<IRewardObject>(CarrierIdOf("rewards/StageTwoPlatform")));

    const Ptr<UnislotData> slot = platform->GetSlotData();
    EXPECT_EQ(slot->Rank, Rank::C);
    EXPECT_EQ(slot->Level(), platform->Level);
    EXPECT_EQ(Localized(slot->Title), "Platform");
    EXPECT_TRUE(slot->IsNewItem);
    ASSERT_TRUE(slot->InfoData.As<PlatformPopupInfoData>());
    EXPECT_EQ(slot->InfoData.As<PlatformPopupInfoData>()->PlatformId, platform->PersistentId);
    // Clearing the mark does not go through the slot taken above, so the check below asks for a
    // fresh one.
    AppController::Platform()->RemoveNewPlatform(platform->PersistentId);
    EXPECT_FALSE(platform->GetSlotData()->IsNewItem) << "each slot is made anew from the player's marks";
}

// A new account's butler stopped when it was made, and its last core reward lies there too; the sample makes one
// reward an hour, five at most.
TEST(Carrier, CoreRewardsPileUpByTheHourUpToTheMost) {
    ClientDriver client;
    client.Boot();
    const Ref<CarrierManager> carrier = AppController::Carrier();
    EXPECT_EQ(carrier->CoreRewardsCount(), 0);
    // Only whole hours count, so 4.5 gives 4. The half hour also keeps the check well away from
    // the moment when the next reward falls due.
    client.Clock.Advance(TimeSpan::FromHours(4.5));
    client.Run(1);
    EXPECT_EQ(carrier->CoreRewardsCount(), 4);
    // Ten hours have now passed since the start, which would make 10 rewards without the cap of 5.
    client.Clock.Advance(TimeSpan::FromHours(5.5));
    client.Run(1);
    EXPECT_EQ(carrier->CoreRewardsCount(), 5);
}

} // namespace
} // namespace corvane
