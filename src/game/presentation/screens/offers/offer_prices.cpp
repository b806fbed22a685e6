/*
 * Turns the price of a shop item into text. Real-money items go to the shop for formatting; others
 * get their charged price from GetRealPrice and are written by InCurrency. A missing item, price
 * or shop gives an empty string.
 */
#include "game/presentation/screens/offers/offer_prices.h"

#include "base/format.h"
#include "base/signal.h"
#include "game/ground/app/app_controller.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"

#include <cmath>

namespace corvane {
std::string OfferPrices::InCurrency(uint32_t currency, int64_t value) {
    // An id without a config still gives a text, the bare number without an icon.
    const Ptr<CurrencyConfig> config = ConfigId<CurrencyConfig>(currency).Load();
    if (!config)
        return ToText(value);
    // An icon id of 7 and a value of 250 give the inline sprite 7, a space and 250.
    return Args("<sprite={0}> {1}", config->TextIconId, value);
}

// An item without a price does not count as real money.
bool OfferPrices::IsRealMoney(const ShopItemConfig& item) {
    return item.Price &&
           item.Price->CurrencyConfig.ConfigId() == CurrencyManagerConfig::Instance()->PurchaseCurrency.ConfigId();
}

std::string OfferPrices::Price(const Ptr<ShopItemConfig>& item) {
    const Ref<IShopManager> shop = AppController::Shop();
    if (!item || !item->Price || !shop)
        return {};
    if (IsRealMoney(*item))
        return shop->GetFormattedPrice(item);
    const Ptr<ShopItemConfigPrice> real = shop->GetRealPrice(*item->Price);
    return real ? InCurrency(real->CurrencyConfig.ConfigId(), real->Value) : std::string();
}

std::string OfferPrices::OldPrice(const Ptr<ShopItemConfig>& item, int32_t discount) {
    const Ref<IShopManager> shop = AppController::Shop();
    // Turning away a discount of zero also keeps it from being the divisor below.
    if (!item || !item->Price || !shop || discount <= 0)
        return {};
    if (IsRealMoney(*item))
        return shop->GetFormattedDiscountPrice(item, static_cast<float>(discount));
    const Ptr<ShopItemConfigPrice> real = shop->GetRealPrice(*item->Price);
    if (!real)
        return {};
    const auto before = static_cast<int64_t>(std::lround(static_cast<double>(real->Value) * 100.0 / discount));
    return InCurrency(real->CurrencyConfig.ConfigId(), before);
}

} // namespace corvane
