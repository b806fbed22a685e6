/*
 * Turns a configured price into the forms the shop uses: a price for several units, and store
 * product ids with the build's suffix. The counted constructors copy an existing price and scale
 * only its value, so the original stays as configured. The suffixes come from the MechanicConfig
 * instance at each call, so that config must be available before an id is asked for.
 */
#include "game/model/economy/shop/shop_item_config_price.h"

#include "base/fields/fields.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/shop/discount_config.h"
#include "game/model/mechanics/mechanic_config.h"

namespace corvane {
namespace {

// Prices are multiplied in 64 bits and saturate rather than wrap.
int32_t Times(int32_t value, int32_t count) {
    // Widening one factor first makes the product 64-bit: 1,500,000,000 times 2 gives
    // 3,000,000,000, which the clamp brings down to 2,147,483,647.
    const int64_t product = int64_t{value} * count;
    return static_cast<int32_t>(std::clamp<int64_t>(product, INT32_MIN, INT32_MAX));
}

std::string Suffixed(const std::string& id, std::string MechanicConfig::* postfix) {
    return id + (*MechanicConfig::Instance()).*postfix;
}

} // namespace

PriceConfig::PriceConfig() : FreeLimitCondition(Make<LimitCondition>()) {
    FreeLimitCondition->OnlyAvailable = false;
}

// Delegates to the implicit copy constructor, so both prices point to one FreeLimitCondition;
// changing it through the copy changes the original too.
PriceConfig::PriceConfig(const PriceConfig& price, int32_t count) : PriceConfig(price) {
    Value = Times(price.Value, count);
}

void PriceConfig::Describe(Fields<PriceConfig>& f) {
    f("FreeLimitCondition", &PriceConfig::FreeLimitCondition);
    f("CurrencyConfig", &PriceConfig::CurrencyConfig);
    f("ItemConfig", &PriceConfig::ItemConfig);
    f("Value", &PriceConfig::Value);
    f("DiscountTags", &PriceConfig::DiscountTags);
}

// The default count of 1 in the declaration makes this the copy constructor as well, so a plain
// copy also leaves out DiscountItems, DiscountValue and IsPromoteInAppPurchase.
ShopItemConfigPrice::ShopItemConfigPrice(const ShopItemConfigPrice& price, int32_t count)
    : PriceConfig(price, count),
      StoreOnly(price.StoreOnly),
      OriginalGoogleItemId(price.OriginalGoogleItemId),
      OriginalAppleItemId(price.OriginalAppleItemId),
      OriginalNuvraItemId(price.OriginalNuvraItemId) {}

std::string ShopItemConfigPrice::GoogleItemId() const {
    return Suffixed(OriginalGoogleItemId, &MechanicConfig::AndroidInAppPostfix);
}

std::string ShopItemConfigPrice::AppleItemId() const {
    return Suffixed(OriginalAppleItemId, &MechanicConfig::IosInAppPostfix);
}

std::string ShopItemConfigPrice::NuvraItemId() const {
    return Suffixed(OriginalNuvraItemId, &MechanicConfig::NuvraInAppPostfix);
}

void ShopItemConfigPrice::Describe(Fields<ShopItemConfigPrice>& f) {
    f.Base<PriceConfig>();
    f("StoreOnly", &ShopItemConfigPrice::StoreOnly);
    f("DiscountItems", &ShopItemConfigPrice::DiscountItems);
    f("DiscountValue", &ShopItemConfigPrice::DiscountValue);
    f("OriginalGoogleItemId", &ShopItemConfigPrice::OriginalGoogleItemId);
    f("OriginalAppleItemId", &ShopItemConfigPrice::OriginalAppleItemId);
    f("OriginalNuvraItemId", &ShopItemConfigPrice::OriginalNuvraItemId);
    f("IsPromoteInAppPurchase", &ShopItemConfigPrice::IsPromoteInAppPurchase);
}

namespace {
const Registered<PriceConfig, ShopItemConfigPrice> registered;
}

} // namespace corvane
