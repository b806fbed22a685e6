/*
 * Checks prices, leads the player to more of a currency, confirms large purchases and searches the
 * stores. The ShowCurrencyBuyIfNeed overloads share one contract: false means payable with nothing
 * shown, true means that a popup or a warning is already up. The store searches build on one
 * another: GetStore asks HasItemInShop, which hands a test to HasRewardInShop. Nothing is kept
 * between calls; all state comes from the managers and configs.
 */
#include "game/presentation/kit/utility/shop_utility.h"

#include "base/format.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/content/strings/number_formatter.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/model/economy/currency/buy_currency_manager.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/evolution_price.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/rewards/reward_item.h"
#include "game/model/economy/shop/discount_config.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/economy/shop/shop_manager.h"
#include "game/model/economy/stores/i_store.h"
#include "game/model/economy/stores/store_config.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/presentation/screens/lobby/lobby_config.h"
#include "game/presentation/screens/shop/currency_buy_popup.h"
#include "game/presentation/screens/system/popup_yes_no.h"
#include "game/presentation/screens/system/warning_window.h"

#include <algorithm>
#include <climits>

namespace corvane {
namespace {

// The switch is the presence of CreditsTop among the lobby's disabled entries. Without a list,
// buying stays on.
bool BuyingCurrencyIsOff() {
    const std::optional<std::vector<BattleshipMenuType>>& disabled = LobbyConfig::Instance()->DisabledMenu;
    return disabled && std::ranges::find(*disabled, BattleshipMenuType::CreditsTop) != disabled->end();
}

// Two prefabs are involved: the window manager opens the general Popup, whose data names
// CurrencyBuyPopup as the content and carries that content's own data.
void OpenPurchasePopup(const Ptr<CurrencyConfig>& currency, Action callback) {
    const auto content = Make<CurrencyBuyPopup::Data>();
    content->CurrencyCfg = currency;
    content->Callback = std::move(callback);
    AppController::Window()->OpenWindow(Popup::Prefab().Id(),
                                        Make<Popup::Data>(CurrencyBuyPopup::Prefab().Id(), content), false, false);
}

void ShowWarning(std::string_view key) {
    WarningWindow::ShowKey(key, true);
}

// A missing condition counts as met, so a store or energy pack without one is open to everybody.
bool Holds(const Ptr<Condition>& condition) {
    return !condition || condition->Check();
}

} // namespace

bool ShopUtility::CurrencyBuyingIsOff() {
    return BuyingCurrencyIsOff();
}

// Compares the id with the configs of the player's energy and crystals. Before those data exist
// the answer is no, which turns a shortage into a plain warning.
bool ShopUtility::CanCurrencyBuy(ConfigId<CurrencyConfig> config) {
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    if (!currencies || !config.Valid())
        return false;
    for (const Ptr<ICurrencyData>& currency : {currencies->EnergyCurrency(), currencies->CrystalCurrency()})
        if (currency && ConfigId<CurrencyConfig>(currency->Config()) == config)
            return true;
    return false;
}

// The callback travels only with the popup. When a warning is shown instead, it is dropped without
// being run.
void ShopUtility::ShowCurrencyBuy(const Ptr<CurrencyConfig>& currencyConfig, std::string_view warning,
                                  Action callback) {
    std::string key(warning);
    if (CanCurrencyBuy(currencyConfig)) {
        if (!BuyingCurrencyIsOff()) {
            OpenPurchasePopup(currencyConfig, std::move(callback));
            return;
        }
        // Reached only for a currency that the popup would sell, so other currencies keep the
        // caller's warning even while buying is off.
        key = LobbyConfig::Instance()->NotEnoughResources;
    }
    ShowWarning(key);
}

// A payable price returns false and leaves the callback unrun, so the caller carries on with the
// purchase itself.
bool ShopUtility::ShowCurrencyBuyIfNeed(const ShopItemConfigPrice& price, std::string_view warning, Action callback) {
    if (AppController::Shop()->CheckPrice(price))
        return false;
    ShowCurrencyBuy(price.CurrencyConfig.Load(), warning, std::move(callback));
    return true;
}

bool ShopUtility::ShowCurrencyBuyIfNeed(const ItemUpgradePrice& price, std::string_view warning) {
    if (AppController::Shop()->CheckPrice(price))
        return false;
    // Unlike ShowCurrencyBuy, the switch comes first here, so while buying is off the caller's
    // warning is not used for any currency.
    if (BuyingCurrencyIsOff())
        ShowWarning(LobbyConfig::Instance()->NotEnoughResources);
    else if (CanCurrencyBuy(price.Currency))
        OpenPurchasePopup(price.Currency, {});
    else
        ShowWarning(warning);
    return true;
}

// Each part blocks only if its config is given and its price is above zero. With a currency price
// of 5 and a card price of 0, holding 4 fails and holding 5 passes whatever the cards.
bool ShopUtility::CheckEvolutionPrice(const EvolutionPrice& price, const Ptr<CurrencyConfig>& currency,
                                      const Ptr<ItemConfig>& card) {
    if (currency && price.CrystallPrice > 0 &&
        AppController::Currency()->Count(ConfigId<CurrencyConfig>(currency)) < price.CrystallPrice)
        return false;
    return !card || price.CardPrice <= 0 || AppController::Item()->Count(ConfigId<ItemConfig>(card)) >= price.CardPrice;
}

bool ShopUtility::ShowCurrencyBuyIfNeed(const EvolutionPrice& price, const Ptr<CurrencyConfig>& currency,
                                        const Ptr<ItemConfig>& card, std::string_view warning) {
    if (CheckEvolutionPrice(price, currency, card))
        return false;
    // The popup offers the currency even when only the cards are short, because the failed check
    // does not say which part was missing.
    if (CanCurrencyBuy(currency))
        OpenPurchasePopup(currency, {});
    else
        ShowWarning(warning);
    return true;
}

// Runs the action at once or hands it to a yes/no popup as its callback, so it may run long after
// this returns. Whatever it captures must live until then.
void ShopUtility::ConfirmPurchase(const Ptr<CurrencyConfig>& currency, int32_t price, Color color, int32_t textSize,
                                  Action successCallback) {
    const ShopManagerConfig& config = *ShopManagerConfig::Instance();
    const int32_t threshold = config.GetPurchaseConfirmThreshold(ConfigId<CurrencyConfig>(currency), INT32_MAX);
    // The threshold itself already asks: at a threshold of 100, a price of 99 runs the action
    // directly and 100 opens the popup.
    if (price < threshold) {
        if (successCallback)
            successCallback();
        return;
    }
    const auto content = Make<PopupYesNo::Data>();
    content->LocalizationData = config.PurchaseConfirmText.value_or(PopupYesNo::LocalizationData{});
    content->InfoCallback = std::move(successCallback);
    content->InfoMode = true;
    // The parameters go by position: icon id, colour as hex, text size, price. The configured
    // question text relies on this order. Without a currency the icon id is 0.
    content->QuestionParams = std::vector<std::string>{ToText(currency ? currency->TextIconId : 0),
                                                       ColorUtility::ToRGBHex(color), ToText(textSize), ToText(price)};
    AppController::Window()->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(PopupYesNo::Prefab().Id(), content),
                                        false, false);
}

