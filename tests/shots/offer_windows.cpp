/*
 * Walks a freshly booted client from the play screen through the windows that offers open, taking
 * a picture at each stop. The steps run in one session and depend on their order: the two lobby
 * deals are shot first, each closed again with Back, and only then does the test move on to the
 * shop. The waits poll the live scene through the helpers, so a step goes on when its window or
 * tile exists. A short fixed run before each picture lets the view settle.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/presentation/kit/widgets/scroll/common_popup_container_view.h"
#include "game/presentation/kit/widgets/scroll/round_page_scroll.h"
#include "game/presentation/screens/lobby/lobby_offer_item.h"
#include "game/presentation/screens/offer_windows/decks_offer.h"
#include "game/presentation/screens/offer_windows/multioffer_popup.h"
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

// Matches T and types derived from it through dynamic_cast. A window that is in the list but in a
// state other than Open does not count, so waiting on the negated result also ends while a closing
// window is still listed.
template <class T>
bool IsOpen() {
    for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
        if (dynamic_cast<T*>(window.Get()) && window->State() == WindowState::Open)
            return true;
    return false;
}

// Searches the left column before the right and returns the first tile whose deal has the given
// short name. A column absent from the scene and a tile without an offer are passed over, so null
// means that the deal has no tile yet.
Ref<LobbyOfferItem> Tile(ClientDriver& client, std::string_view offer) {
    for (const char* column : {"Safe/Middle/LeftOffers", "Safe/Middle/RightOffers"})
        if (const Ref<SceneObject> found = client.Find(column))
            for (const Ref<LobbyOfferItem>& tile : found->GetComponentsInChildren<LobbyOfferItem>())
                if (tile->Offer() && tile->Offer()->Config()->ShortName() == offer)
                    return tile;
    return nullptr;
}

// Each offer window as a new pilot opens it from its tile on the play screen, then back to the play screen.
template <class T>
void ShootFromTile(ClientDriver& client, std::string_view offer, std::string_view name) {
    // The tile is part of the wait because the tap below dereferences the result of Tile without a
    // check of its own.
    client.WaitUntil([&] { return client.CanTap("PLAY") && Tile(client, offer) != nullptr; });
    client.Tap(Ref<SceneObject>(&Tile(client, offer)->Node()));
    client.WaitUntil([] { return IsOpen<T>(); });
    client.Run(1.5f);
    Shot(name);
    client.Back();
    // Waits for the window to be gone before returning, so the next step does not start underneath
    // it.
    client.WaitUntil([] { return !IsOpen<T>(); });
    client.Run(0.5f);
}

// The play screen with its offer tiles, and the windows that they open.
TEST(Shots, OfferWindows) {
    ClientDriver client;
    client.Boot();
    client.Run(2);
    CloseOpenWindows();
    client.WaitUntil([&] { return client.CanTap("PLAY") && Tile(client, "SupplyDeal") != nullptr; });
    client.Run(1);
    Shot("lobby-offer-column");
    ShootFromTile<MultiofferPopup>(client, "SupplyDeal", "offer-multioffer");
    ShootFromTile<CommonPopupContainerView>(client, "SpringPassDeal", "offer-battle-pass");

    // The decks are sold from the shop's offers panel.
    client.Tap("Side/Shop");
    // Declared outside the lambda so that the panel found by the last poll outlives the wait. Each
    // poll assigns it again, and a missing link on the way from screen to store tab makes it null
    // and keeps the wait going.
    Ref<OffersPanel> panel;
    client.WaitUntil([&] {
        const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
        const auto* shops = screen ? dynamic_cast<ShopsWindow*>(screen.Get()) : nullptr;
        const Ref<StoreTab> tab = shops && shops->Content() ? shops->Content()->GetComponent<StoreTab>() : nullptr;
        panel = tab ? tab->OffersPanel() : nullptr;
        return panel != nullptr;
    });
    client.Run(1);
    const Ref<RoundPageScroll> pager = panel->Node().GetComponentInChildren<RoundPageScroll>();
    // The pager is turned by the offer object itself, not by a page number, so the order of the
    // pages does not matter here.
    for (const Ptr<IOfferStoreData>& offer : AppController::Offer()->Offers())
        if (offer->Config()->ShortName() == "NebulaDeckDeal")
            pager->SetPage(offer.As<Object>(), false);
    client.Run(0.5f);
    Shot("shops-offers-panel-decks");
    // The current page is read only now, after the run that follows SetPage, and the tap goes to
    // the offer item inside that page.
    client.Tap(Ref<SceneObject>(&pager->CurrentPageItem()->Node().GetComponentInChildren<OfferItemBase>()->Node()));
    client.WaitUntil([] { return IsOpen<DecksOfferView>(); });
    client.Run(1.5f);
    Shot("offer-decks");
}

} // namespace
} // namespace corvane
