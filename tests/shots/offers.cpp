/*
 * Opens offer, unlock and drop-rate popups directly, without tapping through the screens that lead
 * to them, and takes a picture of each. Popups whose prefab is known go through OpenAndShoot,
 * which is handed the prefab and the data that fills it. The others are opened by their own
 * reward, slot or presenter, and those tests repeat the same sequence by hand: close what is open,
 * open the popup, wait for its component, let it settle, shoot. Each test boots its own client, so
 * no account or window state passes from one to another.
 */
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_popup_data.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/presentation/screens/offers/double_offer_popup.h"
#include "game/presentation/screens/offers/drop_rate_popups.h"
#include "game/presentation/screens/offers/starter_offer_popups.h"
#include "game/presentation/screens/offers/unlock_ship_popup.h"
#include "shots/shot.h"
#include "shots/shot_steps.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// T only tells the wait what to look for; the prefab decides what is opened, so the two must
// belong together. Closing first matters because the wait accepts any T in the world. In
// UnlockShip three calls in a row share one T, and a popup left from the call before would end the
// wait at once.
template <class T>
void OpenAndShoot(ClientDriver& client, AssetId<SceneObject> prefab, Ptr<WindowData> data, std::string_view name) {
    CloseOpenWindows(client);
    AppController::Window()->OpenWindow(prefab, std::move(data), false, false);
    client.WaitUntil([] { return !World::Current().FindComponents<T>().empty(); });
    client.Run(1);
    Shot(name);
}

// The ship-unlock popup in its three forms: a fresh unlock of the Vanta, the Vanta sold at the shipyard, and the
// Kestrel's rank-up offer.
TEST(Shots, UnlockShip) {
    ClientDriver client;
    client.Boot();
    client.Run(2);
    const AssetId<SceneObject> prefab = UIPrefabConfig::Instance()->UnlockShip.Id();
    const ConfigId<ShipConfig> vanta(ConfigUtils::IdOf("ships/Vanta"));

    // All three forms use the same prefab, and the type of the data handed over tells them apart:
    // Data here, then BuyData, then OfferPopupData.
    auto unlock = Make<UnlockShipPopup::Data>();
    unlock->ShipConfig = vanta;
    OpenAndShoot<UnlockShipPopup>(client, prefab, unlock, "offers-unlock-ship");

    // This form takes the loaded ship config, where the unlock form takes only its id, and it adds
    // the shop item that sells the ship.
    auto buy = Make<UnlockShipPopup::BuyData>();
    buy->ShipConfig = vanta.Load();
    buy->ShopItemConfig = ConfigId<ShopItemConfig>(ConfigUtils::IdOf("shop_items/VantaBuyNow"));
    OpenAndShoot<UnlockShipPopup>(client, prefab, buy, "offers-buy-ship");

    const Ptr<IOfferStoreData> offer =
        AppController::Offer()->Offer(ConfigId<OfferStoreConfig>(ConfigUtils::IdOf("stores/KestrelRankDeal")));
    // A failed ASSERT_TRUE leaves the test here, before the offer is used to build the popup's
    // data.
    ASSERT_TRUE(offer);
    OpenAndShoot<UnlockShipPopup>(client, prefab, Make<OfferPopupData>(Ref<IOfferStoreData>(offer.Get())),
                                  "offers-evolution");
}

