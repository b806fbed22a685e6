#include "game/presentation/screens/offers/double_offer_popup.h"

#include "engine/canvas/graphics/label.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_popup_data.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/presentation/kit/rewards/item_reward_popup_item.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/slots/uni_slot_view.h"
#include "game/presentation/screens/shop/currency_buy_popup.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

Ptr<IOfferStoreData> StoreOffer(std::string_view name) {
    return AppController::Offer()->Offer(
        ConfigId<OfferStoreConfig>(ConfigUtils::IdOf(std::string("stores/") + std::string(name))));
}

Ref<DoubleOfferPopup> DoublePopup() {
    for (const Ref<DoubleOfferPopup>& popup : World::Current().FindComponents<DoubleOfferPopup>())
        if (popup->Node().IsActiveInHierarchy() && popup->State() == WindowState::Open)
            return popup;
    return nullptr;
}

std::string PackText(const Ref<DoubleOfferPopup>& popup, std::string_view path) {
    return popup->Node().Find(path)->GetComponent<Label>()->Text();
}

// The slots shown in a row, with the counts and times that they show.
std::vector<std::pair<int32_t, int32_t>> ShownSlots(const std::vector<Ref<UniSlot>>& row) {
    std::vector<std::pair<int32_t, int32_t>> shown;
    for (const Ref<UniSlot>& slot : row)
        if (slot->Node().IsActiveInHierarchy())
            shown.emplace_back(slot->SlotItemData()->Count, slot->SlotItemData()->Time);
    return shown;
}

class DoubleOffer : public testing::Test {
protected:
    void SetUp() override {
        client.ServerSetup.AllowsCheats = true;
        client.Boot();
        const Ptr<ShopItemConfig> warlord =
            ResourceSystem::Load<ShopItemConfig>(ConfigUtils::IdOf("shop_items/OfferDoubleWarlord"));
        client.WaitUntil([&] { return AppController::Shop()->GetFormattedPrice(warlord) != "???"; });
        client.Run(2);
        CloseOpenWindows(client);
        // Each opening comes in the popup that the last one left in the pool.
        WindowManager::SetPoolEnabled(true);
    }

    void Open(std::string_view offer) {
        const Ptr<IOfferStoreData> data = StoreOffer(offer);
        ASSERT_TRUE(data);
        const OfferStoreUIInfo* info = StoreOffer("DoubleDeal")->GetUiInfo();
        AppController::Window()->OpenWindow(info->UIPrefab.Id(), Make<OfferPopupData>(Ref<IOfferStoreData>(data.Get())),
                                            false, false);
        client.WaitUntil([] { return DoublePopup() != nullptr; });
    }

    ClientDriver client;
};

