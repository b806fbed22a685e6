#pragma once

#include "game/economy/rewards/reward_object.h"

namespace corvane {

// So many of an item, at a level.
class RewardItem : public IRewardObject {
public:
    ItemConfigLinkSafe Config;
    int32_t Count = 1;
    int32_t Level = 1;
    float LevelShiftMin = 0;
    float LevelShiftMax = 0;
    // Put the granted item into a free slot.
    bool SetToFreeSlot = false;

    static void Describe(Fields<RewardItem>& f);
};

} // namespace corvane
