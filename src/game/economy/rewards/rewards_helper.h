#pragma once

#include "game/economy/rewards/reward_object.h"

namespace corvane {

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

} // namespace RewardsHelper
} // namespace corvane
