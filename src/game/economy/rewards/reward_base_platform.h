#pragma once

#include "game/economy/rewards/reward_object.h"

namespace corvane {

// What the platform rewards share: the carrier stage that a shop item with such a reward opens, and how many platforms
// the carrier may already hold for that item to apply.
class RewardBasePlatform : public IRewardObject {
public:
    int16_t StageIndex = -1; // None.
    int16_t MaxStageCount = 32767;

    static void Describe(Fields<RewardBasePlatform>& f);

protected:
    RewardBasePlatform() = default;
};

} // namespace corvane
