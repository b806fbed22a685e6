#pragma once

#include "game/model/economy/rewards/reward_object.h"
#include "game/model/economy/rewards/reward_result_base.h"

namespace corvane {

class CommonRewardsContainer;
class RewardLoot;

// What screens do with several rewards at once.
namespace RewardsHelper {

// One slot of rewards that merge: the first reward of its key, and its slot with the counts of the group summed.
struct RewardsGroupData {
    Ptr<IRewardObject> Reward;
    Ptr<UnislotData> SlotData;
};

// One record for each group key, in the order in which the keys first come. A key met once keeps its own count, 0
// included; from a key's second reward on, a count of 0 counts as 1.
std::vector<RewardsGroupData> GroupRewards(const std::vector<Ptr<IRewardObject>>& rewards);

// A roulette over the loot's rewards, in a shuffled order, that lands on the first reward received; a card received
// shows as its card. Without anything received it lands on nothing, and the entry is added all the same.
void AddCarousel(const RewardLoot& loot, const RewardResultBase::List& rewards, CommonRewardsContainer& container);

// A roulette over the loot's cards, in a shuffled order, that lands on the first card received; whatever else was
// received is left out. Without a card received it lands on nothing, and the entry is added all the same.
void AddCardCarousel(const RewardLoot& loot, const RewardResultBase::List& rewards, CommonRewardsContainer& container);

} // namespace RewardsHelper
} // namespace corvane
