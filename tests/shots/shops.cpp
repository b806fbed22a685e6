#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_manager.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "game/presentation/screens/shop/currency_buy_popup.h"
#include "game/presentation/screens/shops/currencies_popup.h"
#include "game/presentation/screens/shops/energy_buy_popup.h"
#include "game/presentation/screens/shops/offerwall_popup.h"
#include "game/presentation/screens/shops/premium_popup.h"
#include "game/presentation/screens/shops/shops_window.h"
#include "shots/shot.h"
#include "shots/shot_steps.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The shop from the lobby's button on its store tab, then its crystal tab with the store's prices, and the lobby with
// that button.
TEST(Shots, Shops) {
    ClientDriver client;
    client.Boot();
    const Ptr<ShopItemConfig> pack = ShopManagerConfig::Instance()->BuyCrystalShopItems.at(0).Load();
    client.WaitUntil([&] { return AppController::Shop()->GetFormattedPrice(pack) != "???"; });
    client.Run(2);
    CloseOpenWindows();
    client.Run(1);
    Shot("lobby-shop-button");
    BattleshipClickRouter::OpenByType(BattleshipMenuType::Shop);
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<ShopsWindow>(); });
    client.Run(1);
    Shot("shops-store");
    client.Tap("Safe/Tabs/Daily");
    client.Run(1);
    Shot("shops-daily");
    client.Tap("Safe/Tabs/Crystals");
    client.Run(1);
    Shot("shops-crystals");
    AppController::Window()->OpenWindow(UIPrefabConfig::Instance()->PremiumPopup.Id(), Make<PremiumPopup::Data>(),
                                        false, false);
    client.WaitUntil([] { return World::Current().FindComponents<PremiumPopup>().size() == 1; });
    client.Run(1);
    Shot("shops-premium");
}

// The energy purchase popup in its not-enough form, the wallet that the header's "+" opens, and what its energy is.
TEST(Shots, ShopsEnergyAndWallet) {
    ClientDriver client;
    client.Boot();
    client.Run(2);
    CloseOpenWindows();
    EnergyBuyPopup::Open(true);
    client.WaitUntil([] { return World::Current().FindComponents<EnergyBuyPopup>().size() == 1; });
    client.Run(1);
    Shot("shops-energy");
    CloseOpenWindows();
    client.Run(1);
    CurrenciesPresenter::Open();
    client.WaitUntil([] { return World::Current().FindComponents<CurrenciesPopup>().size() == 1; });
    client.Run(1);
    Shot("shops-wallet");
    // An entry's tap tells what its currency is, over the wallet.
    const Ref<CurrenciesPopup> wallet = World::Current().FindComponents<CurrenciesPopup>().front();
    client.Tap(Ref<SceneObject>(&wallet->BasicItems().back()->Node()));
    client.WaitUntil([&] { return client.Sees("Each mission costs energy. It refills by itself over time."); });
    client.Run(1);
    Shot("shops-wallet-info");
}

// The word that a currency runs short, over the lobby, as a price that cannot be paid opens it.
TEST(Shots, ShopsCurrencyShort) {
    ClientDriver client;
    client.Boot();
    client.Run(2);
    CloseOpenWindows(client);
    ShopUtility::ShowCurrencyBuy(CurrencyManagerConfig::Instance()->CrystalCurrency.Load());
    client.WaitUntil([] { return World::Current().FindComponents<CurrencyBuyPopup>().size() == 1; });
    client.Run(1);
    Shot("shops-currency-short");
}

// The offer wall's popup, which opens by itself once the offer wall has paid something in.
TEST(Shots, ShopsOfferwall) {
    ClientDriver client;
    client.ServerSetup.AllowsCheats = true;
    client.Boot();
    AddCurrency(client, "WallPoints", 25);
    client.Run(2);
    const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
    for (const Ref<WindowBehaviour>& opened : windows->OpenedWindows())
        if (!opened.Is<OfferwallPopup>())
            windows->CloseWindow(*opened, true);
    client.WaitUntil([] { return World::Current().FindComponents<OfferwallPopup>().size() == 1; });
    client.Run(1);
    Shot("shops-offerwall");
}

} // namespace
} // namespace corvane
