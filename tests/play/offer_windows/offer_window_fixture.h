#pragma once

#include "game/ground/app/app_controller.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/screens/lobby/lobby_offer_item.h"
#include "support/client/client_driver.h"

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
        const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
        for (const Ref<WindowBehaviour>& opened : windows->OpenedWindows())
            windows->CloseWindow(*opened, true);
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
