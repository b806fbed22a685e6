#pragma once

#include "game/ground/content/configs/config_links.h"
#include "game/model/economy/limits/limit_config.h"

namespace corvane {

// A generator that the server runs on a limit's period: it brings a currency to a target and may grant a reward. The
// client carries it with the configs and runs nothing of it.
class CurrencyGeneratorConfig final : public ConfigBase {
public:
    bool Enabled = true;
    LimitConfigLink Period;
    CurrencyConfigLink Currency;
    LimitConfigLink TargetValue;
    IRewardObjectLink Reward;
    Ptr<corvane::LimitCondition> LimitCondition; // Null holds.
    bool NeedPushNotification = false;
    std::string PushNotificationDescription;

    static void Describe(Fields<CurrencyGeneratorConfig>& f);
};

} // namespace corvane
