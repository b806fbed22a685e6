/*
 * Describes the amulet reward to the config system: the base reward's fields, then the link to its
 * amulet config.
 */
#include "game/model/economy/rewards/reward_amulet.h"

#include "base/fields/fields.h"
#include "game/model/economy/amulets/amulet_config.h"

namespace corvane {

void RewardAmulet::Describe(Fields<RewardAmulet>& f) {
    f.With(ConfigTypeId{2789});
    f.Base<IRewardObject>();
    f("Config", &RewardAmulet::Config);
}

const Registered<RewardAmulet> registered;

} // namespace corvane