// Walks the discounts in the shop's order and returns the first match, so that order decides when
// several name the same rule.
Ptr<DiscountConfig> ShopUtility::GetGlobalDiscountByRule(const Ptr<RuleConfig>& ruleConfig) {
    const ConfigId<RuleConfig> rule(ruleConfig);
    const bool premium = AppController::Player()->Premium();
    for (const Ptr<DiscountConfig>& discount : AppController::Shop()->GlobalDiscounts()) {
        // Premium discounts are passed over for other players. A discount without a condition has
        // no rules to compare, so it cannot match.
        if (!discount || (discount->Premium && !premium) || !discount->Condition)
            continue;
        const Condition& condition = *discount->Condition;
        // Rule conditions count only while the condition's own flag turns them on, even if the
        // list is filled.
        if (!condition.CheckRulesConditions)
            continue;
        for (const Ptr<RuleCondition>& ruleCondition : OrEmpty(condition.RuleConditions))
            if (ruleCondition && ruleCondition->RuleConfig.Id() == rule)
                return discount;
    }
    return nullptr;
}

// Goes from stores to available items to their rewards, and stops at the first reward that the
// test accepts.
bool ShopUtility::HasRewardInShop(const std::function<bool(const IRewardObject&)>& condition,
                                  ConfigId<AbstractStoreConfig> storeConfig) {
    for (const Ptr<IStore>& store : AppController::Offer()->Stores()) {
        // An invalid store id switches the filter off, which is how the default argument searches
        // every store.
        if (!store || (storeConfig.Valid() && store->StoreConfig() != storeConfig))
            continue;
        for (const Ptr<IStoreItem>& item : store->StoreItems()) {
            if (!item || !item->Available() || !item->ShopItemConfig())
                continue;
            const Ptr<IRewardObject> reward = item->ShopItemConfig()->Reward.Load();
            if (!reward)
                continue;
            // The test sees the simple rewards one by one, so an item inside a composite reward is
            // found too.
            for (const Ptr<IRewardObject>& simple : reward->GetSimpleRewards())
                if (simple && condition(*simple))
                    return true;
        }
    }
    return false;
}

bool ShopUtility::HasItemInShop(const ItemConfig& itemConfig, ConfigId<AbstractStoreConfig> storeConfig) {
    const uint32_t wanted = itemConfig.ConfigId();
    return HasRewardInShop(
        [wanted](const IRewardObject& reward) {
            // Rewards of other kinds fail the cast and count as no match.
            const auto* item = dynamic_cast<const RewardItem*>(&reward);
            return item && item->Config.Id().Id == wanted;
        },
        storeConfig);
}

// Config order decides between several stores. The two cheap conditions come before the search
// through the store's items.
Ptr<StoreConfig> ShopUtility::GetStore(const ItemConfig& cardConfig) {
    for (const StoreConfigLinkSafe& link : ShopManagerConfig::Instance()->ShopConfigs) {
        const Ptr<StoreConfig> store = link.Load();
        if (store && Holds(store->Condition) && Holds(store->ShowCondition) &&
            HasItemInShop(cardConfig, ConfigId<AbstractStoreConfig>(store)))
            return store;
    }
    return nullptr;
}

Ptr<ShopItemConfig> ShopUtility::FindEnergyBuyItem() {
    for (const ShopItemConfigLinkSafe& link : ShopManagerConfig::Instance()->BuyEnergyShopItems)
        if (const Ptr<ShopItemConfig> item = link.Load(); item && Holds(item->Condition))
            return item;
    return nullptr;
}

float ShopUtility::PriceMicrosToValue(int64_t priceMicros) {
    // Divides as double and rounds to float once at the end: 4990000 becomes 4.99.
    return static_cast<float>(static_cast<double>(priceMicros) / 1000000.0);
}

} // namespace corvane
