#pragma once

#include "game/ground/content/configs/config_links.h"
#include "game/model/economy/rewards/reward_object.h"

namespace corvane {

// An amulet of the config's kind, which the server makes unfinished, with a ship and modifiers of its drawing.
class RewardAmulet final : public IRewardObject {
public:
    AmuletConfigLinkSafe Config;

    static void Describe(Fields<RewardAmulet>& f);
};

} // namespace corvane
