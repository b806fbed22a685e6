#pragma once

#include "game/ground/connection/data/chest_records.h"
#include "game/model/economy/rewards/reward_result_base.h"

namespace corvane {

// One entry of the carousel that shows what opened boxes gave: the first reward of one box, or the empty entry.
class OpenLootBoxReward final : public Object {
public:
    // Null for the empty entry.
    const Ptr<RewardResultBase>& Reward() const { return _reward; }
    bool IsEmpty() const { return !_reward; }

    // One entry for each box; a single empty entry when there were none.
    static std::vector<Ptr<OpenLootBoxReward>> Create(const WireArray<OpenLootBoxRewardWrapper>& rewards);

private:
    Ptr<RewardResultBase> _reward;
};

} // namespace corvane
