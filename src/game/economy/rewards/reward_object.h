#pragma once

#include "game/content/configs/config_base.h"
#include "game/content/configs/config_links.h"

// The reward definitions of the configs. Only what the sign-in popup reads is declared so far.

namespace corvane {

// What a config can grant.
class IRewardObject : public ConfigBase {};

// A reward of some currency.
class AbstractRewardCurrency : public IRewardObject {
public:
    CurrencyConfigLink Config;
};

// A fixed amount of a currency.
class RewardCurrency : public AbstractRewardCurrency {
public:
    int32_t Count = 0;
};

} // namespace corvane
