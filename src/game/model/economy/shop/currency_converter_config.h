#pragma once

#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/mechanics/conditions/condition.h"

namespace corvane {

class ShopItemConfigPrice;

// One of the multipliers that a conversion draws by weight, up to Max times.
struct CurrencyConverterMultiplier {
    float Weight = 0;
    int32_t Value = 0;
    int32_t Max = 0;

    static void Describe(Fields<CurrencyConverterMultiplier>& f);
};

// Packs of a currency turned into a reward by a drawn multiplier. The server converts; the client only carries it.
class CurrencyConverterConfig final : public ConfigBase {
public:
    CurrencyConfigLink CurrencyConfig;
    int32_t PackValue = 0;
    int32_t PackCount = 0;
    std::vector<CurrencyConverterMultiplier> Multipliers;
    IRewardObjectLink Reward;
    Ptr<ShopItemConfigPrice> Price;
    Ptr<ShopItemConfigPrice> PriceForDouble;
    Ptr<corvane::Condition> Condition;
    CounterConfigLink RecordCounterConfig;

    static void Describe(Fields<CurrencyConverterConfig>& f);
};

// What a conversion drew and gave.
struct CurrencyConverterServerData {
    std::vector<int32_t> Multipliers;
    RewardResultBase::List Results;
};

// How often a store sells a product between its resets.
struct StoreItemUsageInfo {
    ShopItemConfigLinkSafe Item;
    int16_t Max = 0;

    static void Describe(Fields<StoreItemUsageInfo>& f);
};

} // namespace corvane
