#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/mechanics/conditions/condition.h"

namespace corvane {

class ShopItemConfigPrice;

enum class ProductType : int32_t { cons = 1, noncons = 2, subs = 3 };
CORVANE_ENUM(ProductType, cons, noncons, subs)

// The showcase that a pack shows of itself.
enum class IntroRewardType : int32_t { None = 0, BluePack = 1, VioletPack = 2 };
CORVANE_ENUM(IntroRewardType, None, BluePack, VioletPack)

// Something that can be bought: its reward, for its price, while its condition holds.
class ShopItemConfig final : public ConfigBase, public IUnislotItem {
public:
    bool Enabled = true;
    std::string Key;
    corvane::ProductType ProductType = ProductType::cons;
    std::optional<std::vector<TagConfigLink>> Tags;
    // Absent holds.
    Ptr<corvane::Condition> Condition;
    IRewardObjectLinkSafe Reward;
    int32_t VIPExperience = 0;
    // The regular product of which this is a variant.
    ShopItemConfigLink BaseShopItem;
    Ptr<ShopItemConfigPrice> Price;
    bool ForCheats = false;
    corvane::IntroRewardType IntroRewardType = IntroRewardType::None;
    // Bought without a store even when one is named, so a store's limits and price growth do not reach it.
    bool BuyWithoutStore = false;

    // Of the reward; empty without one.
    std::string Title() const;
    std::string Description() const;
    SpriteLink Icon() const;
    Ptr<UnislotData> GetSlotData() const override;
    // Null if the price names no currency.
    Ptr<ConfigBase> PriceCurrency() const;

    static void Describe(Fields<ShopItemConfig>& f);
};

// Names the place in the interface that a purchase is made from.
class BuyPlacementConfig final : public ConfigBase {
public:
    static void Describe(Fields<BuyPlacementConfig>& f);
};

} // namespace corvane
