/*
 * Describes and registers the data of currency conversion and of store usage limits; no conversion
 * is calculated here.
 */
#include "game/model/economy/shop/currency_converter_config.h"

#include "base/fields/fields.h"
#include "game/model/economy/shop/shop_item_config_price.h"

namespace corvane {

void CurrencyConverterMultiplier::Describe(Fields<CurrencyConverterMultiplier>& f) {
    f("Weight", &CurrencyConverterMultiplier::Weight);
    f("Value", &CurrencyConverterMultiplier::Value);
    f("Max", &CurrencyConverterMultiplier::Max);
}

void CurrencyConverterConfig::Describe(Fields<CurrencyConverterConfig>& f) {
    // Config type ids must not collide: 2501, 2502 and 2503 belong to discounts, shop items and
    // buy placements.
    f.With(ConfigTypeId{2505});
    f("CurrencyConfig", &CurrencyConverterConfig::CurrencyConfig);
    f("PackValue", &CurrencyConverterConfig::PackValue);
    f("PackCount", &CurrencyConverterConfig::PackCount);
    f("Multipliers", &CurrencyConverterConfig::Multipliers);
    f("Reward", &CurrencyConverterConfig::Reward);
    f("Price", &CurrencyConverterConfig::Price);
    f("PriceForDouble", &CurrencyConverterConfig::PriceForDouble);
    f("Condition", &CurrencyConverterConfig::Condition);
    f("RecordCounterConfig", &CurrencyConverterConfig::RecordCounterConfig);
}

// A plain record like the multiplier above, so it sets no config type id.
void StoreItemUsageInfo::Describe(Fields<StoreItemUsageInfo>& f) {
    f("Item", &StoreItemUsageInfo::Item);
    f("Max", &StoreItemUsageInfo::Max);
}

namespace {
// A new described type has to be added to this list as well. CurrencyConverterServerData has no
// Describe and is not in it.
const Registered<CurrencyConverterMultiplier, CurrencyConverterConfig, StoreItemUsageInfo> registered;
}

} // namespace corvane
