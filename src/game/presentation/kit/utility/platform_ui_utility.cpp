/*
 * Links the lobby's menu entries with stage indices and starts practice flights against a set of
 * stages. FlyPractice runs its checks in order: stages first, then the price through
 * CanPayPractice, and only then the loading window and the server request. Each failed check has
 * already put something on screen, so it simply stops there.
 */
#include "game/presentation/kit/utility/platform_ui_utility.h"

#include "base/signal.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/requests/carrier_requests.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/energy_buy_opener.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_config.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/screens/system/load_window.h"
#include "game/presentation/screens/system/warning_window.h"

namespace corvane {

// Two entries share each index, so GetStageTypeByIndex undoes this mapping only for the stage
// entries: GeneratorLeft gives 1, and 1 gives back Stage2.
int32_t PlatformUIUtility::GetPlatformIndexByType(BattleshipMenuType type) {
    switch (type) {
    case BattleshipMenuType::Stage1:
    case BattleshipMenuType::GeneratorMiddle: return 0;
    case BattleshipMenuType::Stage2:
    case BattleshipMenuType::GeneratorLeft: return 1;
    case BattleshipMenuType::Stage3:
    case BattleshipMenuType::GeneratorRight: return 2;
    default: return -1;
    }
}

BattleshipMenuType PlatformUIUtility::GetStageTypeByIndex(int32_t platformIndex) {
    switch (platformIndex) {
    case 0: return BattleshipMenuType::Stage1;
    case 1: return BattleshipMenuType::Stage2;
    case 2: return BattleshipMenuType::Stage3;
    default: return BattleshipMenuType::None;
    }
}

// More than a query: on a shortage it opens a window before it returns false, so call it only when
// the player really asks to fly.
bool PlatformUIUtility::CanPayPractice() {
    // The point that the server flies a practice at.
    constexpr int32_t PracticePoint = 1;
    const Ptr<ModeConfig> mode = MechanicConfig::Instance()->SelfAttackModeConfig.Load();
    const Ptr<ModePointConfig> point = mode ? mode->GetPoint(PracticePoint) : nullptr;
    const Ref<IShopManager> shop = AppController::Shop();
    // Without a mode or a shop there is no price to test, so the flight is let through.
    if (!mode || !shop)
        return true;
    const Ptr<ShopItemConfigPrice> own = point ? point->Price : nullptr;
    // The point's price wins only if it really holds one; an empty price object falls back to the
    // mode's.
    const Ptr<ShopItemConfigPrice> listed = own && own->HasPrice() ? own : mode->Price;
    // The check runs on the price that the shop gives back for the listed one, and no price at all
    // counts as payable.
    const Ptr<ShopItemConfigPrice> price = listed && listed->HasPrice() ? shop->GetRealPrice(*listed) : nullptr;
    if (!price || shop->CheckPrice(*price))
        return true;
    const Ptr<CurrencyConfig> currency = price->CurrencyConfig.Load();
    const Ptr<CurrencyManagerConfig>& currencies = CurrencyManagerConfig::Instance();
    // The energy popup needs a registered opener and currency buying switched on; in all other
    // cases ShowCurrencyBuy picks between popup and warning.
    IEnergyBuyOpener* opener = IEnergyBuyOpener::Current();
    if (currency && opener && !ShopUtility::CurrencyBuyingIsOff() &&
        currency->ConfigId() == currencies->EnergyCurrency.ConfigId())
        opener->OpenEnergyBuy(true);
    else
        ShopUtility::ShowCurrencyBuy(currency);
    return false;
}

void PlatformUIUtility::FlyPractice(const Object& owner,
                                    std::optional<std::vector<std::optional<CarrierStageData>>> stages) {
    // Long enough that only the answer takes the loading window down.
    constexpr float LoadSeconds = 999999;
    // Only an absent list warns. An empty list, or one with empty slots, still goes on to the
    // price check.
    if (!stages)
        return WarningWindow::Show(Localized("platforms_not_install"), true);
    if (!CanPayPractice())
        return;
    // Raised before the request goes out, so that the answer has a window to hide.
    LoadWindow::ShowSingle(LoadSeconds, {});
    AppController::Server()->SelfAttack(std::move(*stages), {&owner, [](uint64_t) { LoadWindow::HideSingle(); }});
}

} // namespace corvane
