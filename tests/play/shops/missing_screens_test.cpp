/*
 * Takes away, one at a time, the registrations and the content link through which the shops open
 * their windows, and checks that each call logs its error and leaves the number of open windows as
 * it was. Unplugged remembers the originals and restores them when the test ends. Each error is
 * announced with ExpectLog before the call that causes it. The last step puts the energy opener
 * back and makes the same call again, this time waiting for the popup.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/container.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/services/ads/offerwall_view_source.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_behaviour.h"
#include "game/model/economy/chests/chest_config.h"
#include "game/model/economy/chests/i_chest_queue_manager.h"
#include "game/model/economy/chests/i_chest_screen_opener.h"
#include "game/model/economy/currency/buy_currency_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/energy_buy_opener.h"
#include "game/presentation/screens/shops/energy_buy_popup.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

size_t OpenWindowCount() {
    return AppController::Window()->OpenedWindows().size();
}

// The energy popup is held inside a general Popup window, so the check looks at each popup's inner
// content and not at the window's own type.
bool EnergyPopupOpen() {
    for (const Ref<WindowBehaviour>& window : AppController::Window()->OpenedWindows())
        if (const Ref<Popup> popup = window.As<Popup>(); popup && popup->Inner().Is<EnergyBuyPopup>())
            return true;
    return false;
}

// Puts back what a test took away, also when it stops half-way.
struct Unplugged {
    // These initialisers read the current registrations when the struct is made, so it has to be
    // created before the first one is taken away.
    IOfferwallViewSource* Wall = IOfferwallViewSource::Current();
    IEnergyBuyOpener* Energy = IEnergyBuyOpener::Current();
    Ptr<IChestScreenOpener> Chests = IChestScreenOpener::Current;
    // Empty except while the test has the link out of the config, so an empty value tells the
    // destructor that there is nothing to put back.
    PresenterConfigLinkSafe Crystals;
    // The struct is declared after the client and so is destroyed before it, which means the
    // restoring runs while the client still exists.
    ~Unplugged() {
        IOfferwallViewSource::Register(Wall);
        IEnergyBuyOpener::Register(Energy);
        IChestScreenOpener::Current = Chests;
        if (Crystals && UIPrefabConfig::Instance())
            UIPrefabConfig::Instance()->CrystalsWindowPresenter = Crystals;
    }
};

// A client that lacks the window behind a call of the shops, or content that links none, says so in an error and
// opens nothing; the client goes on, and the same call with its window in place opens it.
TEST(MissingShopScreens, EachCallWithoutItsWindowLogsAnErrorAndOpensNothing) {
    ClientDriver client;
    Unplugged unplugged;
    // Removed before Boot because the offer wall's error is expected during the boot itself, and
    // put back right after it.
    IOfferwallViewSource::Register(nullptr);
    client.ExpectLog("[AdManager] The offer wall's rules have no window registered to open");
    client.Boot();
    IOfferwallViewSource::Register(unplugged.Wall);
    client.WaitUntil([&] { return client.CanTap("Frame/Body/Ok"); });
    client.Tap("Frame/Body/Ok");
    client.WaitUntil([&] { return client.CanTap("Side/Shop"); });

    const Ref<IBuyCurrencyManager> buy = AppController::BuyCurrency();
    const Ptr<CurrencyConfig> energy = CurrencyManagerConfig::Instance()->EnergyCurrency.Load();
    const Ptr<CurrencyConfig> crystals = CurrencyManagerConfig::Instance()->CrystalCurrency.Load();
    // Counted once the lobby can be tapped, so the greeting popup closed above does not upset the
    // later comparisons.
    const size_t windows = OpenWindowCount();

    IEnergyBuyOpener::Register(nullptr);
    client.ExpectLog("[BuyCurrency] No energy purchase popup is registered");
    buy->OpenBuyCurrencyWindow(energy, {});
    // Gives a window a second to appear, so that an unchanged count is not merely one read too
    // early.
    client.Run(1);
    EXPECT_EQ(OpenWindowCount(), windows);

    // The exchange empties the config's link and stores it in the guard in one statement, so an
    // early exit from here on still restores it.
    unplugged.Crystals = std::exchange(UIPrefabConfig::Instance()->CrystalsWindowPresenter, {});
    client.ExpectLog("[BuyCurrency] The content links no crystals window");
    buy->OpenBuyCurrencyWindow(crystals, {});
    client.Run(1);
    EXPECT_EQ(OpenWindowCount(), windows);
    // Moves the link back and leaves the guard's copy empty, so the destructor does not write it a
    // second time.
    UIPrefabConfig::Instance()->CrystalsWindowPresenter = std::exchange(unplugged.Crystals, {});

    IChestScreenOpener::Current = nullptr;
    client.ExpectLog("[ChestManager] No chest screen is plugged in to open NebulaChest");
    AppContainerHolder::Container()->Get<IChestQueueManager>()->OpenScreen(
        *ResourceSystem::Load<ChestQueueConfig>(ConfigUtils::IdOf("chest_queues/LobbyChests")));
    client.Run(1);
    EXPECT_EQ(OpenWindowCount(), windows);

    IEnergyBuyOpener::Register(unplugged.Energy);
    buy->OpenBuyCurrencyWindow(energy, {});
    client.WaitUntil(EnergyPopupOpen);
}

} // namespace
} // namespace corvane
