/*
 * Play tests that boot a client against its local server, open starter offer windows, read what
 * they show and buy from them. The fixture's SetUp waits for store prices and clears the screen,
 * and each test then opens its own window. Opening and buying take effect over later frames, so
 * the tests wait on OpenStarter before they read a window and wait for it to vanish before they
 * check a purchase. Results are read from the server's inventory and currencies, not from what the
 * client displays.
 */
#include "game/presentation/screens/offers/starter_offer_popups.h"

#include "base/format.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_popup_data.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/screens/inspection/popup_info.h"
#include "game/presentation/screens/system/warning_window.h"
#include "local_server/core/turn.h"
#include "local_server/economy/items/inventory.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Returns the first popup of type T that is both active in the hierarchy and in the Open state, or
// null. A popup that exists but is not yet open, or is no longer open, does not count, so the same
// call serves to wait for opening and for closing.
template <class T>
Ref<T> OpenStarter() {
    for (const Ref<T>& popup : World::Current().FindComponents<T>())
        if (popup->Node().IsActiveInHierarchy() && popup->State() == WindowState::Open)
            return popup;
    return nullptr;
}

// The path must lead to a node with a Label: neither step is checked for null.
std::string StarterText(const Ref<Component>& popup, std::string_view path) {
    return popup->Node().Find(path)->GetComponent<Label>()->Text();
}

ConfigId<AbstractPresenterConfig> HalcyonOffer() {
    return ConfigId<AbstractPresenterConfig>(ConfigUtils::IdOf("starter_offer_presenters/StarterHalcyonOffer"));
}

class StarterOffers : public testing::Test {
protected:
    void SetUp() override {
        client.ServerSetup.AllowsCheats = true;
        client.Boot();
        const Ptr<ShopItemConfig> halcyon =
            ResourceSystem::Load<ShopItemConfig>(ConfigUtils::IdOf("shop_items/OfferStarterHalcyon"));
        client.WaitUntil([&] { return AppController::Shop()->GetFormattedPrice(halcyon) != "???"; });
        client.Run(2);
        // Windows that came up by themselves after the boot are closed, so that taps and searches
        // meet only what the test opens.
        CloseOpenWindows(client);
    }

    // Counts the item in the inventory of the client's own player, looked up by the server under
    // its Uid. The callback writes into a local by reference, so the count relies on Change
    // running it before it returns.
    int32_t HeldOnServer(std::string_view item) {
        int32_t count = 0;
        client.Server().Change(AppController::Server()->Uid().Id, [&](Turn& turn) {
            count = Inventory::Count(turn.Me().Model(), ResourceId(ConfigUtils::IdOf(std::string(item))));
        });
        return count;
    }

    ClientDriver client;
};

