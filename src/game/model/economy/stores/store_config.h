#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/economy/shop/currency_converter_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/conditions/condition.h"

namespace corvane {

class ShopItemConfig;

// What every store and offer shares: when it is usable and shown, and what the server reads to open it. The client
// carries the generation fields without reading them.
class AbstractStoreConfig : public ConfigBase {
public:
    std::string Title;
    // Absent holds.
    Ptr<corvane::Condition> Condition;
    Ptr<corvane::Condition> ShowCondition;
    CurrencyConfigLink ShopCurrencyShow;
    LimitConfigLink CountGenerateLimitConfig;
    std::optional<std::vector<Ptr<corvane::Condition>>> GenerateConditions;
    bool Enabled = true;
    std::optional<std::vector<ClientTagConfigLinkSafe>> Tags;

    // Enabled, and both conditions hold.
    bool IsOpen() const;

    static void Describe(Fields<AbstractStoreConfig>& f);
};

// A store that the server renews whenever the period of its reset limit turns; the limit's expiry is its reset time.
class LimitedStoreConfig : public AbstractStoreConfig {
public:
    LimitConfigLink ResetLimitConfig;

    static void Describe(Fields<LimitedStoreConfig>& f);
};

// One candidate product of a store.
struct AbstractStoreItemInfo {
    Ptr<corvane::Condition> Condition;
    ShopItemConfigLinkSafe Item;
    // Whether the product's own condition must hold too.
    bool CheckShopItemCondition = true;

    virtual ~AbstractStoreItemInfo() = default;
    static void Describe(Fields<AbstractStoreItemInfo>& f);
};

struct StoreItemInfo : AbstractStoreItemInfo {
    float Weight = 1;

    static void Describe(Fields<StoreItemInfo>& f);
};

// One pool of candidates, of which the server draws up to Max by weight.
struct StoreBlockInfo {
    std::optional<std::vector<std::optional<StoreItemInfo>>> Items;
    int32_t Max = 0;

    static void Describe(Fields<StoreBlockInfo>& f);
};

// A store product and the product that screens offer beside it, bought outside the store.
struct StorePackInfo {
    ShopItemConfigLinkSafe BaseItem;
    ShopItemConfigLinkSafe AlternativeItem;
    SpriteLink Icon;

    static void Describe(Fields<StorePackInfo>& f);
};

// A generated store: products bought a limited number of times between renewals, at a price that grows with each
// purchase, and a paid reroll.
class StoreConfig final : public LimitedStoreConfig {
public:
    std::optional<std::vector<std::optional<StoreBlockInfo>>> Blocks;
    // Its current value picks the reroll price.
    LimitConfigLink ResetPriceLimitConfig;
    std::optional<std::vector<Ptr<ShopItemConfigPrice>>> ResetPrices;
    int16_t MaxUsageCount = 0;
    std::vector<StoreItemUsageInfo> MaxUsageOverrides;
    float PriceMultiplier = 1;
    std::optional<std::vector<std::optional<StorePackInfo>>> Packs;
    int32_t PackMultiplier = 1;

    // The key of the news badge in the preferences.
    std::string NotifyKey() const;
    const StorePackInfo* GetPack(corvane::ConfigId<ShopItemConfig> itemConfig) const;
    int32_t MaxUsageOf(corvane::ConfigId<ShopItemConfig> itemConfig) const;

    static void Describe(Fields<StoreConfig>& f);
};

// A shop whose products open one by one as the player holds more of the update currency, and which the server renews
// once the last of them is bought.
class AutoResetShopConfig final : public AbstractStoreConfig {
public:
    std::optional<std::vector<std::optional<StoreBlockInfo>>> Blocks;
    // Its currency is the one that opens the products.
    Ptr<PriceConfig> UpdatePrice;

    static void Describe(Fields<AutoResetShopConfig>& f);
};

} // namespace corvane
