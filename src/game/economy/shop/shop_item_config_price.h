#pragma once

#include "base/fields/describe.h"
#include "game/content/configs/config_links.h"

namespace corvane {

// What something costs: so many of a currency or, without one, of an item.
class PriceConfig : public Object {
public:
    CurrencyConfigLink CurrencyConfig;
    corvane::ItemConfigLink ItemConfig;
    int32_t Value = 0;
    std::vector<TagConfigLink> DiscountTags;

    bool HasPrice() const { return static_cast<bool>(CurrencyConfig) || static_cast<bool>(ItemConfig); }

    static void Describe(Fields<PriceConfig>& f);
};

// A price as configs embed it, with what store billing needs of a real-money one.
class ShopItemConfigPrice : public PriceConfig {
public:
    bool StoreOnly = false;
    int32_t DiscountValue = 0;
    std::string OriginalGoogleItemId;
    std::string OriginalAppleItemId;
    std::string OriginalNuvraItemId;
    bool IsPromoteInAppPurchase = false;

    static void Describe(Fields<ShopItemConfigPrice>& f);
};

} // namespace corvane