// The packs come fewest rewards first, each reward split over the two rows (a timed one by its time), the arrows wrap
// both ways, only rewards of rank S and up glow, and the slots fade in one by one.
TEST_F(DoubleOffer, PacksShowHalfTheirRewardsInEachRowAndTheArrowsWrap) {
    Open("DoubleDeal");
    Ref<DoubleOfferPopup> popup = DoublePopup();
    ASSERT_EQ(popup->Items().size(), 3u);
    EXPECT_EQ(popup->SelectedOfferItem(), 0);
    EXPECT_EQ(PackText(popup, "Frame/Body/Name/Text"), "Scout's Double") << "two rewards, the fewest";
    const std::vector<std::pair<int32_t, int32_t>> scout{{5, 0}, {50, 0}};
    EXPECT_EQ(ShownSlots(popup->UniSlots1()), scout) << "10 crystals and 100 coins, halved";
    EXPECT_EQ(ShownSlots(popup->UniSlots2()), scout);
    EXPECT_TRUE(popup->UniSlots1()[0]->SlotItemData()->NeedGlow) << "crystals, of the template's glow rank A";
    EXPECT_FALSE(popup->UniSlots1()[1]->SlotItemData()->NeedGlow) << "coins, of rank C";
    EXPECT_NE(PackText(popup, "Frame/Body/Buy/Content/Text").find("150"), std::string::npos);
    EXPECT_FALSE(popup->Node().Find("Frame/Body/Was/Text")->IsActiveInHierarchy()) << "no discount on coins";
    client.Run(2);
    EXPECT_FALSE(popup->Showing());
    EXPECT_EQ(popup->UniSlots2()[1]->View->CanvasGroupAlpha(), 1) << "all faded in";

    popup->ActionPrev();
    EXPECT_EQ(popup->SelectedOfferItem(), 2) << "from the first back to the last";
    client.Run(0.1f);
    EXPECT_GT(popup->UniSlots1()[0]->View->CanvasGroupAlpha(), 0) << "the first slot fades in at once";
    EXPECT_EQ(popup->UniSlots2()[0]->View->CanvasGroupAlpha(), 0) << "the second row waits for the first";
    EXPECT_EQ(PackText(popup, "Frame/Body/Name/Text"), "Warlord's Double");
    const std::vector<std::pair<int32_t, int32_t>> warlord{{50, 0}, {750, 0}, {5, 0}, {0, 1800}};
    EXPECT_EQ(ShownSlots(popup->UniSlots1()), warlord) << "an hour of refill shows as half an hour";
    EXPECT_TRUE(popup->Node().Find("Frame/Body/Was/Text")->IsActiveInHierarchy())
        << "a store price shows the offer's discount";
    EXPECT_EQ(PackText(popup, "Frame/Body/Buy/Content/Text"), "$4.99");
    popup->ActionNext();
    EXPECT_EQ(popup->SelectedOfferItem(), 0) << "from the last on to the first";
    popup->ActionNext();
    EXPECT_EQ(PackText(popup, "Frame/Body/Name/Text"), "Raider's Double");
}

// A pack is paid once however often buy is tapped, and the doubled rewards entry follows. A pack that the player cannot
// pay opens the currency purchase and locks nothing.
TEST_F(DoubleOffer, APackIsPaidOnceAndAShortageOpensTheCurrencyPurchase) {
    Open("DoubleDeal");
    Ref<DoubleOfferPopup> popup = DoublePopup();
    popup->ActionNext(); // the raider's pack, 25 crystals of the 20 held
    client.Tap("Frame/Body/Buy");
    client.WaitUntil([] { return !World::Current().FindComponents<CurrencyBuyPopup>().empty(); });
    EXPECT_EQ(DoublePopup(), popup) << "still open under the prompt";
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 20);
    CloseOpenWindows(client);

    Open("DoubleDeal");
    popup = DoublePopup();
    ASSERT_EQ(PackText(popup, "Frame/Body/Name/Text"), "Raider's Double") << "the pooled popup stays on its pack";
    popup->ActionPrev();
    const int32_t coins = CurrencyOnServer(client, "Coins");
    client.Tap("Frame/Body/Buy");
    popup->ActionBuy(); // a second tap before the answer
    client.WaitUntil([] { return DoublePopup() == nullptr; });
    client.WaitUntil([] { return !World::Current().FindComponents<DoubleRewardPopupItem>().empty(); });
    client.Run(1);
    EXPECT_EQ(CurrencyOnServer(client, "Coins"), coins - 150 + 100);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 30);
}

// The popup comes back from its pool on the pack it showed last; an offer with fewer packs starts at its first.
TEST_F(DoubleOffer, AnOfferWithFewerPacksStartsAtItsFirst) {
    Open("DoubleDeal");
    const Ref<DoubleOfferPopup> first = DoublePopup();
    first->ActionPrev();
    EXPECT_EQ(first->SelectedOfferItem(), 2);
    first->ActionClose();
    client.WaitUntil([] { return DoublePopup() == nullptr; });
    client.Run(1);
    Open("WelcomeDeal");
    const Ref<DoubleOfferPopup> popup = DoublePopup();
    ASSERT_EQ(popup, first) << "the same popup from the pool";
    EXPECT_EQ(popup->SelectedOfferItem(), 0);
    EXPECT_EQ(ShownSlots(popup->UniSlots1()), (std::vector<std::pair<int32_t, int32_t>>{{20, 0}})) << "40 crystals";
}

} // namespace
} // namespace corvane
