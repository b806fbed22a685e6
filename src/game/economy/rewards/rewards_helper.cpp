/*
 * Folds rewards that share a group key into one slot each, using a map from the key to the group's
 * index in the returned list.
 */
#include "game/economy/rewards/rewards_helper.h"

#include "base/numbers.h"

#include <unordered_map>

namespace corvane {

std::vector<RewardsHelper::RewardsGroupData>
RewardsHelper::GroupRewards(const std::vector<Ptr<IRewardObject>>& rewards) {
    std::vector<RewardsGroupData> groups;
    std::unordered_map<uint32_t, size_t> byKey;
    for (const Ptr<IRewardObject>& reward : rewards) {
        if (!reward)
            continue;
        const uint32_t key = reward->GroupKey();
        // groups.size() is the index that a new group is about to take; for a known key it is
        // ignored.
        const auto [found, added] = byKey.try_emplace(key, groups.size());
        if (added) {
            groups.push_back({reward, reward->GetSlotData()});
            continue;
        }
        UnislotData& slot = *groups[found->second].SlotData;
        const int32_t count = reward->GetSlotData()->Count;
        // Counts of 0, 0 and 5 under one key become 1 + 1 = 2, then 7. The sum is made in 64 bits
        // so that it cannot overflow before Saturate.
        if (slot.Count == 0)
            slot.Count = 1;
        slot.Count = Saturate<int32_t>(int64_t{slot.Count} + (count == 0 ? 1 : count));
    }
    return groups;
}

} // namespace corvane
