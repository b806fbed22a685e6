#include "game/presentation/screens/offer_windows/battle_pass_offers.h"

#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/scroll/round_page_scroll.h"
#include "game/presentation/screens/lobby/lobby_offer_item.h"
#include "local_server/core/turn.h"
#include "local_server/economy/stores/stores.h"
#include "local_server/local_server.h"
#include "play/offer_windows/offer_window_fixture.h"
#include "support/client/currencies.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

int32_t Held(std::string_view item) {
    return AppController::Item()->Count(
        ConfigId<ItemConfig>(ConfigUtils::IdOf(std::string("boosters/") + std::string(item))));
}

class BattlePassOffersScreen : public OfferWindowTest {
protected:
    BattlePassOffersScreen() : OfferWindowTest("SpringPassDeal") {}

    Ref<CommonPopupContainerView> Open() { return OpenFromTile<CommonPopupContainerView>(); }

    static Ref<BattlePassOfferView> Page(const Ref<CommonPopupContainerView>& popup) {
        const Ref<RoundPageItem> item = popup->Scroll()->CurrentPageItem();
        return item ? item->Node().GetComponentInChildren<BattlePassOfferView>() : nullptr;
    }

    static int ActiveSlots(const std::vector<Ref<UniSlot>>& slots) {
        return static_cast<int>(
            std::ranges::count_if(slots, [](const Ref<UniSlot>& s) { return s->Node().IsActive(); }));
    }
};

// The pass's tile opens a page for each of its two offers. The normal page lists the ticket and the crystals but not
// the hidden bonus, whose 50 crystals stand on their own line, and the premium track's three handfuls as one prize.
// Buying it through the test store closes the popup onto the pass entry, and the plus page, the only one left, then
// says that the other pass is held.
TEST_F(BattlePassOffersScreen, ThePassPagesShowTheirOffersAndBuyingOneLeavesThePlusPage) {
    Ref<CommonPopupContainerView> popup = Open();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Scroll()->ItemCount(), 2);
    Ref<BattlePassOfferView> page = Page(popup);
    ASSERT_TRUE(page);
    EXPECT_EQ(ActiveSlots(page->OfferSlots()), 2) << "the hidden bonus has no slot";
    EXPECT_EQ(page->AltCrystals()->Text(), "Bonus: 50 crystals");
    EXPECT_EQ(ActiveSlots(page->BattlePassSlots()), 1) << "three equal prizes are one group";
    EXPECT_EQ(page->BattlePassSlots()[0]->SlotItemData()->Count, 30);
    EXPECT_FALSE(page->Node().Find("Stage/Plus")->IsActive());
    EXPECT_TRUE(client.Sees("From level 1"));
    EXPECT_TRUE(client.Sees("$9.99")) << "the store's price of the normal pass";

    client.Tap("Frame/Body/Pager/Next");
    client.Run(1);
    ASSERT_EQ(popup->Scroll()->CurrentIndex(), 1);
    page = Page(popup);
    EXPECT_TRUE(page->Node().Find("Stage/Plus")->IsActive());
    EXPECT_EQ(ActiveSlots(page->OfferSlots()), 4);
    client.Tap("Frame/Body/Pager/Previous");
    client.Run(1);
    ASSERT_EQ(popup->Scroll()->CurrentIndex(), 0);

    const int32_t crystals = CurrencyOnServer(client, "Crystals");
    client.Tap(Page(popup)->Node().Find("Buy"));
    client.WaitUntil([] { return OpenWindowOf<CommonRewardsPopup>() != nullptr; });
    client.Run(1);
    EXPECT_FALSE(OpenWindowOf<CommonPopupContainerView>()) << "the popup closed on the answer";
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals + 10 + 50) << "paid through the test store";
    EXPECT_EQ(Held("SpringPassTicket"), 1);
    LeaveRewards();

    // The plus page is the only one left, and tells that the other pass is held now. The tile is the plus deal's.
    OfferName = "SpringPassPlusDeal";
    client.WaitUntil([&] { return Tile() != nullptr; });
    popup = Open();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Scroll()->ItemCount(), 1);
    page = Page(popup);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->Node().Find("Stage/Plus")->IsActive());
    EXPECT_TRUE(page->Node().Find("Owned")->IsActive());
}

