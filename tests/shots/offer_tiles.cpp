#include "game/ground/app/app_controller.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "shots/shot.h"
#include "shots/shot_steps.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The supply deal's tile in the left offer column of the play screen, with its discount and its countdown. The play
// screen lists only offers that the shop shows too, so the tile is handed the deal as the screen hands it its offers.
TEST(Shots, OfferTiles) {
    ClientDriver client;
    client.Boot();
    client.Run(2);
    CloseOpenWindows();
    client.WaitUntil([&] { return client.CanTap("PLAY"); });
    Ptr<IOfferStoreData> supply;
    client.WaitUntil([&] {
        for (const Ptr<IOfferStoreData>& offer : AppController::Offer()->Offers())
            if (offer && offer->Config()->ShortName() == "SupplyDeal" && offer->Available())
                supply = offer;
        return supply != nullptr;
    });
    const Ref<PlayWindow> play = AppController::Window()->CurrentScreen().As<PlayWindow>();
    ASSERT_TRUE(play);
    play->SetOffersCount(1);
    play->AddOffer(supply, 0);
    client.Run(1);
    Shot("lobby-offer-tile");
}

} // namespace
} // namespace corvane
