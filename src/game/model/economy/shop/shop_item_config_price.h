#pragma once

#include "base/fields/describe.h"
#include "game/ground/content/configs/config_links.h"

namespace corvane {

class DiscountData;
class LimitCondition;

// What something costs: so many of a currency or, without one, of an item.
class PriceConfig : public Object {
public:
    // While it holds, the price is paid in the free currency. The default names no limit and never holds.
    Ptr<LimitCondition> FreeLimitCondition;
    CurrencyConfigLink CurrencyConfig;
    corvane::ItemConfigLink ItemConfig;
    int32_t Value = 0;
    // Discounts find the price by them.
    std::vector<TagConfigLink> DiscountTags;

    PriceConfig();
    // The same condition and tag list, with the value times count.
    PriceConfig(const PriceConfig& price, int32_t count);

    bool HasPrice() const { return static_cast<bool>(CurrencyConfig) || static_cast<bool>(ItemConfig); }

    static void Describe(Fields<PriceConfig>& f);
};

// A price as configs embed it, with what store billing needs of a real-money one. It is stored with its own fields
// before the base price's.
class ShopItemConfigPrice : public PriceConfig {
public:
    bool StoreOnly = false;
    std::optional<std::vector<Ptr<DiscountData>>> DiscountItems;
    // The percent that an offer shows as taken off.
    int32_t DiscountValue = 0;
    // The store product ids without the build's suffix.
    std::string OriginalGoogleItemId;
    std::string OriginalAppleItemId;
    std::string OriginalNuvraItemId;
    // The player can start buying it from the platform's store page.
    bool IsPromoteInAppPurchase = false;

    ShopItemConfigPrice() = default;
    // A copy of count units: the value times count, the product ids and StoreOnly; the offer's discount fields and
    // the promotion mark keep their defaults.
    ShopItemConfigPrice(const ShopItemConfigPrice& price, int32_t count = 1);

    // No currency, no item, no value.
    static Ptr<ShopItemConfigPrice> Free() { return Make<ShopItemConfigPrice>(); }

    std::string GoogleItemId() const;
    std::string AppleItemId() const;
    std::string NuvraItemId() const;
    // The id under which store billing sells it in this build.
    std::string ItemId() const { return GoogleItemId(); }

    static void Describe(Fields<ShopItemConfigPrice>& f);
};

} // namespace corvane
