#pragma once

#include "game/ground/app/app_controller.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/widgets/scroll/round_page_scroll.h"
#include "game/presentation/screens/lobby/lobby_offer_item.h"
#include "game/presentation/screens/shops/offers_panel.h"
#include "game/presentation/screens/shops/shops_window.h"
#include "game/presentation/screens/shops/store_tab.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {

// The open window of that kind, if any.
template <class T>
Ref<T> OpenWindowOf() {
    for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
        if (T* typed = dynamic_cast<T*>(window.Get()))
            return Ref<T>(typed);
    return nullptr;
}

// A new pilot on the play screen with its offer columns, the windows of the first launch closed.
class OfferWindowTest : public testing::Test {
protected:
    explicit OfferWindowTest(std::string offer) : OfferName(std::move(offer)) {
        client.Boot();
        client.Run(2);
        CloseOpenWindows();
        client.WaitUntil([&] { return client.CanTap("PLAY") && Tile() != nullptr; });
    }

    // The offer's tile in either column.
    Ref<LobbyOfferItem> Tile() const {
        for (const char* column : {"Safe/Middle/LeftOffers", "Safe/Middle/RightOffers"})
            if (const Ref<SceneObject> found = client.Find(column))
                for (const Ref<LobbyOfferItem>& tile : found->GetComponentsInChildren<LobbyOfferItem>())
                    if (tile->Offer() && tile->Offer()->Config()->ShortName() == OfferName)
                        return tile;
        return nullptr;
    }

    // Taps the tile and waits for the window that it opens.
    template <class T>
    Ref<T> OpenFromTile() {
        client.Tap(Ref<SceneObject>(&Tile()->Node()));
        client.WaitUntil([] { return OpenWindowOf<T>() != nullptr; });
        client.Run(0.6f);
        return OpenWindowOf<T>();
    }

    // The shop's offers panel on the play screen's shop button, turned to that offer, whose tile is tapped; waits for
    // the window that it opens.
    template <class T>
    Ref<T> OpenFromShop(std::string_view offerName) {
        client.Tap("Side/Shop");
        client.WaitUntil([] { return ShopOffersPanel() != nullptr; });
        client.Run(1);
        const Ref<RoundPageScroll> pager = ShopOffersPanel()->Node().GetComponentInChildren<RoundPageScroll>();
        for (const Ptr<IOfferStoreData>& offer : AppController::Offer()->Offers())
            if (offer->Config()->ShortName() == offerName)
                pager->SetPage(offer.As<Object>(), false);
        client.Run(0.5f);
        const Ref<OfferItemBase> tile = pager->CurrentPageItem()->Node().GetComponentInChildren<OfferItemBase>();
        EXPECT_EQ(tile->Offer()->Config()->ShortName(), offerName);
        client.Tap(Ref<SceneObject>(&tile->Node()));
        client.WaitUntil([] { return OpenWindowOf<T>() != nullptr; });
        client.Run(0.6f);
        return OpenWindowOf<T>();
    }

    static Ref<OffersPanel> ShopOffersPanel() {
        const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
        const auto* window = screen ? dynamic_cast<ShopsWindow*>(screen.Get()) : nullptr;
        const Ref<StoreTab> tab = window && window->Content() ? window->Content()->GetComponent<StoreTab>() : nullptr;
        return tab ? tab->OffersPanel() : nullptr;
    }

    // Taps through the rewards popup as a player would.
    void LeaveRewards() {
        for (int taps = 0; taps < 20 && OpenWindowOf<CommonRewardsPopup>(); ++taps) {
            if (const Ref<CommonRewardsPopup> rewards = OpenWindowOf<CommonRewardsPopup>())
                if (const Ref<SceneObject> tap = rewards->Node().Find("Tap"))
                    client.Tap(tap);
            client.Run(0.5f);
        }
        ASSERT_FALSE(OpenWindowOf<CommonRewardsPopup>());
    }

    ClientDriver client;
    // The offer whose tile the fixture taps.
    std::string OfferName;
};

} // namespace corvane
