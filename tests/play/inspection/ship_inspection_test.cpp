/*
 * Plays through the ship inspection screen against a test server that allows cheats. The tests
 * reach the screen through Open or through the lobby's button, read the middle page through Page,
 * and act by taps, pager calls or direct handlers. Purchases are compared on both sides: the
 * client's ship level shows when the answer has arrived, and the server's currency shows what was
 * paid. Since answers and page turns take frames, the tests wait for a condition before they check
 * its results.
 */
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderers/renderer.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/button_state.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/economy/amulets/amulet_data.h"
#include "game/model/economy/amulets/i_amulet_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/item_upgrade_price.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/mechanics/stats/magic.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"
#include "game/presentation/kit/widgets/progress/progress_bar.h"
#include "game/presentation/kit/widgets/scroll/round_page_scroll.h"
#include "game/presentation/lobby/lobby_manager.h"
#include "game/presentation/screens/amulets/amulet_select_presenter.h"
#include "game/presentation/screens/inspection/inspection_inventory.h"
#include "game/presentation/screens/inspection/inspection_view.h"
#include "game/presentation/screens/inspection/ship/inspection_ship_views.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

#include <optional>

namespace corvane {
namespace {

// Builds the asset path from the bare file name, so "Kestrel" loads
// Assets/Editor/Configs/ships/Kestrel.asset. The tests dereference the result directly, so the
// name has to match an existing config.
Ptr<ShipConfig> Ship(std::string_view name) {
    return ResourceSystem::Load<ShipConfig>(
        AssetResolver::MakeId("Assets/Editor/Configs/ships/" + std::string(name) + ".asset"));
}

class ShipInspection : public testing::Test {
protected:
    // Cheats are allowed before the boot, so the server setup already holds the setting when the
    // client starts. The screen is not opened here, because the tests arrive at it in different
    // ways and some prepare currency or items first.
    ShipInspection() {
        client.ServerSetup.AllowsCheats = true;
        client.Boot();
        client.Run(2);
    }

    static Ref<InspectionView> Screen() {
        const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
        // Null means that no screen is current or that it is of another type, so the waits below
        // test the result before they ask for its state.
        return screen ? Ref<InspectionView>(dynamic_cast<InspectionView*>(screen.Get())) : nullptr;
    }

    // Without an argument the link gets an empty id, and the screen chooses the ship itself; the
    // first test relies on this. The extra second after the open state lets the page settle before
    // a test reads it.
    Ref<InspectionView> Open(ConfigId<ShipConfig> ship = {}) {
        CloseOpenWindows(client);
        ShipUtility::OpenInspection(ship, false);
        client.WaitUntil([] { return Screen() && Screen()->State() == WindowState::Open; });
        client.Run(1);
        return Screen();
    }

    // The page in the middle of the pager.
    static Ref<InspectionItemShipView> Page() {
        // The pager keeps several pages alive at once, so being active is not enough: the page's
        // enclosing RoundPageItem must also be the pager's current one. The result is looked up
        // afresh on every call, so after a turn it can be a different object.
        for (const Ref<InspectionItemShipView>& page :
             Screen()->Pages()->Node().GetComponentsInChildren<InspectionItemShipView>())
            if (page->Node().IsActiveInHierarchy() &&
                page->Node().GetComponentInParent<RoundPageItem>() == Screen()->Pages()->CurrentPageItem())
                return page;
        // Reached when no active ship view belongs to the current item, which is why tests assert
        // Page() before reading from it.
        return nullptr;
    }

