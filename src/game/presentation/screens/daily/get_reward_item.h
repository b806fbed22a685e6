#pragma once

#include "engine/scene/component.h"
#include "game/model/economy/rewards/reward_result_base.h"

#include <string>
#include <vector>

namespace corvane {

class IRewardObject;
class Image;
class UniSlot;

// A received reward on a template: what was granted if there is a result, else the reward itself, with flares in the
// colour of its rank.
class GetRewardItem final : public Component {
public:
    Ref<UniSlot> RewardSlot;
    std::vector<Ref<Image>> Flares;
    std::string VipTextFormat; // Kept for the templates; nothing reads it.

    static void Describe(Fields<GetRewardItem>& f);

    void SetData(const Ptr<IRewardObject>& reward, const RewardResultBase::List& rewardResultBase, bool isVip);
};

} // namespace corvane
