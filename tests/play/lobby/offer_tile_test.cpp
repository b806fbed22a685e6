/*
 * Follows an offer's tile in the lobby's left column: its discount, its countdown, the popup
 * behind it and what it does without an offer or without an end date. The fixture closes the
 * windows of a first start and waits for a tile; the tests then feed that live tile through
 * SetData and ResetData and read its labels after letting time run.
 */
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/presentation/screens/lobby/lobby_offer_item.h"
#include "game/presentation/screens/offer_windows/multioffer_popup.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class OfferTile : public testing::Test {
protected:
    OfferTile() {
        Client.Boot();
        Client.Run(2);
        CloseOpenWindows();
        Client.WaitUntil([&] { return Client.CanTap("PLAY"); });
        Client.WaitUntil([&] { return Tile() != nullptr; });
    }

    // Null until the column stands in the scene with a tile in it, which is what the constructor
    // waits on.
    Ref<LobbyOfferItem> Tile() const {
        const Ref<SceneObject> column = Client.Find("Safe/Middle/LeftOffers");
        return column ? column->GetComponentInChildren<LobbyOfferItem>() : nullptr;
    }

    ClientDriver Client;
};

TEST_F(OfferTile, TheSupplyDealShowsItsDiscountAndATwoUnitCountdownThatRunsDown) {
    const Ref<LobbyOfferItem> tile = Tile();
    ASSERT_TRUE(tile->Offer());
    EXPECT_EQ(tile->Offer()->Config()->ShortName(), "SupplyDeal");
    ASSERT_TRUE(tile->DiscountGroup->IsActive()) << "40 of the old price paid is 60 off";
    EXPECT_EQ(tile->DiscountText->Text(), "60%");

    // Worked out anew at each call from the client's present time, so it has to be compared before
    // time runs on.
    const auto expected = [&] {
        const TimeSpan left = tile->Offer()->ExpireTime() - AppController::Time()->SystemTimeUTC();
        return CommonUtility::FormatTimeSpan(left, 2, true, " ");
    };
    Client.Run(0.3f);
    const std::string first(tile->TimerLabel->Text());
    EXPECT_EQ(first, expected());
    // Two units are joined by one space; a third unit would bring a second space.
    EXPECT_EQ(std::count(first.begin(), first.end(), ' '), 1) << first;

    // A tap opens the deal's own popup with the deal.
    Client.Tap(Ref<SceneObject>(&tile->Node()));
    Client.WaitUntil([&] {
        // A popup that is open but has no data yet counts as not ready, and the wait goes on.
        for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
            if (const auto popup = dynamic_cast<MultiofferPopup*>(window.Get()))
                return popup->Data() && popup->Data()->Offer.Get() == tile->Offer().Get();
        return false;
    });

    // Pooled by its screen, it stops counting.
    tile->ResetData();
    // A marker text: a countdown still running would write over it in the half second that
    // follows.
    tile->TimerLabel->SetText("stopped");
    Client.Run(0.5f);
    EXPECT_EQ(tile->TimerLabel->Text(), "stopped");
}

TEST_F(OfferTile, NoOfferHidesTheTileAndAnotherMultiOfferShowsItsOwnDiscount) {
    const Ref<LobbyOfferItem> tile = Tile();
    // Kept here because the tile is emptied next and the same offer is then given back to it.
    const Ptr<IOfferStoreData> offer = tile->Offer();
    tile->SetData(nullptr);
    EXPECT_FALSE(tile->Node().IsActive());
    tile->SetData(offer);
    EXPECT_TRUE(tile->Node().IsActive());

    // The welcome deal pays half of its old price; on this tile it shows its own discount, not the supply deal's.
    Ptr<IOfferStoreData> welcome;
    // The list may hold empty entries, which are skipped. If no deal has the name, the assertion
    // below ends the test before the tile is touched.
    for (const Ptr<IOfferStoreData>& candidate : AppController::Offer()->Offers())
        if (candidate && candidate->Config()->ShortName() == "WelcomeDeal")
            welcome = candidate;
    ASSERT_TRUE(welcome && welcome->Available());
    {
        tile->SetData(welcome);
        EXPECT_EQ(tile->DiscountText->Text(), "50%");
    }

    // It has no end: the server's "never" reads as no end, so the tile counts nothing down.
    EXPECT_EQ(welcome->ExpireTime(), DateTime::MaxValue);
    // Left in the label on purpose: the tile must clear a former offer's text, not merely stop
    // updating it.
    tile->TimerLabel->SetText("left over");
    tile->SetData(welcome);
    Client.Run(0.5f);
    EXPECT_EQ(tile->TimerLabel->Text(), "");
}

} // namespace
} // namespace corvane
