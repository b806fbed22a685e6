#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/economy/rewards/reward_result_group_config.h"
#include "game/presentation/screens/mail/mail_inbox.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Two results of the starter bundle, which names a group, share one slot counted 2 ahead of a plain result's own slot;
// then the group adds its two results as its own entry.
TEST(MailRewardsGrouping, GroupedResultsShareACountedSlotAheadOfThePlainOnesAndTheirGroupAddsThem) {
    ClientDriver client;
    client.Boot();
    const Ptr<IRewardObject> bundle = ResourceSystem::Load<IRewardObject>(ConfigUtils::IdOf("rewards/StarterBundle"));
    const Ptr<IRewardObject> pouch = ResourceSystem::Load<IRewardObject>(ConfigUtils::IdOf("rewards/CoinPouch"));
    ASSERT_TRUE(bundle && bundle->GroupConfig && pouch && !pouch->GroupConfig);
    const Ptr<CurrencyConfig> coins = ResourceSystem::Load<CurrencyConfig>(ConfigUtils::IdOf("currencies/Coins"));
    ASSERT_TRUE(coins);
    const auto result = [&](int32_t value, const Ptr<IRewardObject>& source) {
        // The nearest source last, as the server lists them; the first that names a group counts.
        return Make<RewardResultCurrency>(coins, value, std::vector<ConfigId<IRewardObject>>{pouch, source});
    };
    const RewardResultBase::List results = {
        Make<RewardResultCurrency>(coins, 7, std::vector<ConfigId<IRewardObject>>{pouch}), result(10, bundle),
        result(20, bundle)};

    CommonRewardsContainer container;
    AddMailRewards(container, results);
    ASSERT_EQ(container.Items().size(), 2u);
    const Ptr<MultiRewardPopupItemData> slots = container.Items()[0].PopupData.As<MultiRewardPopupItemData>();
    ASSERT_TRUE(slots);
    ASSERT_EQ(slots->RewardResults.size(), 2u);
    EXPECT_EQ(slots->RewardResults[0].Data, bundle);
    EXPECT_EQ(slots->RewardResults[0].SlotData->Count, 2);
    EXPECT_FALSE(slots->RewardResults[0].SlotData->Event);
    EXPECT_EQ(slots->RewardResults[1].Data, results[0]);
    EXPECT_TRUE(slots->SkipAnimations && slots->SimpleAnimation && slots->WaitFlyFinish && !slots->SkipRewardsTable);
    const Ptr<LevelRewardsPopupItemData> group = container.Items()[1].PopupData.As<LevelRewardsPopupItemData>();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->LevelRewards, (RewardResultBase::List{results[1], results[2]}));
}

} // namespace
} // namespace corvane
