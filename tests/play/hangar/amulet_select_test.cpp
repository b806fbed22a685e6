/*
 * Checks the screen on which a ship's amulets are put on and taken off, in a client that talks to
 * a local server. The usual path is Boot, then Forge to buy and complete one amulet, then Open for
 * the ship that amulet was drawn for. Equipping is checked twice, on the screen's button and row
 * and in the server's model, and the empty case counts the requests sent.
 */
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/amulets/amulet_data.h"
#include "game/model/economy/amulets/i_amulet_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/modes/complexity_modifier_config.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/scroll/round_page_scroll.h"
#include "game/presentation/screens/amulets/amulet_craft_view.h"
#include "game/presentation/screens/amulets/amulet_select_presenter.h"
#include "local_server/core/turn.h"
#include "play/hangar/hangar_windows.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class AmuletSelect : public testing::Test {
protected:
    void Boot() {
        client.ServerSetup.AllowsCheats = true;
        client.Boot();
        client.Run(1);
        CloseOpenWindows();
    }

    // A StarCharm bought and completed as it was drawn.
    Ptr<AmuletData> Forge() {
        // Brings the balance to exactly the price of 15, whatever was held before.
        AddCurrency(client, "Crystals", 15 - HeldCurrency("Crystals"));
        const Ref<IAmuletManager> amulets = AppContainerHolder::Container()->Get<IAmuletManager>();
        amulets->Craft(ConfigId<ShopItemConfig>(ConfigUtils::IdOf("shop_items/StarCharm")), {});
        client.WaitUntil([] { return hangar::Screen<AmuletCraftView>() != nullptr; });
        // Stays empty until the answer comes, so the wait below ends on an answer of either kind.
        // The callback holds it by reference, and waiting here keeps it alive until then.
        std::optional<bool> done;
        amulets->CompleteAmulet(amulets->Amulets().front(), {Owner::None(), [&](bool ok) { done = ok; }});
        client.WaitUntil([&] { return done.has_value(); });
        // Leaves the craft screen, so that the select screen is opened from outside it.
        client.Back();
        client.Run(1);
        return amulets->Amulets().front();
    }

    // Opens the screen through its presenter config, with the ship passed in the parameters, and
    // returns it a second after it appears so that its row has time to fill.
    Ref<AmuletSelectView> Open(ConfigId<ShipConfig> ship) {
        const auto parameters = Make<AmuletSelectPresenterParameters>();
        parameters->ShipConfig = ship;
        ResourceSystem::Load<AbstractPresenterConfig>(ConfigUtils::IdOf("amulet_select_presenters/AmuletSelect"))
            ->Open(parameters, true);
        client.WaitUntil([] { return hangar::Screen<AmuletSelectView>() != nullptr; });
        client.Run(1);
        return hangar::Screen<AmuletSelectView>();
    }

    // True if at least one of the player's amulets is equipped in the server's model, and false
    // with no amulets.
    bool EquippedOnServer() {
        bool equipped = false;
        const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
        client.Server().Change(uid, [&](Turn& turn) {
            for (const ServerData::Amulet& amulet : OrEmpty(turn.Me().Model().amulets))
                equipped = equipped || amulet.equipped;
        });
        return equipped;
    }

    ClientDriver client;
};

TEST_F(AmuletSelect, TheEquipButtonPutsTheShownAmuletOnAndTakesItOff) {
    Boot();
    const Ptr<AmuletData> amulet = Forge();
    ASSERT_TRUE(amulet->ShipConfig);
    // The ship is taken from the amulet itself, so the test holds for whichever ship was drawn.
    const Ref<AmuletSelectView> screen = Open(ConfigId<ShipConfig>(amulet->ShipConfig));
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->AmuletViewCount(), 1);
    EXPECT_EQ(screen->CurrentIndex(), 0);
    EXPECT_EQ(screen->EquipButton()->Text->Text(), "Equip");
    EXPECT_TRUE(screen->GetAmuletView(0).IsSelected());
    client.Tap(Ref<SceneObject>(&screen->EquipButton()->Node()));
    // Gives the request time to reach the server and the change time to come back to the row and
    // the button.
    client.Run(1);
    EXPECT_TRUE(EquippedOnServer());
    EXPECT_TRUE(screen->GetAmuletView(0).IsChecked()) << "the row follows the manager";
    EXPECT_EQ(screen->EquipButton()->Text->Text(), "Take off");
    client.Tap(Ref<SceneObject>(&screen->EquipButton()->Node()));
    client.Run(1);
    EXPECT_FALSE(EquippedOnServer());
    EXPECT_EQ(screen->EquipButton()->Text->Text(), "Equip");

    // An amulet of two abilities turns half a circle to show its second.
    const auto page = screen->Scroller()->CurrentPageItem().As<AmuletSelectRoundPageItem>();
    ASSERT_TRUE(page && page->View());
    // The angle is read with no frames run in between, so this call has to turn the view at once.
    // Two abilities share a circle, 360 / 2 = 180 degrees each, so index 1 stands at -180.
    page->View()->SetCurrentAbility(1, false);
    EXPECT_FLOAT_EQ(page->View()->Angle(), -180);
    EXPECT_EQ(page->View()->CurrentTitle()->Text(), LocalizedOrKey(amulet->Modifiers[1]->Title));
}

TEST_F(AmuletSelect, AShipWithoutAmuletsShowsAnEmptyRowAndTheEquipButtonSendsNothing) {
    Boot();
    const Ref<AmuletSelectView> screen = Open(ConfigId<ShipConfig>(ConfigUtils::IdOf("ships/Vanta")));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->AmuletViewCount(), 0);
    EXPECT_EQ(screen->EquipButton()->Text->Text(), "Equip");
    // Compared with the count after the tap, so equip requests logged earlier would not matter.
    const int before = client.Lines.Count(R"("request":"EquipAmuletRequest")");
    client.Tap(Ref<SceneObject>(&screen->EquipButton()->Node()));
    client.Run(1);
    EXPECT_EQ(client.Lines.Count(R"("request":"EquipAmuletRequest")"), before);
}

} // namespace
} // namespace corvane
