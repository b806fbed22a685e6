#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/carrier/platforms/platform_data.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/presentation/kit/widgets/scroll/common_popup_container_view.h"
#include "game/presentation/kit/widgets/scroll/round_page_scroll.h"
#include "game/presentation/screens/offer_windows/defence_offer.h"
#include "game/presentation/screens/shops/offers_panel.h"
#include "game/presentation/screens/shops/shops_window.h"
#include "game/presentation/screens/shops/store_tab.h"
#include "shots/shot.h"
#include "shots/shot_steps.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace {

template <class T>
bool IsOpen() {
    for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
        if (dynamic_cast<T*>(window.Get()) && window->State() == WindowState::Open)
            return true;
    return false;
}

Ref<RoundPageScroll> ShopOffersPager() {
    const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
    const auto* shops = screen ? dynamic_cast<ShopsWindow*>(screen.Get()) : nullptr;
    const Ref<StoreTab> tab = shops && shops->Content() ? shops->Content()->GetComponent<StoreTab>() : nullptr;
    const Ref<OffersPanel> panel = tab ? tab->OffersPanel() : nullptr;
    return panel ? panel->Node().GetComponentInChildren<RoundPageScroll>() : nullptr;
}

// The offer's page of the shop's offers panel, tapped, and the window that it opens; then back to the shop.
template <class T>
void ShootFromShop(ClientDriver& client, std::string_view offer, std::string_view name) {
    const Ref<RoundPageScroll> pager = ShopOffersPager();
    for (const Ptr<IOfferStoreData>& candidate : AppController::Offer()->Offers())
        if (candidate->Config()->ShortName() == offer)
            pager->SetPage(candidate.As<Object>(), false);
    client.Run(0.5f);
    client.Tap(Ref<SceneObject>(&pager->CurrentPageItem()->Node().GetComponentInChildren<OfferItemBase>()->Node()));
    client.WaitUntil([] { return IsOpen<T>(); });
    client.Run(1.5f);
    Shot(name);
    client.Back();
    client.WaitUntil([] { return !IsOpen<T>(); });
    client.Run(0.5f);
}

// The store tab turned to the offer's page, whose tile the picture shows.
void ShootTile(ClientDriver& client, std::string_view offer, std::string_view name) {
    const Ref<RoundPageScroll> pager = ShopOffersPager();
    for (const Ptr<IOfferStoreData>& candidate : AppController::Offer()->Offers())
        if (candidate->Config()->ShortName() == offer)
            pager->SetPage(candidate.As<Object>(), false);
    client.Run(1);
    Shot(name);
}

// A new pilot on the shop's store tab, the windows of the first launch closed; language is the sample's language to
// speak, empty for the default.
void OpenShop(ClientDriver& client, const std::string& language = {}) {
    if (!language.empty())
        client.Options.Settings["Device.Language"] = language;
    client.Boot();
    client.Run(2);
    CloseOpenWindows();
    client.WaitUntil([&] { return client.CanTap("Side/Shop"); });
    client.Tap("Side/Shop");
    client.WaitUntil([] { return ShopOffersPager() != nullptr; });
    client.Run(1);
}

// The tiles of the battle pass, its plus variant and the escort's ships in the store's offers panel.
TEST(Shots, ShopOfferTiles) {
    ClientDriver client;
    OpenShop(client);
    ShootTile(client, "SpringPassDeal", "offer-tile-pass");
    ShootTile(client, "SpringPassPlusDeal", "offer-tile-pass-plus");
    ShootTile(client, "EscortDeal", "offer-tile-ships");
}

// An offer window in the sample's second language, whose words must fit as the English do.
TEST(Shots, ShopOfferWindowsInRussian) {
    ClientDriver client;
    OpenShop(client, "Russian");
    ShootFromShop<DefenceOfferPopup>(client, "BulwarkDeal", "ru-offer-defence");
    ShootFromShop<CommonPopupContainerView>(client, "LabDeal", "ru-offer-laboratory");
}

// The offer windows of the shop's offers panel, for a pilot whose carrier has a turret on its platform.
TEST(Shots, ShopOfferWindows) {
    ClientDriver client;
    client.Boot();
    client.Run(2);
    CloseOpenWindows();
    client.WaitUntil([&] { return client.CanTap("PLAY"); });
    const Ptr<TurretConfig> bolt = ConfigId<TurretConfig>(ConfigUtils::IdOf("turrets/Bolt")).Load();
    if (const Ptr<IPlatformData> bastion = AppController::Carrier()->CarrierDraft().GetPlatform(0))
        AppController::Platform()->PlatformUpdate(bastion->Id(), bolt, 0);
    client.Run(1);
    client.Tap("Side/Shop");
    client.WaitUntil([] { return ShopOffersPager() != nullptr; });
    client.Run(1);
    ShootFromShop<DefenceOfferPopup>(client, "BulwarkDeal", "offer-defence");
    ShootFromShop<CommonPopupContainerView>(client, "LabDeal", "offer-laboratory");
}

} // namespace
} // namespace corvane