// The Halcyon's offer opens through its presenter: the ship with its pilot and ability, the rest of the pack as tiles,
// the store's price under the struck old one and the time left. Bought through the test store, it is paid once.
TEST_F(StarterOffers, ThePresenterWindowFeaturesTheShipAndSellsThePackThroughTheStore) {
    const Ptr<StarterOfferAbcPresenterParameters> parameters =
        PresenterConfigExtensions::GetParameters<StarterOfferAbcPresenterParameters>(HalcyonOffer().Load());
    const Ref<StarterOfferAbcPresenterFactory> factory =
        AppContainerHolder::Container()->Get<StarterOfferAbcPresenterFactory>();
    // The two refusals differ in one argument each: first an empty prefab with good parameters,
    // then a good prefab with an offer id that finds no offer.
    EXPECT_FALSE(factory->CanOpen(PrefabId(), parameters)) << "no template";
    const auto missing = Make<StarterOfferAbcPresenterParameters>();
    missing->Offer = ConfigId<OfferStoreConfig>(ConfigUtils::IdOf("stores/HangarStore"));
    EXPECT_FALSE(factory->CanOpen(HalcyonOffer().Load()->ViewPrefab(), missing)) << "no such offer";

    ASSERT_TRUE(PresenterConfigExtensions::Open(HalcyonOffer(), false));
    client.WaitUntil([] { return OpenStarter<StarterOfferAbcPopup>() != nullptr; });
    client.Run(0.5f);
    const Ref<StarterOfferAbcPopup> popup = OpenStarter<StarterOfferAbcPopup>();
    EXPECT_TRUE(popup->Node().Find("Frame/Body/Ship")->IsActiveInHierarchy());
    EXPECT_FALSE(popup->Node().Find("Frame/Body/Mate")->IsActiveInHierarchy());
    EXPECT_TRUE(popup->Node().Find("Frame/Body/Ship/Pilot/Image")->GetComponent<Image>()->Sprite());
    EXPECT_EQ(popup->Slots().size(), 3u) << "crystals, coins and energy; the ship is featured, not a tile";
    EXPECT_EQ(StarterText(popup, "Frame/Body/Buy/Content/Text"), "$1.99");
    // The old price has no dollar sign, unlike the one on the button, and 1.99 / 0.4 = 4.975 has
    // to show as 4.97, not 4.98.
    EXPECT_EQ(StarterText(popup, "Frame/Body/Was/Text"), "4.97") << "the store's price before 40";
    // Only the days and hours are compared, because the clock runs on while the test does.
    EXPECT_TRUE(StarterText(popup, "Frame/Body/Timer/Text").starts_with("Ends in 1d 23h"))
        << StarterText(popup, "Frame/Body/Timer/Text");

    // The info button shows the Halcyon as the pack gives it, without the word on how to unlock it.
    client.Tap("Frame/Body/Ship/Stage/Info");
    // The info sits inside a general Popup shell as its Inner. The result is empty both when no
    // shell is open and when the shell holds something else, so waiting on it covers both.
    const auto info = [] {
        const Ref<Popup> shell = OpenStarter<Popup>();
        return shell ? Ref<PopupInfo>(dynamic_cast<PopupInfo*>(shell->Inner().Get())) : Ref<PopupInfo>();
    };
    client.WaitUntil([&] { return info() != nullptr; });
    const Ptr<ShipData> shown = info()->Shown().As<ShipData>();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Config->ShortName(), "Halcyon");
    EXPECT_FALSE(info()->Node().Find("Unlock")->IsActiveInHierarchy());
    AppController::Window()->CloseWindow(*OpenStarter<Popup>(), true);
    client.Run(0.5f);
    ASSERT_TRUE(OpenStarter<StarterOfferAbcPopup>()) << "the offer stays open under the info";

    // The balance is taken before the purchase, so the check below rests on the gain of 50 and not
    // on what the player starts with.
    const int32_t crystals = CurrencyOnServer(client, "Crystals");
    client.Tap("Frame/Body/Buy");
    client.WaitUntil([] { return OpenStarter<StarterOfferAbcPopup>() == nullptr; });
    client.Run(2);
    EXPECT_EQ(HeldOnServer("ships/Halcyon"), 1);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals + 50);
}

// The featured ship's info shows the ship as the pack gives it, and leaves out how it is unlocked: the pack is how.
TEST_F(StarterOffers, TheFeaturedShipsInfoOpensTheFullInfoPopupWithoutItsUnlockText) {
    ASSERT_TRUE(PresenterConfigExtensions::Open(HalcyonOffer(), false));
    client.WaitUntil([] { return OpenStarter<StarterOfferAbcPopup>() != nullptr; });
    client.Run(0.5f);
    // Calls the button's handler directly; the test above goes through a real tap.
    OpenStarter<StarterOfferAbcPopup>()->OnAbilityInfoClick();
    client.WaitUntil([] { return OpenStarter<Popup>() != nullptr; });
    client.Run(0.5f);
    const Ref<Popup> shell = OpenStarter<Popup>();
    const auto* info = dynamic_cast<PopupInfo*>(shell->Inner().Get());
    ASSERT_TRUE(info) << "the full info popup in the shell";
    const Ptr<ShipData> ship = info->Shown().As<ShipData>();
    ASSERT_TRUE(ship);
    // The title belongs to the shell, while the Unlock node is looked up in the info inside it.
    EXPECT_EQ(StarterText(shell, "Frame/Top/Title"), "Halcyon");
    EXPECT_FALSE(info->Node().Find("Unlock")->IsActiveInHierarchy()) << "the Halcyon is not owned, yet no unlock text";
}

