#pragma once

#include "base/callback.h"
#include "base/math/color.h"
#include "game/ground/content/configs/config_link.h"

#include <functional>
#include <string_view>

namespace corvane {

class AbstractStoreConfig;
class CurrencyConfig;
class DiscountConfig;
class IRewardObject;
class ItemConfig;
class RuleConfig;
class ShopItemConfig;
class ShopItemConfigPrice;
class StoreConfig;
struct EvolutionPrice;
struct ItemUpgradePrice;

// Where screens turn when the player tries to pay: whether a price can be paid and, when it cannot, the way to more of
// the currency (the purchase popup for energy and crystals, a warning for the rest). Also the confirmation of large
// purchases and the look-ups of the shop's stores.
namespace ShopUtility {

inline constexpr std::string_view DefaultWarning = "buy_more_title";

// Energy and crystals are sold in the currency purchase popup.
bool CanCurrencyBuy(ConfigId<CurrencyConfig> config);
// While the lobby locks its currency entry, no currency is sold and a shortage only warns.
bool CurrencyBuyingIsOff();
// The purchase popup for a currency that it sells while the lobby allows it; otherwise the warning, which becomes the
// lobby's not-enough text when buying currency is switched off.
void ShowCurrencyBuy(const Ptr<CurrencyConfig>& currencyConfig, std::string_view warning = DefaultWarning,
                     Action callback = {});

// True when the price cannot be paid; the player has then been shown the way to more. The three differ on purpose:
// only the shop price hands on a callback, the upgrade price checks the lobby's switch before the currency (so a
// currency that no popup sells also gets the lobby's text), and the evolution price never checks the switch.
bool ShowCurrencyBuyIfNeed(const ShopItemConfigPrice& price, std::string_view warning = DefaultWarning,
                           Action callback = {});
bool ShowCurrencyBuyIfNeed(const ItemUpgradePrice& price, std::string_view warning = DefaultWarning);
bool ShowCurrencyBuyIfNeed(const EvolutionPrice& price, const Ptr<CurrencyConfig>& currency,
                           const Ptr<ItemConfig>& card, std::string_view warning = DefaultWarning);
// Whether the player holds enough of the evolution's currency and cards; each part counts only when it is named.
bool CheckEvolutionPrice(const EvolutionPrice& price, const Ptr<CurrencyConfig>& currency, const Ptr<ItemConfig>& card);

// Runs the action at once below the currency's threshold, else after the player confirms in the popup. The question
// names the currency's inline icon, the colour and size that it is written in, and the price.
void ConfirmPurchase(const Ptr<CurrencyConfig>& currency, int32_t price, Color color, int32_t textSize,
                     Action successCallback);

// The first global discount, for everybody or for a premium player, that a holding condition ties to the rule.
Ptr<DiscountConfig> GetGlobalDiscountByRule(const Ptr<RuleConfig>& ruleConfig);
// Whether an available item of the store (of every store without one) rewards something that the test accepts.
bool HasRewardInShop(const std::function<bool(const IRewardObject&)>& condition,
                     ConfigId<AbstractStoreConfig> storeConfig = {});
bool HasItemInShop(const ItemConfig& itemConfig, ConfigId<AbstractStoreConfig> storeConfig = {});
// The first shown store of the shop that sells the item.
Ptr<StoreConfig> GetStore(const ItemConfig& cardConfig);
// The first energy pack whose condition holds.
Ptr<ShopItemConfig> FindEnergyBuyItem();
// Store prices come in millionths.
float PriceMicrosToValue(int64_t priceMicros);

} // namespace ShopUtility
} // namespace corvane
