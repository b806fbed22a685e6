/*
 * Shows a shop item by way of its reward: title, description, icon and slot are read from the
 * linked reward at each call, and nothing is cached here. An item whose reward does not load gives
 * empty values instead of failing. The rest describes and registers the config types.
 */
#include "game/model/economy/shop/shop_item_config.h"

#include "base/fields/fields.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/economy/shop/shop_item_config_price.h"

namespace corvane {

std::string ShopItemConfig::Title() const {
    const Ptr<IRewardObject> reward = Reward.Load();
    return reward ? reward->TitleFormattedLocalized() : std::string();
}

// Handed on as the reward stores it, whereas Title goes through the reward's formatting and
// localisation.
std::string ShopItemConfig::Description() const {
    const Ptr<IRewardObject> reward = Reward.Load();
    return reward ? reward->Description : std::string();
}

SpriteLink ShopItemConfig::Icon() const {
    const Ptr<IRewardObject> reward = Reward.Load();
    return reward ? reward->Icon : SpriteLink();
}

Ptr<UnislotData> ShopItemConfig::GetSlotData() const {
    const Ptr<IRewardObject> reward = Reward.Load();
    // A missing reward gives a new default slot, not null, so the caller can still read it.
    return reward ? reward->GetSlotData() : Make<UnislotData>();
}

// Null for an item without a price, so callers must check before using it.
Ptr<ConfigBase> ShopItemConfig::PriceCurrency() const {
    return Price ? Price->CurrencyConfig.Load() : nullptr;
}

void ShopItemConfig::Describe(Fields<ShopItemConfig>& f) {
    f.With(ConfigTypeId{2502});
    f("Enabled", &ShopItemConfig::Enabled);
    f("Key", &ShopItemConfig::Key);
    f("ProductType", &ShopItemConfig::ProductType);
    f("Tags", &ShopItemConfig::Tags);
    f("Condition", &ShopItemConfig::Condition);
    f("Reward", &ShopItemConfig::Reward);
    f("VIPExperience", &ShopItemConfig::VIPExperience);
    f("BaseShopItem", &ShopItemConfig::BaseShopItem);
    f("Price", &ShopItemConfig::Price);
    f("ForCheats", &ShopItemConfig::ForCheats);
    f("IntroRewardType", &ShopItemConfig::IntroRewardType);
    f("BuyWithoutStore", &ShopItemConfig::BuyWithoutStore);
}

// Has a type id but no fields of its own: a placement is told apart by its config id.
void BuyPlacementConfig::Describe(Fields<BuyPlacementConfig>& f) {
    f.With(ConfigTypeId{2503});
}

namespace {
const Registered<ShopItemConfig, BuyPlacementConfig> registered;
}

} // namespace corvane