// What the server answers when the pass would be bought from its offer now: empty when it would sell it.
std::string ServerRefusal(ClientDriver& client, std::string_view offer, std::string_view product) {
    const Ptr<ShopItemConfig> item =
        ResourceSystem::Load<ShopItemConfig>(ConfigUtils::IdOf(std::string("shop_items/") + std::string(product)));
    const Ptr<OfferStoreConfig> store =
        ResourceSystem::Load<OfferStoreConfig>(ConfigUtils::IdOf(std::string("stores/") + std::string(offer)));
    EXPECT_TRUE(item && store);
    std::string refusal;
    const int32_t me = AppContainerHolder::Container()->Get<IServerManager>()->Uid().Id;
    client.Server().Change(me, [&](Turn& turn) {
        try {
            Stores::RequireInStore(turn, *item, store->ToResourceId(), 1);
        } catch (const Refusal& refused) {
            refusal = refused.what();
        }
    });
    return refusal;
}

// The pass is sold only while its season runs: once the season is over, neither pass has a tile on the play screen or
// reads as available, and the server refuses to sell either. The deck offer of the season goes with them.
TEST_F(BattlePassOffersScreen, OnceTheSeasonIsOverThePassesAreNeitherShownNorSold) {
    for (const auto& [offer, product] :
         {std::pair{"SpringPassDeal", "SpringPassOffer"}, std::pair{"SpringPassPlusDeal", "SpringPassPlusOffer"}})
        EXPECT_EQ(ServerRefusal(client, offer, product), "") << offer << " is sold while the season runs";

    client.Clock.Set(DateTime(2030, 7, 10, 12, 0, 0, DateTimeKind::Utc)); // The survey's week.
    client.Run(2);
    for (const char* offer : {"SpringPassDeal", "SpringPassPlusDeal"}) {
        OfferName = offer;
        EXPECT_FALSE(Tile()) << offer;
    }
    for (const Ptr<IOfferStoreData>& offer : AppController::Offer()->Offers()) {
        const std::string name = offer->Config()->ShortName();
        if (name == "SpringPassDeal" || name == "SpringPassPlusDeal" || name == "NebulaDeckDeal")
            EXPECT_FALSE(offer->Available()) << name;
    }
    for (const auto& [offer, product] :
         {std::pair{"SpringPassDeal", "SpringPassOffer"}, std::pair{"SpringPassPlusDeal", "SpringPassPlusOffer"}})
        EXPECT_EQ(ServerRefusal(client, offer, product), "The store is closed") << offer;
}

// A store whose condition the server cannot judge yet stays closed, and following the stores, as every login does,
// goes on past it instead of ending the request. The server's configs are its own, so the test changes them in its
// turn.
TEST_F(BattlePassOffersScreen, AnOfferWhoseConditionTheServerCannotJudgeStaysClosedAndTheStoresGoOn) {
    const Ptr<ShopItemConfig> item =
        ResourceSystem::Load<ShopItemConfig>(ConfigUtils::IdOf("shop_items/SpringPassOffer"));
    ASSERT_TRUE(item);
    const int32_t me = AppContainerHolder::Container()->Get<IServerManager>()->Uid().Id;
    std::string refusal;
    bool followed = false;
    client.Server().Change(me, [&](Turn& turn) {
        const Ptr<OfferStoreConfig> store =
            ResourceSystem::Load<OfferStoreConfig>(ConfigUtils::IdOf("stores/SpringPassDeal"));
        ASSERT_TRUE(store);
        const Ptr<Condition> kept = store->Condition;
        store->Condition = Make<Condition>();
        store->Condition->ForceResult = false;
        store->Condition->CheckPlayerConditions = true;
        try {
            Stores::RequireInStore(turn, *item, store->ToResourceId(), 1);
        } catch (const Refusal& refused) {
            refusal = refused.what();
        }
        try {
            Stores::Follow(turn, true);
            followed = true;
        } catch (const Refusal&) {
        }
        store->Condition = kept;
    });
    EXPECT_EQ(refusal, "The store is closed");
    EXPECT_TRUE(followed);
    EXPECT_EQ(ServerRefusal(client, "SpringPassDeal", "SpringPassOffer"), "");
}

} // namespace
} // namespace corvane
