#pragma once

#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/mechanics/conditions/condition.h"

#include <vector>

namespace corvane {

// The currency for helping another player through a mission. The amount falls with the gap between the helper's
// progress and the point's, down to a floor, for each complexity; the mechanics compute it.
class RewardCurrencyForHelp final : public IMissionRewardObject {
public:
    struct Coefficient {
        float A1 = 0;
        float A2 = 0; // Taken off A1 for every ten points of progress gap.
        float Bottom = 0;

        static void Describe(Fields<Coefficient>& f);
    };

    Ptr<Condition> HelpRevardEventCondition;
    float HelpRevardEventCoefficient = 1; // While the event condition holds.
    CurrencyConfigLink Config;
    std::vector<Coefficient> Coefficients; // By complexity, from Easy.

    static void Describe(Fields<RewardCurrencyForHelp>& f);
};

} // namespace corvane
