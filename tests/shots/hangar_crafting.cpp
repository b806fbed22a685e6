/*
 * Pictures the windows for crafting ships, drones and amulets, with each scenario on a client of
 * its own. Cheats and direct calls to the managers bring the account to the wanted state, and taps
 * are used where the way through the screens matters. Requests to the server are answered later,
 * so the scenarios wait for a callback or for the changed state before they go on. Windows left
 * over from the start are closed first, as they would cover the pictures.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/economy/amulets/amulet_data.h"
#include "game/model/economy/amulets/i_amulet_manager.h"
#include "game/model/economy/items/mates/i_mate_manager.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/items/sources/craft_drone_presenter.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/presentation/kit/rewards/amulet_ability_view.h"
#include "game/presentation/kit/widgets/scroll/round_page_scroll.h"
#include "game/presentation/screens/amulets/amulet_craft_view.h"
#include "game/presentation/screens/amulets/amulet_select_presenter.h"
#include "game/presentation/screens/craft_brobot/change_brobot_popup.h"
#include "game/presentation/screens/inspection/inspection_view.h"
#include "game/presentation/screens/inspection/ship/inspection_ship_views.h"
#include "shots/shot.h"
#include "shots/shot_steps.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The craft popup that the Dragonfly's blueprints bring, its craft window, and the change-drone popup for Wasp.
TEST(Shots, CraftPopups) {
    ClientDriver client;
    // Set before Boot, because the blueprints below are added with a cheat request.
    client.ServerSetup.AllowsCheats = true;
    client.Boot();
    client.Run(2);
    CloseOpenWindows(client);
    bool answered = false;
    // The reply comes while the client runs, so the callback only raises a flag and the wait below
    // keeps the client going until it is up. The popup is then given two more seconds to appear by
    // itself.
    AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(CheatRequestFactory::CheatAddItem(
        10, ResourceId(ConfigUtils::IdOf("evolution_cards/DragonflyCard")), {Owner::None(), [&] { answered = true; }}));
    client.WaitUntil([&] { return answered; });
    client.Run(2);
    Shot("craft-popup");
    // Puts the craft offer aside, so that it doesn't lie over the craft window opened next.
    client.Tap("Later");
    client.Run(1);

    CraftDronePresenter::Open(ResourceSystem::Load<ItemConfig>(ConfigUtils::IdOf("drones/Dragonfly")));
    client.Run(1);
    Shot("craft-drone-window");
    client.Back();
    client.Run(1);

    // An owned drone that can still rank up shows its stats and abilities too.
    CraftDronePresenter::Open(ResourceSystem::Load<ItemConfig>(ConfigUtils::IdOf("drones/Wasp")));
    client.Run(1);
    Shot("craft-drone-window-owned");
    client.Back();
    client.Run(1);

    // A ship still to be had, in the same window.
    CraftDronePresenter::Open(ResourceSystem::Load<ItemConfig>(ConfigUtils::IdOf("ships/Vanta")));
    client.Run(1);
    Shot("craft-ship-window");
    client.Back();
    client.Run(1);

    const Ptr<MateData> wasp = AppController::Mate()->Mate(ConfigId<MateConfig>(ConfigUtils::IdOf("drones/Wasp")));
    // Popup serves as the outer window: its data holds the id of the prefab to show and, apart
    // from that, the data meant for that prefab, here Wasp's own record.
    AppController::Window()->OpenWindow(
        Popup::Prefab().Id(),
        Make<Popup::Data>(UIPrefabConfig::Instance()->ChangeBrobotPopup.Id(), Make<ChangeBrobotPopup::Data>(wasp)));
    client.Run(1);
    Shot("change-drone-popup");
}

// StarCharm's craft screen with an ability marked, and the list of what it can roll.
TEST(Shots, AmuletCraft) {
    ClientDriver client;
    client.ServerSetup.AllowsCheats = true;
    client.Boot();
    client.Run(2);
    CloseOpenWindows(client);
    // Adds the difference, so the player ends with 40 crystals whatever the start gave: 15 held
    // means 25 added, 100 held means -60.
    AddCurrency(client, "Crystals", 40 - HeldCurrency("Crystals"));
    AppContainerHolder::Container()->Get<IAmuletManager>()->Craft(
        ConfigId<ShopItemConfig>(ConfigUtils::IdOf("shop_items/StarCharm")), {});
    client.Run(2);
    const auto screen = AppController::Window()->CurrentScreen().As<AmuletCraftView>();
    // Stops the scenario here if crafting didn't lead to the craft screen, since the lines below
    // use the screen directly.
    ASSERT_TRUE(screen);
    // Marks the first ability by tapping its node, as the picture is to show one selected.
    client.Tap(Ref<SceneObject>(&screen->AbilityViews()[0]->Node()));
    client.Run(1);
    Shot("amulet-craft");
    // Calls the screen's own action instead of tapping a button; the Back further down leaves the
    // list for the craft screen again.
    screen->ActionShowAbilities();
    client.Run(1);
    Shot("amulet-abilities");
    client.Back();
    client.Run(1);
    // Its completion asks first.
    client.Tap("Safe/Footer/Craft");
    client.Run(1);
    Shot("amulet-craft-confirm");
    CloseOpenWindows(client);

    // Completed, the amulet is chosen on its ship's select screen.
    const Ref<IAmuletManager> amulets = AppContainerHolder::Container()->Get<IAmuletManager>();
    bool done = false;
    // The front amulet is the one crafted above, which this account's list must hold by now. The
    // select screen is opened only after the callback has reported the completion.
    amulets->CompleteAmulet(amulets->Amulets().front(), {Owner::None(), [&](bool) { done = true; }});
    client.WaitUntil([&] { return done; });
    // It is reached from the amulet button of that ship's inspection page, which a ship still to get lacks.
    const ConfigId<ShipConfig> ship(amulets->Amulets().front()->ShipConfig);
    // The ship is granted only if the player lacks it. The wait is needed because the inspection
    // must find the ship owned when it opens, and the grant reaches the ship manager later.
    if (!AppController::Ship()->OwnedShip(ship, true)) {
        AddItem(client, ResourceId(ship));
        client.WaitUntil([&] { return AppController::Ship()->OwnedShip(ship, true); });
    }
    ShipUtility::OpenInspection(ship, false);
    // The cast gives null for any other screen, so this waits until the inspection has become the
    // current one.
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().As<InspectionView>() != nullptr; });
    client.Run(1.5f);
    const Ref<InspectionView> inspection = AppController::Window()->CurrentScreen().As<InspectionView>();
    // The scroll holds several ship pages, and more than one can be active at once. A page counts
    // only if it is active and the RoundPageItem above it is the one the scroll stands on;
    // otherwise the tap could go to a neighbour's button. The search ends with the first such
    // page.
    for (const Ref<InspectionItemShipView>& page :
         inspection->Pages()->Node().GetComponentsInChildren<InspectionItemShipView>())
        if (page->Node().IsActiveInHierarchy() &&
            page->Node().GetComponentInParent<RoundPageItem>() == inspection->Pages()->CurrentPageItem()) {
            client.Tap(page->Node().Find("Owned/Stage/Amulet"));
            break;
        }
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().As<AmuletSelectView>() != nullptr; });
    client.Run(1.5f);
    Shot("amulet-select");
}

// The offer to forge an amulet whose price is in hand.
TEST(Shots, AmuletAvailableCraft) {
    ClientDriver client;
    client.ServerSetup.AllowsCheats = true;
    client.Boot();
    client.Run(2);
    CloseOpenWindows(client);
    // Opens the offer through its presenter config, so the scenario doesn't depend on the lobby
    // choosing to bring it up.
    ResourceSystem::Load<AbstractPresenterConfig>(
        ConfigUtils::IdOf("amulet_available_craft_presenters/StarCharmAvailable"))
        ->Open(false);
    client.Run(1);
    Shot("amulet-available-craft");
}

} // namespace
} // namespace corvane