// The double deal on its biggest pack, the one sold through the store, with its rewards faded in.
TEST(Shots, DoubleOffer) {
    ClientDriver client;
    client.Boot();
    const Ptr<ShopItemConfig> warlord =
        ResourceSystem::Load<ShopItemConfig>(ConfigUtils::IdOf("shop_items/OfferDoubleWarlord"));
    client.WaitUntil([&] { return AppController::Shop()->GetFormattedPrice(warlord) != "???"; });
    client.Run(2);
    const Ptr<IOfferStoreData> offer =
        AppController::Offer()->Offer(ConfigId<OfferStoreConfig>(ConfigUtils::IdOf("stores/DoubleDeal")));
    // Both parts are needed below: the offer fills the popup's data, and its UI info names the
    // prefab to open.
    ASSERT_TRUE(offer && offer->GetUiInfo());
    OpenAndShoot<DoubleOfferPopup>(client, offer->GetUiInfo()->UIPrefab.Id(),
                                   Make<OfferPopupData>(Ref<IOfferStoreData>(offer.Get())), "offers-double-first");
    // Steps back one pack from the one that the popup opens on, which the first picture shows.
    // Taking element 0 relies on OpenAndShoot, which returns only after it has found a
    // DoubleOfferPopup. The run after the step is twice the helper's, to give the new pack's
    // rewards time to appear.
    World::Current().FindComponents<DoubleOfferPopup>()[0]->ActionPrev();
    client.Run(2);
    Shot("offers-double");
}

// What the nebula card draw can give, from its slot's presenter, and the salvage crate's rates from its detailed slot.
TEST(Shots, DropRates) {
    ClientDriver client;
    client.Boot();
    client.Run(2);
    CloseOpenWindows(client);
    // The reward opens its own popup, so there is no prefab to pass to OpenAndShoot, and the wait
    // names the view that is expected to appear.
    ResourceSystem::Load<IRewardObject>(ConfigUtils::IdOf("rewards/NebulaCardDraw"))->OpenPopup();
    client.WaitUntil([] { return !World::Current().FindComponents<BoxDropRatesView>().empty(); });
    client.Run(1);
    Shot("offers-box-drop-rates");
    CloseOpenWindows(client);
    const Ptr<IRewardObject> salvage = ResourceSystem::Load<IRewardObject>(ConfigUtils::IdOf("rewards/SalvageLoot"));
    // The slot data does the opening but has to be told which reward to show, so the salvage
    // reward is used twice: to get the slot and as its argument.
    salvage->GetSlotData()->OpenWindow(salvage);
    client.WaitUntil([] { return !World::Current().FindComponents<PlanePackRatesPopup>().empty(); });
    client.Run(1);
    Shot("offers-pack-drop-rates");
}

// The Halcyon's starter offer through its presenter, and the ace wing's window of its own template.
TEST(Shots, StarterOffers) {
    ClientDriver client;
    client.Boot();
    const Ptr<ShopItemConfig> halcyon =
        ResourceSystem::Load<ShopItemConfig>(ConfigUtils::IdOf("shop_items/OfferStarterHalcyon"));
    // Same wait as in DoubleOffer, here for the Halcyon's price, before its popup is opened.
    client.WaitUntil([&] { return AppController::Shop()->GetFormattedPrice(halcyon) != "???"; });
    client.Run(2);
    CloseOpenWindows(client);
    // The presenter config chooses the window, so the test learns that it has opened only from the
    // component that appears.
    PresenterConfigExtensions::Open(
        ConfigId<AbstractPresenterConfig>(ConfigUtils::IdOf("starter_offer_presenters/StarterHalcyonOffer")), false);
    client.WaitUntil([] { return !World::Current().FindComponents<StarterOfferAbcPopup>().empty(); });
    client.Run(1);
    Shot("offers-starter");
    const Ptr<IOfferStoreData> wing =
        AppController::Offer()->Offer(ConfigId<OfferStoreConfig>(ConfigUtils::IdOf("stores/StarterWingDeal")));
    ASSERT_TRUE(wing && wing->GetUiInfo());
    // The prefab comes from the offer's own UI info, not from UIPrefabConfig as in UnlockShip. The
    // helper also closes the Halcyon's popup before this one opens.
    OpenAndShoot<StarterOfferPopup>(client, wing->GetUiInfo()->UIPrefab.Id(),
                                    Make<OfferPopupData>(Ref<IOfferStoreData>(wing.Get())), "offers-starter-wing");
}

} // namespace
} // namespace corvane
