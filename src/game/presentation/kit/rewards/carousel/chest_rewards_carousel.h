#pragma once

#include "game/presentation/kit/rewards/carousel/rewards_carousel.h"

namespace corvane {

class LootBoxReward;

// The endless strip of a chest's demo rewards: each reward as the chest shows it, glowing when premium.
class ChestRewardsCarousel final : public RewardsCarousel {
public:
    static void Describe(Fields<ChestRewardsCarousel>& f) { f.Base<RewardsCarousel>(); }

    // The reward that applies (its alternative where one does) with the chest's look of it; empty without a reward.
    static RewardSlotData SlotDataOf(const LootBoxReward& reward);
    static std::vector<RewardSlotData> SlotDataOf(const std::vector<Ptr<LootBoxReward>>& rewards);

    // Always wraps, from the left end.
    void SetData(const std::vector<Ptr<LootBoxReward>>& lootBoxes,
                 std::optional<std::map<int32_t, RewardSlotData>> startData);
};

} // namespace corvane
