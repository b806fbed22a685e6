/*
 * Describes the stage fields on top of the IRewardObject ones, for platform rewards to build on.
 */
#include "game/economy/rewards/reward_base_platform.h"

#include "base/fields/fields.h"

namespace corvane {

void RewardBasePlatform::Describe(Fields<RewardBasePlatform>& f) {
    f.Base<IRewardObject>();
    f("StageIndex", &RewardBasePlatform::StageIndex);
    f("MaxStageCount", &RewardBasePlatform::MaxStageCount);
}

} // namespace corvane
