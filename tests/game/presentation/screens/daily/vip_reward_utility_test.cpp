/*
 * Checks what VipRewardUtility answers about a reward: whether it is of a VIP kind, its level, its
 * extra count and whether the extra can be collected. Rewards of both VIP kinds are built by one
 * template and asked through their common interface. Null, another kind and an empty list of
 * extras must give zeros and refusals.
 */
#include "game/presentation/screens/daily/vip_reward_utility.h"

#include "game/model/economy/rewards/reward_item.h"
#include "game/model/economy/rewards/reward_kinds.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A first extra whose condition names players up to a VIP level, and a second that a plain reading would mix up.
template <class TReward, class TEntry>
Ptr<TReward> VipReward(std::optional<int32_t> maxVipLevel, bool holds) {
    auto reward = Make<TReward>();
    auto first = Make<TEntry>();
    first->VipCount = 50;
    first->Condition = Make<Condition>();
    first->Condition->ForceResultValue = holds;
    // Without a level, PlayerConditions stays as constructed, and the level answered is then 0.
    if (maxVipLevel) {
        auto player = Make<PlayerCondition>();
        player->MaxVipLevel = *maxVipLevel;
        first->Condition->PlayerConditions = std::vector<Ptr<PlayerCondition>>{player};
    }
    // This extra has a different count and no condition, so reading it in place of the first would
    // return 7 instead of 50.
    auto second = Make<TEntry>();
    second->VipCount = 7;
    reward->VipRewards = {first, second};
    return reward;
}

TEST(VipRewardUtility, AnswersFromTheFirstExtraOfEitherVipKind) {
    for (const Ptr<IRewardObject>& reward :
         {Ptr<IRewardObject>(VipReward<RewardCurrencyVip, CurrencyVipRewardEntry>(4, true)),
          Ptr<IRewardObject>(VipReward<RewardItemVip, ItemVipRewardEntry>(4, true))}) {
        EXPECT_TRUE(VipRewardUtility::IsVip(reward.Get()));
        // The player record holds 4 and the answer is 5, one above the stored maximum.
        EXPECT_EQ(VipRewardUtility::GetMaxVipLevel(reward.Get()), 5);
        EXPECT_EQ(VipRewardUtility::GetVipCount(reward.Get()), 50);
        EXPECT_TRUE(VipRewardUtility::CanCollectVip(reward.Get()));
    }
    const auto refused = VipReward<RewardCurrencyVip, CurrencyVipRewardEntry>(std::nullopt, false);
    EXPECT_EQ(VipRewardUtility::GetMaxVipLevel(refused.Get()), 0) << "no player records";
    EXPECT_FALSE(VipRewardUtility::CanCollectVip(refused.Get())) << "the first entry decides, not the second";
}

TEST(VipRewardUtility, AnswersNothingForAnotherKindNoneOrNoExtras) {
    const auto plain = Make<RewardCurrency>();
    const auto empty = Make<RewardItemVip>();
    // The casts give both elements the same type, which a braced list in a range-for needs.
    for (const IRewardObject* reward :
         {static_cast<const IRewardObject*>(plain.Get()), static_cast<const IRewardObject*>(nullptr)}) {
        EXPECT_FALSE(VipRewardUtility::IsVip(reward));
        EXPECT_EQ(VipRewardUtility::GetMaxVipLevel(reward), 0);
        EXPECT_EQ(VipRewardUtility::GetVipCount(reward), 0);
        EXPECT_FALSE(VipRewardUtility::CanCollectVip(reward));
    }
    // The kind alone makes a reward VIP, even without extras, while the count and the collecting
    // need a first extra.
    EXPECT_TRUE(VipRewardUtility::IsVip(empty.Get()));
    EXPECT_EQ(VipRewardUtility::GetVipCount(empty.Get()), 0);
    EXPECT_FALSE(VipRewardUtility::CanCollectVip(empty.Get()));
}

} // namespace
} // namespace corvane
