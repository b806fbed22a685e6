#pragma once

#include "base/callback.h"
#include "game/ground/windows/unislot_data.h"

#include <vector>

namespace corvane {

class IRewardObject;

// One reward that a roulette drops: the reward, what its dropped slot shows (none to ask the reward then) and what the
// strip shows of it on the way in.
class CarouselReward {
public:
    // Logs "Empty rewards" without a reward.
    explicit CarouselReward(Ptr<Object> reward);
    // The first of each; slot data only when it is given.
    CarouselReward(const std::vector<Ptr<Object>>& rewards, const std::vector<Ptr<UnislotData>>& fakeSlotData,
                   const std::vector<Ptr<UnislotData>>* slotData);

    const Ptr<Object>& Reward() const { return _reward; }
    // What the dropped slot shows: the given data, or a fresh one that glows for a rare reward; none without a reward.
    Ptr<UnislotData> DropData(bool forceNotNew) const;
    // What the strip shows on the way in; none without a reward or fake data.
    Ptr<UnislotData> FakeData(bool forceNotNew) const;

private:
    Ptr<Object> _reward;
    Ptr<UnislotData> _slotData;
    Ptr<UnislotData> _fakeSlotData;
};

// The rewards of one roll: Count main ones and then the additional ones, in drop order, and a reward beyond them that
// flies in from the free-chest mark at the end.
struct CarouselRewardsData {
    int32_t Count = 0;
    std::vector<CarouselReward> Rewards;
    Ptr<IRewardObject> AdditionalReward;
    Action CollectCallback;

    void OnCollect() const {
        if (CollectCallback)
            CollectCallback();
    }
    bool IsAdditional(size_t index) const {
        return static_cast<size_t>(Count) < Rewards.size() && index >= static_cast<size_t>(Count);
    }
};

} // namespace corvane
