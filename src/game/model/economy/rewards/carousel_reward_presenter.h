#pragma once

#include "game/ground/windows/common_rewards_container.h"
#include "game/model/economy/chests/carousel_rewards_data.h"

#include <vector>

namespace corvane {

class RewardLoot;

// The strip of candidates that a roulette shows for a loot. Rewards follow the loot's weights: a weight below 1 is a
// chance in hundredths; the weights share a unit, and each reward comes as many times as the unit goes into its
// weight, the passes interleaved. Items that name the same reward add their weights.
namespace RollStrip {
// The largest unit that both fit a whole number of times, by halving; 0 gives the other.
float Divisor(float a, float b);
std::vector<RewardSlotData> Generated(const RewardLoot& loot);
// The loot's sorted rewards whose item holds now, in their own order.
std::vector<RewardSlotData> Sorted(const RewardLoot& loot);
} // namespace RollStrip

class ICarouselRewardView : public IRewardPopupView {
public:
    virtual void SetRollRewards(std::vector<RewardSlotData> rewards) = 0;
    virtual void SetRewards(std::vector<CarouselReward> rewards) = 0;
};

class CarouselRewardPresenter final : public IRewardPopupPresenter<ICarouselRewardView> {
public:
    CarouselRewardPresenter(std::vector<CarouselReward> rewards, std::vector<RewardSlotData> fakeRewards)
        : _rewards(std::move(rewards)), _fakeRewards(std::move(fakeRewards)) {}
    CarouselRewardPresenter(std::vector<CarouselReward> rewards, const RewardLoot& loot);

    void OnOpen(ICarouselRewardView& view) override;
    void OnClose(ICarouselRewardView& view) override {}

    const std::vector<RewardSlotData>& FakeRewards() const { return _fakeRewards; }

private:
    std::vector<CarouselReward> _rewards;
    std::vector<RewardSlotData> _fakeRewards;
};

} // namespace corvane
