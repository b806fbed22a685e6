/*
 * Ties the members of the two price types to their field names and registers both types.
 */
#include "game/economy/shop/shop_item_config_price.h"

#include "base/fields/fields.h"

namespace corvane {

void PriceConfig::Describe(Fields<PriceConfig>& f) {
    f("CurrencyConfig", &PriceConfig::CurrencyConfig);
    f("ItemConfig", &PriceConfig::ItemConfig);
    f("Value", &PriceConfig::Value);
    f("DiscountTags", &PriceConfig::DiscountTags);
}

void ShopItemConfigPrice::Describe(Fields<ShopItemConfigPrice>& f) {
    // Brings in the four fields of the plain price, so a field added to PriceConfig needs no
    // second entry here.
    f.Base<PriceConfig>();
    f("StoreOnly", &ShopItemConfigPrice::StoreOnly);
    f("DiscountValue", &ShopItemConfigPrice::DiscountValue);
    f("OriginalGoogleItemId", &ShopItemConfigPrice::OriginalGoogleItemId);
    f("OriginalAppleItemId", &ShopItemConfigPrice::OriginalAppleItemId);
    f("OriginalNuvraItemId", &ShopItemConfigPrice::OriginalNuvraItemId);
    f("IsPromoteInAppPurchase", &ShopItemConfigPrice::IsPromoteInAppPurchase);
}

namespace {
// Registration happens as this object is constructed, during static initialisation, without a call
// from elsewhere.
const Registered<PriceConfig, ShopItemConfigPrice> registered;
}

} // namespace corvane