// The ace wing's window fills its slots from the pack: the skin with its info and avatar, the drone
// without a count. A price in coins that cannot be paid only warns; one that can is paid once.
TEST_F(StarterOffers, TheTemplateWindowShowsTheSkinWithItsAvatarAndIsPaidOnce) {
    const Ptr<IOfferStoreData> offer =
        AppController::Offer()->Offer(ConfigId<OfferStoreConfig>(ConfigUtils::IdOf("stores/StarterWingDeal")));
    ASSERT_TRUE(offer && offer->GetUiInfo());
    // Opens the offer in the prefab its own UI info names and returns the new popup. It is called
    // again after the windows are closed, so the earlier reference must be replaced.
    const auto open = [&] {
        AppController::Window()->OpenWindow(offer->GetUiInfo()->UIPrefab.Id(),
                                            Make<OfferPopupData>(Ref<IOfferStoreData>(offer.Get())), false, false);
        client.WaitUntil([] { return OpenStarter<StarterOfferPopup>() != nullptr; });
        client.Run(0.5f);
        return OpenStarter<StarterOfferPopup>();
    };
    Ref<StarterOfferPopup> popup = open();
    const Ref<UniSlot> skin = popup->Node().Find("Frame/Body/Slots/S1")->GetComponent<UniSlot>();
    EXPECT_FALSE(skin->Data().As<ShipData>()) << "the pack brings no ship to show the skin on";
    // Zero here means that no number is displayed, not that nothing is given: the server holds one
    // skin after the purchase.
    EXPECT_EQ(skin->SlotItemData()->Count, 0);
    EXPECT_EQ(skin->SlotItemData()->InfoPrefab.Id(), UIPrefabConfig::Instance()->PopupInfo.Id())
        << "a skin of a full offer opens the item's info";
    EXPECT_EQ(popup->Node().Find("Frame/Body/Slots/S2")->GetComponent<UniSlot>()->SlotItemData()->Count, 0)
        << "a drone shows no count";
    EXPECT_TRUE(popup->Node().Find("Frame/Body/Stage/Avatar/Image")->GetComponent<Image>()->Sprite());
    EXPECT_NE(StarterText(popup, "Frame/Body/Buy/Content/Text").find("400"), std::string::npos);

    // Adds the difference, which may be negative, to land on exactly 300: a player with 1000 gets
    // -700. That is 100 short of the price of 400.
    AddCurrency(client, "Coins", 300 - CurrencyOnServer(client, "Coins"));
    client.Tap("Frame/Body/Buy");
    client.WaitUntil([] { return !World::Current().FindComponents<WarningWindow>().empty(); });
    EXPECT_EQ(CurrencyOnServer(client, "Coins"), 300) << "nothing is bought short";
    CloseOpenWindows(client);

    AddCurrency(client, "Coins", 200);
    popup = open();
    client.Tap("Frame/Body/Buy");
    popup->BuyAction(); // a second tap before the answer
    client.WaitUntil([] { return OpenStarter<StarterOfferPopup>() == nullptr; });
    client.Run(2);
    // Of the 300 + 200 = 500 coins the price takes 400 and the pack brings 100, which leaves 200.
    EXPECT_EQ(CurrencyOnServer(client, "Coins"), 500 - 400 + 100);
    EXPECT_EQ(HeldOnServer("ship_skins/KestrelAce"), 1);
    EXPECT_EQ(HeldOnServer("drones/Moth"), 1);
}

// Each deal that opens in a window of the starter wing's kind is headed by its own title, stages its own ship and
// drones, and shows a pilot's avatar only where it has one: no blank square stands in for a picture.
TEST_F(StarterOffers, EachDealsWindowNamesItAndStagesItsOwnShips) {
    struct Case {
        std::string_view store;
        std::string_view title;
        std::string_view ship;
        std::string_view right;
    };
    for (const Case& c : {Case{"StarterWingDeal", "Starter Wing", "ship_kestrel", "drone_moth"},
                          Case{"EscortDeal", "Escort Deal", "ship_halcyon", "drone_wasp"}}) {
        SCOPED_TRACE(c.store);
        const Ptr<IOfferStoreData> offer =
            AppController::Offer()->Offer(ConfigId<OfferStoreConfig>(ConfigUtils::IdOf(Args("stores/{0}", c.store))));
        ASSERT_TRUE(offer && offer->GetUiInfo());
        AppController::Window()->OpenWindow(offer->GetUiInfo()->UIPrefab.Id(),
                                            Make<OfferPopupData>(Ref<IOfferStoreData>(offer.Get())), false, false);
        client.WaitUntil([] { return OpenStarter<StarterOfferPopup>() != nullptr; });
        client.Run(0.5f);
        const Ref<StarterOfferPopup> popup = OpenStarter<StarterOfferPopup>();
        EXPECT_EQ(StarterText(popup, "Frame/Top/Title"), c.title);
        const auto sprite = [&](std::string_view path) {
            const Ref<Image> image = popup->Node().Find(path)->GetComponent<Image>();
            return image && image->Sprite() ? std::string(image->Sprite()->Name()) : std::string("<none>");
        };
        EXPECT_EQ(sprite("Frame/Body/Stage/ShipPicture"), c.ship);
        EXPECT_EQ(sprite("Frame/Body/Stage/RightPicture"), c.right);
        const Ref<SceneObject> avatar = popup->Node().Find("Frame/Body/Stage/Avatar/Image");
        // A hidden avatar passes at once; only a visible one must have a sprite.
        EXPECT_TRUE(!avatar->IsActiveInHierarchy() || avatar->GetComponent<Image>()->Sprite())
            << "an avatar without a picture is shown";
        CloseOpenWindows(client);
        // The window must be gone before the next deal opens. OpenStarter returns the first open
        // popup, so a leftover one could be read in its place and show "Starter Wing" where
        // "Escort Deal" is expected.
        client.WaitUntil([] { return OpenStarter<StarterOfferPopup>() == nullptr; });
    }
}

} // namespace
} // namespace corvane
