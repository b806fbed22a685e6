/*
 * Decides whether a purchase needs the player's consent, by comparing its price with the
 * currency's threshold. A cheap one runs the callback straight away; a dear one hands it to a
 * yes-no popup, which then holds the only copy left to run.
 */
#include "game/ui/utility/shop_utility.h"

#include "game/app/container/app_container_holder.h"
#include "game/economy/currency/currency_config.h"
#include "game/economy/shop/shop_manager.h"
#include "game/ui/framework/i_window_manager.h"
#include "game/ui/framework/popup.h"
#include "game/ui/widgets/text/number_formatter.h"
#include "game/ui/windows/popup_yes_no.h"

#include <limits>

namespace corvane {

void ShopUtility::ConfirmPurchase(ConfigId<CurrencyConfig> currency, int32_t price, Color color, int32_t textSize,
                                  Action successCallback) {
    const ShopManagerConfig& config = *ShopManagerConfig::Instance();
    // The comparison is strict: at a threshold of 100, a price of 99 goes through at once and 100
    // asks.
    if (price < config.GetPurchaseConfirmThreshold(currency, std::numeric_limits<int32_t>::max()))
        return successCallback();
    const Ref<IWindowManager> windows = AppContainerHolder::GetOptional<IWindowManager>();
    // With nobody to ask, the action is dropped, so an unconfirmed purchase never runs.
    if (!windows)
        return;
    const Ptr<CurrencyConfig> currencyConfig = currency.Load();
    const auto content = Make<PopupYesNo::Data>();
    content->LocalizationData = config.PurchaseConfirmText.value_or(PopupYesNo::LocalizationData{});
    content->InfoCallback = std::move(successCallback);
    content->InfoMode = true;
    // The order is fixed, as the question's text refers to its variables by position: icon,
    // colour, text size, price.
    content->QuestionParams =
        std::vector<std::string>{Args("{0}", currencyConfig ? currencyConfig->TextIconId : 0),
                                 ColorUtility::ToRGBHex(color), Args("{0}", textSize), Args("{0}", price)};
    windows->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(PopupYesNo::Prefab().Id(), content), false, false);
}

} // namespace corvane
