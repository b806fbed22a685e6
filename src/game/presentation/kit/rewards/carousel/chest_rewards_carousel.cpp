/*
 * Turns a chest's loot entries into strip slots, pairing the object GetActualReward gives with the
 * look the entry itself carries, and hands them to the base strip.
 */
#include "game/presentation/kit/rewards/carousel/chest_rewards_carousel.h"

#include "base/fields/fields.h"
#include "game/model/economy/chests/loot_box_config.h"
#include "game/model/economy/rewards/reward_object.h"

namespace corvane {

const Registered<ChestRewardsCarousel> registered;

RewardSlotData ChestRewardsCarousel::SlotDataOf(const LootBoxReward& reward) {
    const Ptr<IRewardObject> object = reward.Reward.Load();
    if (!object)
        return {};
    const Ptr<const IRewardObject> actual = object->GetActualReward();
    return {Ptr<Object>(const_cast<IRewardObject*>(actual.Get())), reward.GetSlotData()};
}

std::vector<RewardSlotData> ChestRewardsCarousel::SlotDataOf(const std::vector<Ptr<LootBoxReward>>& rewards) {
    std::vector<RewardSlotData> items;
    items.reserve(rewards.size());
    // A null entry is left out, but one whose reward fails to load keeps its place as an empty
    // slot.
    for (const Ptr<LootBoxReward>& reward : rewards)
        if (reward)
            items.push_back(SlotDataOf(*reward));
    return items;
}

void ChestRewardsCarousel::SetData(const std::vector<Ptr<LootBoxReward>>& lootBoxes,
                                   std::optional<std::map<int32_t, RewardSlotData>> startData) {
    // The -1 asks for no centred item; true takes SlotCount() slots even when the rewards would
    // fit the viewport.
    RewardsCarousel::SetData(SlotDataOf(lootBoxes), std::move(startData), -1, true);
}

} // namespace corvane