    ClientDriver client;
};

TEST_F(ShipInspection, ANewPilotSeesKestrelFirstAndThePagesOfTheShipsStillToGet) {
    const Ref<InspectionView> screen = Open();
    ASSERT_TRUE(screen) << "the fleet's inspection link opens the screen";
    const Ptr<ShipData> kestrel = AppController::Ship()->ShipData(*Ship("Kestrel"));
    EXPECT_EQ(screen->SelectedObject(), Ptr<Object>(kestrel)) << "the current ship, first in the fleet's order";
    // The new pilot's grid has three slots although the counter below starts at 0/5, so the two
    // numbers do not count the same thing.
    EXPECT_EQ(screen->Inventory()->Slots().size(), 3u) << "every ship of the fleet list, owned or not";
    EXPECT_EQ(screen->Progress()->Node().Find("Text")->GetComponent<Label>()->Text(), "0/5");
    ASSERT_TRUE(Page());
    EXPECT_TRUE(Page()->Node().Find("Owned")->IsActive());
    EXPECT_EQ(Page()->Node().Find("Owned/Title/Name")->GetComponent<Label>()->Text(), "KESTREL");

    // A tap on another ship's slot pages to it, locked.
    const Ptr<ShipData> vanta = AppController::Ship()->ShipData(*Ship("Vanta"));
    for (const Ref<UniSlot>& slot : screen->Inventory()->Slots())
        if (slot->Data() == Ptr<Object>(vanta))
            client.Tap(Ref<SceneObject>(&slot->Node()));
    // Both conditions are needed: the selection may change while the pages are still sliding, and
    // Page() should be read once the pager rests.
    client.WaitUntil([&] { return screen->SelectedObject() == Ptr<Object>(vanta) && !screen->Pages()->Moving(); });
    client.Run(0.5f);
    ASSERT_TRUE(Page());
    EXPECT_TRUE(Page()->Node().Find("Locked")->IsActive());
    EXPECT_EQ(Page()->Node().Find("Locked/Description")->GetComponent<Label>()->Text(),
              "Sold at the shipyard to pilots who can pay for it.");
}

// The page's model stands in its stage, drawn with the screen over which no camera shows anything, and fills it; a ship
// still to get shows its model in grey.
TEST_F(ShipInspection, ThePageDrawsTheShipsModelInItsStage) {
    const Ref<InspectionView> screen = Open(ConfigId<ShipConfig>(Ship("Kestrel")->ConfigId()));
    ASSERT_TRUE(Page());
    // Looks up the model under the given group of the current page, "Owned" or "Locked". Its
    // checks are expectations, which do not stop the test, so the caller asserts the returned
    // model before using it.
    const auto modelIn = [](std::string_view group) {
        const Ref<UI3DController> holder =
            Page()->Node().Find(std::string(group) + "/Stage/Model")->GetComponent<UI3DController>();
        const Ref<SceneObject> model = holder->Spawned();
        EXPECT_TRUE(model && model->IsActiveInHierarchy()) << group;
        EXPECT_TRUE(holder->DrawnOnCanvas()) << group;
        EXPECT_TRUE(holder->Node().GetComponent<UI3DCanvasPicture>()) << group << ": the canvas draws the model";
        return std::pair(holder, model);
    };
    const auto [holder, model] = modelIn("Owned");
    ASSERT_TRUE(model);
    // The renderer's world bounds are compared directly with this screen rectangle, so the checks
    // hold only while the model is drawn in the same units as the canvas.
    const Rect stage = RectTransform::On(holder->Node())->ScreenRect();
    const Ref<Renderer> renderer = model->GetComponentInChildren<Renderer>();
    ASSERT_TRUE(renderer);
    const Bounds drawn = renderer->WorldBounds();
    // The width must lie between half the stage and the stage plus one unit of tolerance: for a
    // stage 400 wide, from 200 to 401. The height has only the upper limit, so a flat model
    // passes.
    EXPECT_GE(drawn.Size().x, stage.width * 0.5f) << "the model fills its stage rather than a few pixels of it";
    EXPECT_LE(drawn.Size().x, stage.width + 1);
    EXPECT_LE(drawn.Size().y, stage.height + 1);
    EXPECT_NEAR(drawn.Center.x, stage.Center().x, 1);
    EXPECT_NEAR(drawn.Center.y, stage.Center().y, 1);
    // A renderer without a material counts as not grey here, whereas the locked ship below must
    // have a material with the keyword on.
    EXPECT_FALSE(renderer->Material && renderer->Material->IsKeywordEnabled("_GRAYSCALE_ON"));

    const Ptr<ShipData> vanta = AppController::Ship()->ShipData(*Ship("Vanta"));
    screen->Pages()->SetPage(Ptr<Object>(vanta), false);
    client.WaitUntil([&] { return screen->SelectedObject() == Ptr<Object>(vanta) && !screen->Pages()->Moving(); });
    client.Run(0.5f);
    ASSERT_TRUE(Page());
    const auto [lockedHolder, locked] = modelIn("Locked");
    ASSERT_TRUE(locked);
    const Ref<Renderer> grey = locked->GetComponentInChildren<Renderer>();
    EXPECT_TRUE(grey->Material && grey->Material->IsKeywordEnabled("_GRAYSCALE_ON")) << "a ship still to get is grey";
}

// The lobby's way in: the plate over the carrier's deck ship.
TEST_F(ShipInspection, TheDeckShipOfTheLobbyLeadsToTheHangar) {
    const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
    // Windows that are also screens are skipped, so the lobby itself stays while whatever lies
    // over its button is closed.
    for (const Ref<WindowBehaviour>& opened : windows->OpenedWindows())
        if (!dynamic_cast<ScreenBehaviour*>(opened.Get()))
            windows->CloseWindow(*opened, true);
    client.WaitUntil([] { return Hands::CanTap("HangarButton/Button"); });
    client.Tap("HangarButton/Button");
    client.WaitUntil([] { return Screen() && Screen()->State() == WindowState::Open; });
    const Ptr<ShipData> kestrel = AppController::Ship()->ShipData(*Ship("Kestrel"));
    EXPECT_EQ(Screen()->SelectedObject(), Ptr<Object>(kestrel));
}

TEST_F(ShipInspection, TheCreditUpgradeIsPaidOnceAndASecondTapWhileItWaitsShowsTheLockedWarning) {
    Open(ConfigId<ShipConfig>(Ship("Kestrel")->ConfigId()));
    const Ptr<ShipData> kestrel = AppController::Ship()->ShipData(*Ship("Kestrel"));
    ASSERT_EQ(kestrel->Level(), 1);
    // Read from the server before the tap, as the reference for the payment check at the end.
    const int32_t coins = CurrencyOnServer(client, "Coins");
    ASSERT_TRUE(Page());
    const Ref<ButtonController> credit = Page()->CreditButton();
    // The answer is held, so that the second press surely comes while the upgrade runs.
    client.Server().Plan("UpgradeRequest", Fault::Hold);
    client.Tap(Ref<SceneObject>(&credit->Node()));
    // Calls the handler directly instead of tapping, so the second press reaches it whatever the
    // first has put over the button.
    Page()->OnCreditClick(); // A second press before the answer.
    client.Run(1);
    EXPECT_TRUE(client.Sees("Wait for the upgrade under way."));
    // The level must not move on the client while the answer is held, even after a second has
    // passed.
    EXPECT_EQ(kestrel->Level(), 1) << "not before the answer";
    client.Server().ReleaseHeld();
    client.WaitUntil([&] { return kestrel->Level() == 2; });
    // A second upgrade, had one been sent, gets this time to arrive; without it the level check
    // below would only repeat the wait.
    client.Run(1);
    EXPECT_EQ(kestrel->Level(), 2) << "one level, however often it was pressed";
    EXPECT_LT(CurrencyOnServer(client, "Coins"), coins);
    // The six characters include the space after the number, so a label starting with "Lv. 20"
    // would not pass as level 2.
    EXPECT_EQ(Page()->Node().Find("Owned/Level")->GetComponent<Label>()->Text().substr(0, 6), "Lv. 2 ");
}

// A coupon halves the crystal upgrade: the button, its check and the server all take the halved price, so a pilot who
// holds just that much upgrades rather than being sent to buy crystals.
TEST_F(ShipInspection, TheCrystalUpgradeIsPricedCheckedAndPaidAfterItsDiscount) {
    bool answered = false;
    const auto coupon =
        ResourceSystem::Load<ItemConfig>(AssetResolver::MakeId("Assets/Editor/Configs/discounts/UpgradeCoupon.asset"));
    ASSERT_TRUE(coupon);
    AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(CheatRequestFactory::CheatAddItem(
        1, ResourceId(coupon->ConfigId()), {Owner::None(), [&] { answered = true; }}));
    // The coupon has to be granted before the prices are read, or the real price would still be
    // the listed one.
    client.WaitUntil([&] { return answered; });
    const ItemUpgradePrice listed = Magic::GetShipUpgradeCrystalPrice(1, 5);
    const int32_t real = AppController::Shop()->GetRealPrice(listed).Value;
    ASSERT_LT(real, listed.Value) << "the coupon reaches the crystal upgrade";
    // Adds the difference, so that the pilot ends up with exactly the discounted price: holding 10
    // with a price of 40 adds 30. Any check against the listed price would then find too few
    // crystals.
    AddCurrency(client, "Crystals", real - HeldCurrency("Crystals"));

    Open(ConfigId<ShipConfig>(Ship("Kestrel")->ConfigId()));
    const Ref<ButtonController> crystal = Page()->CrystalButton();
    EXPECT_EQ(crystal->GetState(), ButtonState::CallToAction) << "the discounted price can be paid";
    EXPECT_NE(crystal->Text->Text().find(std::to_string(real)), std::string::npos) << crystal->Text->Text();
    const Ptr<ShipData> kestrel = AppController::Ship()->ShipData(*Ship("Kestrel"));
    client.Tap(Ref<SceneObject>(&crystal->Node()));
    // The confirmation is answered if it appears, and the test goes on without it otherwise.
    if (client.CanTap("Yes"))
        client.Tap("Yes");
    // The price was asked for with the arguments 1 and 5, and the ship goes from level 1 to level
    // 6 in this one purchase.
    client.WaitUntil([&] { return kestrel->Level() == 6; });
    // Zero follows from the exact top-up above: any crystals left would mean that the server
    // charged less than the button showed.
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 0) << "the server took the discounted price";
}

// The amulet button of a ship's page opens the chooser on that ship, over the inspection.
TEST_F(ShipInspection, TheAmuletButtonOpensTheChooserOnTheInspectedShip) {
    CloseOpenWindows(client);
    // Brings the balance to 15 crystals whatever the pilot holds: with 5 held, 10 are added.
    AddCurrency(client, "Crystals", 15 - HeldCurrency("Crystals"));
    const Ref<IAmuletManager> amulets = AppContainerHolder::Container()->Get<IAmuletManager>();
    amulets->Craft(ConfigId<ShopItemConfig>(ConfigUtils::IdOf("shop_items/StarCharm")), {});
    client.WaitUntil([&] { return !amulets->Amulets().empty(); });
    // Empty until the callback runs, so the wait can tell a missing answer from a refusal, which
    // the assertion after it catches.
    std::optional<bool> done;
    amulets->CompleteAmulet(amulets->Amulets().front(), {Owner::None(), [&](bool ok) { done = ok; }});
    client.WaitUntil([&] { return done.has_value(); });
    ASSERT_TRUE(*done);
    // The amulet decides which ship is inspected, so the rest of the test works with this id
    // instead of a fixed name.
    const ConfigId<ShipConfig> ship(amulets->Amulets().front()->ShipConfig);
    ASSERT_TRUE(ship.Valid());
    // The amulet may fall to a ship still to get, whose locked page has no amulet button: the pilot gets it first.
    if (!AppController::Ship()->OwnedShip(ship, true)) {
        AddItem(client, ResourceId(ship));
        // The page must not be opened before the client knows of the ship, or it would show the
        // locked group, without the button.
        client.WaitUntil([&] { return AppController::Ship()->OwnedShip(ship, true); });
    }

    const Ref<InspectionView> screen = Open(ship);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(Page());
    const Ref<ButtonController> button = Page()->Node().Find("Owned/Stage/Amulet")->GetComponent<ButtonController>();
    ASSERT_TRUE(button->ClickEnabled) << "the ship has an amulet";
    client.Tap(Ref<SceneObject>(&button->Node()));
    // Gives null until the chooser is the current screen, so it serves both the wait and the check
    // that follows.
    const auto chooser = [] {
        const Ref<ScreenBehaviour> current = AppController::Window()->CurrentScreen();
        return current ? Ref<AmuletSelectView>(dynamic_cast<AmuletSelectView*>(current.Get())) : nullptr;
    };
    client.WaitUntil([&] { return chooser() != nullptr; });
    client.Run(1);
    EXPECT_EQ(chooser()->AmuletViewCount(), 1) << "the chooser lists the inspected ship's amulet";
    client.Back();
    // The chooser took the place of the current screen, so Screen() is null until the inspection
    // is back on top.
    client.WaitUntil([] { return Screen() && Screen()->State() == WindowState::Open; });
    EXPECT_EQ(Screen()->SelectedObject(), Ptr<Object>(AppController::Ship()->ShipData(*ship.Load())))
        << "back returns to the inspection of the same ship";
}

} // namespace
} // namespace corvane
