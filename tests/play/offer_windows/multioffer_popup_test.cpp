#include "game/presentation/screens/offer_windows/multioffer_popup.h"

#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/slots/uni_slot_view.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/lobby/lobby_offer_item.h"
#include "play/offer_windows/offer_window_fixture.h"
#include "support/client/currencies.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class MultiofferScreen : public OfferWindowTest {
protected:
    MultiofferScreen() : OfferWindowTest("SupplyDeal") {}

    Ref<MultiofferPopup> Open() { return OpenFromTile<MultiofferPopup>(); }

    static std::string Product(const Ref<MultiofferPopup>& popup) {
        const auto& items = *popup->Data()->Offer->Items();
        return items[static_cast<size_t>(popup->SelectedNumber())]->ShopItemConfig->ShortName();
    }

    static std::vector<bool> ShownSlots(const Ref<MultiofferPopup>& popup) {
        std::vector<bool> shown;
        for (const Ref<UniSlot>& slot : popup->UniSlots)
            shown.push_back(slot->Node().IsActiveInHierarchy());
        return shown;
    }
};

// The lobby's supply deal opens its popup on the crystal crate: three rewards fade into the row, the crystals framed
// as rare, under the 250-coin price. The arrows and a swipe wrap round its two packs, a long swipe turning one pack
// only. Buying, tapped twice, pays once, closes the popup onto the rewards, and leaves the server's deal the energy
// pack alone.
TEST_F(MultiofferScreen, TheSupplyDealTurnsItsPacksAndTheCrystalCrateIsPaidOnce) {
    const Ref<MultiofferPopup> popup = Open();
    ASSERT_TRUE(popup);
    EXPECT_EQ(Product(popup), "OfferCrystalBundle");
    EXPECT_EQ(ShownSlots(popup), (std::vector<bool>{true, true, true, false}));
    EXPECT_TRUE(popup->UniSlotBorders[0]->IsActive()) << "the crystals are rare";
    EXPECT_FALSE(popup->UniSlotBorders[1]->IsActive());
    EXPECT_EQ(popup->PriceCount->Text(), "250");
    EXPECT_FALSE(popup->OldPriceGroup->IsActive()) << "no discount applies to the coin price";
    EXPECT_EQ(popup->UniSlots[2]->View->CanvasGroupAlpha(), 1.0f) << "every slot has faded in";

    client.Tap("Frame/Body/Pager/Next");
    EXPECT_EQ(Product(popup), "OfferEnergyBundle");
    EXPECT_EQ(popup->PriceCount->Text(), "15");
    client.Tap("Frame/Body/Pager/Next");
    EXPECT_EQ(Product(popup), "OfferCrystalBundle") << "next from the last shows the first";
    client.Tap("Frame/Body/Pager/Previous");
    EXPECT_EQ(Product(popup), "OfferEnergyBundle") << "previous from the first shows the last";

    // Ten times the swipe distance in one touch still turns a single pack.
    client.Drag("Frame/Body/Slots", {-300, 0});
    client.Run(0.3f);
    EXPECT_EQ(Product(popup), "OfferCrystalBundle");
    client.Drag("Frame/Body/Slots", {300, 0});
    client.Run(0.3f);
    EXPECT_EQ(Product(popup), "OfferEnergyBundle");
    client.Tap("Frame/Body/Pager/Previous");
    ASSERT_EQ(Product(popup), "OfferCrystalBundle");
    client.Run(0.5f);

    const int32_t coins = CurrencyOnServer(client, "Coins");
    const int32_t crystals = CurrencyOnServer(client, "Crystals");
    ASSERT_GE(coins, 250);
    // The answer is held, so that the second tap surely comes while the purchase runs.
    client.Server().Plan("BuyRequest", Fault::Hold);
    client.Tap("Frame/Body/Buy");
    EXPECT_FALSE(popup->BuyButton->ClickEnabled) << "disabled while the purchase runs";
    popup->OnBuyButtonCkick(); // a second tap before the answer
    client.Run(0.5f);
    EXPECT_TRUE(OpenWindowOf<MultiofferPopup>()) << "open until the answer";
    client.Server().ReleaseHeld();
    client.WaitUntil([] { return OpenWindowOf<CommonRewardsPopup>() != nullptr; });
    client.Run(1);
    EXPECT_FALSE(OpenWindowOf<MultiofferPopup>()) << "the popup closed on the answer";
    EXPECT_EQ(CurrencyOnServer(client, "Coins"), coins - 250 + 100);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals + 40);
    const Ptr<IOfferStoreData> deal = Tile()->Offer();
    ASSERT_TRUE(deal->Items() && deal->Items()->size() == 1u);
    EXPECT_EQ(deal->Item()->ShopItemConfig->ShortName(), "OfferEnergyBundle");
}

// A pooled popup keeps its pack index between openings. Once the energy pack, the second, is bought, the deal holds
// one pack, and the popup, back from the pool, opens on it instead of reading past the end.
TEST_F(MultiofferScreen, AnIndexPastTheEndOfAShorterDealOpensOnItsFirstPack) {
    WindowManager::SetPoolEnabled(true);
    Ref<MultiofferPopup> popup = Open();
    client.Tap("Frame/Body/Pager/Next");
    ASSERT_EQ(Product(popup), "OfferEnergyBundle");
    if (CurrencyOnServer(client, "Crystals") < 15)
        AddCurrency(client, "Crystals", 15);
    const int32_t crystals = CurrencyOnServer(client, "Crystals");
    client.Tap("Frame/Body/Buy");
    client.WaitUntil([] { return OpenWindowOf<CommonRewardsPopup>() != nullptr; });
    client.Run(1);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals - 15 + 5);
    LeaveRewards();
    client.WaitUntil([&] { return Tile() && Tile()->Offer() && Tile()->Offer()->Items()->size() == 1u; });

    const Ref<MultiofferPopup> before = popup;
    popup = Open();
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup.Get(), before.Get()) << "the same popup, from the pool";
    EXPECT_EQ(popup->SelectedNumber(), 0);
    EXPECT_EQ(Product(popup), "OfferCrystalBundle");
    EXPECT_EQ(popup->PriceCount->Text(), "250");
}

// The rare marks stand by reward position: those of the rewards that find the row already full follow their own
// rewards too, rather than keeping what the last product left there.
TEST_F(MultiofferScreen, TheRareMarksOfRewardsPastAFullRowFollowTheirOwnRewards) {
    const Ref<MultiofferPopup> popup = Open();
    ASSERT_TRUE(popup);
    ASSERT_EQ(Product(popup), "OfferCrystalBundle");
    popup->UniSlots.resize(1);
    for (const Ref<SceneObject>& border : popup->UniSlotBorders)
        border->SetActive(true);
    client.Tap("Frame/Body/Pager/Next");
    client.Tap("Frame/Body/Pager/Next");
    ASSERT_EQ(Product(popup), "OfferCrystalBundle");
    std::vector<bool> marks;
    for (const Ref<SceneObject>& border : popup->UniSlotBorders)
        marks.push_back(border->IsActive());
    EXPECT_EQ(marks, (std::vector<bool>{true, false, false, false})) << "only the crystals, the first, are rare";
}

} // namespace
} // namespace corvane
