#include "game/presentation/screens/offer_windows/decks_offer.h"

#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_data.h"
#include "game/presentation/kit/rewards/card_reward_view.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/scroll/round_page_scroll.h"
#include "game/presentation/screens/shops/offers_panel.h"
#include "game/presentation/screens/shops/shops_window.h"
#include "game/presentation/screens/shops/store_tab.h"
#include "play/offer_windows/offer_window_fixture.h"
#include "support/client/currencies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace corvane {
namespace {

class DecksOfferScreen : public OfferWindowTest {
protected:
    DecksOfferScreen() : OfferWindowTest("SupplyDeal") {}

    // The decks' page of the shop's offers panel.
    Ref<OfferItemBase> TurnShopToDecks() {
        client.Tap("Side/Shop");
        client.WaitUntil([] { return Panel() != nullptr; });
        client.Run(1);
        const Ref<RoundPageScroll> pager = Panel()->Node().GetComponentInChildren<RoundPageScroll>();
        for (const Ptr<IOfferStoreData>& offer : AppController::Offer()->Offers())
            if (offer->Config()->ShortName() == "NebulaDeckDeal")
                pager->SetPage(offer.As<Object>(), false);
        client.Run(0.5f);
        const Ref<OfferItemBase> tile = pager->CurrentPageItem()->Node().GetComponentInChildren<OfferItemBase>();
        EXPECT_EQ(tile->Offer()->Config()->ShortName(), "NebulaDeckDeal");
        return tile;
    }
    // That page, tapped.
    Ref<DecksOfferView> OpenFromShop() {
        const Ref<OfferItemBase> tile = TurnShopToDecks();
        client.Tap(Ref<SceneObject>(&tile->Node()));
        client.WaitUntil([] { return OpenWindowOf<DecksOfferView>() != nullptr; });
        client.Run(0.6f);
        return OpenWindowOf<DecksOfferView>();
    }

    static Ref<OffersPanel> Panel() {
        const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
        const auto* window = screen ? dynamic_cast<ShopsWindow*>(screen.Get()) : nullptr;
        const Ref<StoreTab> tab = window && window->Content() ? window->Content()->GetComponent<StoreTab>() : nullptr;
        return tab ? tab->OffersPanel() : nullptr;
    }
};

int32_t NebulaCards() {
    int32_t count = 0;
    for (const char* card : {"card_decks/NebulaDrift", "card_decks/NebulaRing", "card_decks/NebulaComet"})
        count += AppController::Item()->Count(ConfigId<ItemConfig>(ConfigUtils::IdOf(card)));
    return count;
}

// The decks' page of the shop's offers panel opens a page for each deck, with the shown deck's name filled with its
// count, its own feature lines and the store's price. Turning to the second deck and buying it through the test store
// buys that deck: five cards and the coins, shown as the card entry and then the group.
TEST_F(DecksOfferScreen, TheShownDeckIsNamedWithItsCountAndTheTurnedToDeckIsBought) {
    const Ref<DecksOfferView> popup = OpenFromShop();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->ItemsScroll()->ItemCount(), 2);
    EXPECT_EQ(popup->ItemTitle()->Text(), "Nebula Deck of 3");
    EXPECT_EQ(popup->Price()->Text(), "$1.99");
    EXPECT_TRUE(client.Sees("3 cards of the nebula deck"));

    client.Tap("Frame/Body/Pager/Next");
    client.Run(1);
    EXPECT_EQ(popup->ItemTitle()->Text(), "Grand Nebula Deck of 5");
    EXPECT_EQ(popup->Price()->Text(), "$4.99");
    EXPECT_TRUE(client.Sees("A pouch of coins on top"));

    const int32_t coins = CurrencyOnServer(client, "Coins");
    const int32_t cards = NebulaCards();
    client.Tap(popup->Price()->Node().Parent()->Parent());
    client.WaitUntil([] { return OpenWindowOf<CommonRewardsPopup>() != nullptr; });
    client.Run(1);
    EXPECT_FALSE(OpenWindowOf<DecksOfferView>()) << "the popup closed on the answer";
    EXPECT_EQ(CurrencyOnServer(client, "Coins"), coins + 100);
    EXPECT_EQ(NebulaCards(), cards + 5);
    EXPECT_TRUE(OpenWindowOf<CommonRewardsPopup>()->Node().GetComponentInChildren<CardRewardView>())
        << "the cards come first";
}

// The decks' tile on the shop's offers panel shows what it sells: a picture of each of its two decks, with its count.
TEST_F(DecksOfferScreen, TheShopsTileShowsItsTwoDecks) {
    const Ref<OfferItemBase> tile = TurnShopToDecks();
    ASSERT_TRUE(tile);
    // From left to right as they stand: a strip's slots come from a pool, in whatever order it held them.
    std::vector<std::pair<float, int32_t>> slots;
    for (const Ref<UniSlot>& slot : tile->Node().GetComponentsInChildren<UniSlot>())
        if (const Ptr<UnislotData>& data = slot->SlotItemData()) {
            EXPECT_TRUE(data->Icon().Valid()) << "a deck's slot has its picture";
            slots.emplace_back(slot->Node().Position().x, data->Count);
        }
    std::ranges::sort(slots);
    std::vector<int32_t> counts;
    for (const auto& [x, count] : slots)
        counts.push_back(count);
    EXPECT_EQ(counts, (std::vector<int32_t>{3, 5}));
}

} // namespace
} // namespace corvane
