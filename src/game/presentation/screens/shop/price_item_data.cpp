/*
 * Works out what a purchase button shows and whether it may be pressed. Both PriceOf functions ask
 * CanBuy for the item's own obstacles, then have the shop turn the price into the real one and
 * compare that with the player's balance. Lack of currency is kept apart in CurrencyEnough and
 * does not clear CanBuy.
 */
#include "game/presentation/screens/shop/price_item_data.h"

#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/economy/stores/i_store.h"
#include "game/model/mechanics/conditions/condition.h"

namespace corvane {
namespace {

// Returns a copy, so a config without store keys yields default ones and callers have no null to
// test.
StoreKeys Keys() {
    const auto& keys = LocalizationKeysConfig::Instance()->Store;
    return keys ? *keys : StoreKeys();
}

// No data for the currency is not enough.
bool Enough(const ShopItemConfigPrice& real) {
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    const Ptr<ICurrencyData> held = currencies ? currencies->Currency(real.CurrencyConfig.Id()) : nullptr;
    // An exact balance is enough: 100 held pays a price of 100.
    return held && held->Value() >= real.Value;
}

} // namespace

bool StorePrices::CanBuy(const ShopItemConfig& itemConfig, const IStoreItem* storeItem, std::string& warning) {
    const bool holds = !itemConfig.Condition || itemConfig.Condition->Check();
    const Ptr<IRewardObject> reward = itemConfig.Reward.Load();
    const bool limitReached = reward && reward->IsLimitReached();
    const StoreKeys keys = Keys();
    // Tested ahead of the other obstacles, so a store item that is gone names the purchased
    // warning even when its condition fails too.
    if (storeItem && !storeItem->Available()) {
        warning = keys.PurchasedWarning;
        return false;
    }
    if (holds && !limitReached) {
        warning.clear();
        return true;
    }
    // When the condition fails and the limit is reached as well, the condition's warning is the
    // one given.
    warning = holds ? keys.LimitReachedText : keys.ConditioWarning;
    return false;
}

Ptr<PriceItemData> StorePrices::PriceOf(const IStoreItem& storeItem) {
    auto data = Make<PriceItemData>();
    const bool canBuy = CanBuy(*storeItem.ShopItemConfig(), &storeItem, data->Warning);
    data->Price = AppController::Shop()->GetRealPrice(*storeItem.Price());
    data->CurrencyEnough = Enough(*data->Price);
    // Fills only an empty warning, so a reason found by CanBuy outranks the lack of currency.
    if (data->Warning.empty() && !data->CurrencyEnough)
        data->Warning = LocalizationKeysConfig::Instance()->CurrencyNotEnough;
    // The purchases left come first, then the maximum: 2 used of 5 gives 3 and 5.
    data->LimitText = Localized(Keys().LimitLocalization, storeItem.MaxUsageCount() - storeItem.UsageCount(),
                                storeItem.MaxUsageCount());
    // A purchase in progress blocks the button but adds no warning of its own.
    data->CanBuy = canBuy && !storeItem.Processing();
    data->Available = storeItem.Available();
    return data;
}

Ptr<PriceItemData> StorePrices::PriceOf(const ShopItemConfig& itemConfig, int32_t count, bool ignoreCurrency) {
    auto data = Make<PriceItemData>();
    data->CanBuy = CanBuy(itemConfig, nullptr, data->Warning);
    // The count goes into the price before GetRealPrice, so the real price is worked out for all
    // units together.
    const ShopItemConfigPrice units =
        itemConfig.Price ? ShopItemConfigPrice(*itemConfig.Price, count) : ShopItemConfigPrice();
    data->Price = AppController::Shop()->GetRealPrice(units);
    data->CurrencyEnough = ignoreCurrency || Enough(*data->Price);
    if (data->Warning.empty() && !data->CurrencyEnough)
        data->Warning = LocalizationKeysConfig::Instance()->CurrencyNotEnough;
    // There is no store item here that could run out, so the price is always shown and LimitText
    // stays empty.
    data->Available = true;
    return data;
}

} // namespace corvane
