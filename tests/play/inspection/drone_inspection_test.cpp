/*
 * Walks the drone screen of the inspection from the lobby by taps and compares three views of the
 * same drone: the client's model, the server's account and what the screen shows. The tests share
 * a freshly booted client and the helpers that clear popups, open the screen and find the page in
 * view. They cover equipping and removing a drone, buying a level, and the way to the evolution
 * screen and back. Since the server answers over later frames, the tests wait for a condition
 * before they check its effects.
 */
#include "base/text.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/windows/button_state.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/mates/i_mate_manager.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/model/economy/items/mates/mate_utility.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"
#include "game/presentation/kit/widgets/scroll/round_page_scroll.h"
#include "game/presentation/lobby/lobby_battleship.h"
#include "game/presentation/lobby/lobby_manager.h"
#include "game/presentation/screens/craft_brobot/change_brobot_popup.h"
#include "game/presentation/screens/evolution/evolution_window.h"
#include "game/presentation/screens/inspection/drone/inspection_drone_views.h"
#include "game/presentation/screens/inspection/inspection_inventory.h"
#include "game/presentation/screens/inspection/inspection_view.h"
#include "local_server/core/turn.h"
#include "play/hangar/hangar_windows.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class DroneInspection : public testing::Test {
protected:
    DroneInspection() {
        client.ServerSetup.AllowsCheats = true;
        client.Boot();
        client.Run(2);
    }

    // Closes popups but leaves screens alone, so it can also be called in the middle of an
    // inspection without losing the page.
    void CloseAll() {
        const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
        for (const Ref<WindowBehaviour>& opened : windows->OpenedWindows())
            if (!dynamic_cast<ScreenBehaviour*>(opened.Get()))
                windows->CloseWindow(*opened, true);
        client.Run(0.5f);
    }

    static Ref<InspectionView> Screen() { return hangar::Screen<InspectionView>(); }

    // The scroll can hold several drone pages at once, so the one wanted is the active page whose
    // scroll item is the current one. The inspection must already be the current screen, as it is
    // used without a check; the result is null when no page matches.
    static Ref<InspectionItemDroneView> Page() {
        for (const Ref<InspectionItemDroneView>& page :
             Screen()->Pages()->Node().GetComponentsInChildren<InspectionItemDroneView>())
            if (page->Node().IsActiveInHierarchy() &&
                page->Node().GetComponentInParent<RoundPageItem>() == Screen()->Pages()->CurrentPageItem())
                return page;
        return nullptr;
    }

    // The item in a slot of the fleet on the server, 0 for none.
    uint32_t SlotOnServer(int32_t slot) {
        // Stays 0 both when the account has no entry for the slot and when the entry is empty, so
        // callers cannot tell the two apart.
        uint32_t held = 0;
        client.Server().Change(Uid(), [&](Turn& turn) {
            for (const ServerData::Slot& entry : OrEmpty(turn.Me().Model().slots))
                if (entry.id == slot)
                    held = entry.item.Id;
        });
        return held;
    }

    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }

    static Ptr<MateData> Wasp() {
        return AppController::Mate()->Mate(ConfigId<MateConfig>(ConfigUtils::IdOf("drones/Wasp")));
    }

    // Expects the lobby to be in view. Popups go first because they could cover the plate, and the
    // extra second after the screen reports itself open lets its pages settle before a test reads
    // them.
    Ref<InspectionView> OpenFromLobby(const char* button) {
        CloseAll();
        client.WaitUntil([&] { return Hands::CanTap(button); });
        client.Tap(button);
        client.WaitUntil([] { return Screen() && Screen()->State() == WindowState::Open; });
        client.Run(1);
        return Screen();
    }

    ClientDriver client;
};

// The left drone's plate, the equip button, the side popup and the inventory's second tap: the slot is filled on the
// server and shown on the carrier, then emptied again.
TEST_F(DroneInspection, TheLeftDroneLeadsToWaspWhichGoesOnTheLeftSlotAndComesOffWithATapOnItsSlot) {
    const Ptr<MateData> wasp = Wasp();
    ASSERT_TRUE(wasp && wasp->Item) << "a new pilot owns Wasp";
    // Slot 1 is the left one: the popup's left button fills it further down.
    ASSERT_EQ(SlotOnServer(1), 0u) << "and flies no drone yet";

    const Ref<InspectionView> screen = OpenFromLobby("LeftBrobotButton/Button");
    ASSERT_TRUE(screen) << "the carrier's left drone opens the drone screen";
    EXPECT_EQ(screen->SelectedObject(), Ptr<Object>(wasp)) << "no drone on the left: the bay's first";
    ASSERT_TRUE(Page());
    EXPECT_TRUE(Page()->Node().Find("Owned")->IsActive());
    EXPECT_FALSE(Page()->Node().Find("Description")->GetComponent<Label>()->Text().empty());
    // The description at the foot of the page stands clear of the ability strip and of the ring around its chosen
    // ability.
    const Rect description = RectTransform::On(*Page()->Node().Find("Description"))->ScreenRect();
    // Both rectangles are in screen coordinates, so they can be compared although the two nodes
    // have different parents.
    for (const char* below : {"Safe/Abilities/Strip", "Safe/Abilities/Selector"})
        EXPECT_FALSE(description.Overlaps(RectTransform::On(*screen->Node().Find(below))->ScreenRect()))
            << below << " " << RectTransform::On(*screen->Node().Find(below))->ScreenRect().ToString() << " "
            << description.ToString();
    const Ref<SceneObject> equip = screen->Node().Find("Safe/Actions/Equip");
    ASSERT_TRUE(equip && equip->IsActiveInHierarchy()) << "owned, not equipped";

    client.Tap(equip);
    client.WaitUntil([] { return hangar::OpenedContent<ChangeBrobotPopup>() != nullptr; });
    client.Run(0.5f);
    client.Tap(hangar::OpenedContent<ChangeBrobotPopup>()->Node().Find("Sides/Left/Button"));
    // The popup has to be gone before the screen and the carrier behind it are checked.
    client.WaitUntil([] { return hangar::OpenedContent<ChangeBrobotPopup>() == nullptr; });
    client.Run(1);
    // A slot holds the id of the owned item, not the id of the drone's config.
    EXPECT_EQ(SlotOnServer(1), wasp->Item->Id.Id);
    EXPECT_TRUE(screen->Node().Find("Safe/Actions/Equipped")->IsActiveInHierarchy()) << "the screen follows the slot";
    EXPECT_TRUE(AppController::Lobby()->Battleship()->LeftBrobot()->Spawned()) << "the carrier shows Wasp";

    // The inventory slot is found by the data it shows, not by its position. Wasp is already the
    // selected drone here, so this tap takes it off instead of selecting it.
    for (const Ref<UniSlot>& slot : screen->Inventory()->Slots())
        if (slot->Data() == Ptr<Object>(wasp))
            client.Tap(Ref<SceneObject>(&slot->Node()));
    client.WaitUntil([&] { return SlotOnServer(1) == 0u; });
    EXPECT_EQ(MateUtility::GetMateDataByKind(SlotKind::Left), nullptr);
    // This is the node found before equipping; it is the same button shown again.
    EXPECT_TRUE(equip->IsActiveInHierarchy());
}

// The level needs experience as well as coins: with the coins but not the experience the button waits, and a press
// warns without buying; once the coins cover both, the same press buys one level.
TEST_F(DroneInspection, TheCreditUpgradeWaitsForExperienceAndThenBuysOneLevel) {
    const Ptr<MateData> wasp = Wasp();
    ASSERT_EQ(wasp->Level(), 1);
    // Both figures are asked for level 2, the level being bought, not for the current level 1.
    const int32_t price = MateUtility::GetMateUpgradePrice(2).Value;
    const int32_t need = MateUtility::GetMateUpgradeExperience(2);
    // The sample's free experience is coins, so coins just enough for the price leave the experience short.
    ASSERT_LT(wasp->Item->Experience + price, need);
    // Adds only the difference, so the pilot ends up with exactly the price: with a price of 100
    // and 30 coins held, 70 are added.
    AddCurrency(client, "Coins", price - HeldCurrency("Coins"));

    OpenFromLobby("LeftBrobotButton/Button");
    ASSERT_TRUE(Page());
    const Ref<ButtonController> credit = Page()->CreditButton();
    EXPECT_EQ(credit->GetState(), ButtonState::Normal);
    EXPECT_EQ(Page()->ProgressText()->Text(), std::to_string(price) + "/" + std::to_string(need))
        << "the experience the pilot can put in, of what the level needs";
    client.Tap(Ref<SceneObject>(&credit->Node()));
    client.Run(1);
    EXPECT_TRUE(client.Sees("Your drone needs more experience for this level."));
    EXPECT_EQ(wasp->Level(), 1);
    // The balance is read from the server, so a purchase refused only on the screen would still
    // show up here.
    EXPECT_EQ(CurrencyOnServer(client, "Coins"), price) << "nothing was bought";

    // The warning is closed first so that it does not cover the button. The inspection stays open,
    // so the button found earlier can be tapped again.
    CloseAll();
    // The pilot still holds the price, so the total is now price plus need. With a price of 100
    // and a need of 300 that makes 400 coins, enough to fill the experience and pay for the level.
    AddCurrency(client, "Coins", need);
    client.Run(1);
    client.Tap(Ref<SceneObject>(&credit->Node()));
    // The question before the purchase is optional, so it is answered only when it is there.
    if (client.CanTap("Yes"))
        client.Tap("Yes");
    client.WaitUntil([&] { return wasp->Level() == 2; });
    // The wait above ends the moment level 2 is reached; the extra second gives an unwanted second
    // level time to appear before the last check.
    client.Run(1);
    EXPECT_EQ(wasp->Level(), 2) << "one level for one press";
}

// The page's way to the next rank leads to the evolution screen of the drone on the page, over the inspection.
TEST_F(DroneInspection, TheEvolutionButtonOpensTheEvolutionScreenOfTheDroneShown) {
    OpenFromLobby("RightBrobotButton/Button");
    ASSERT_TRUE(Page());
    // The handler is called directly, so this test covers where the click leads, not whether the
    // button can be tapped.
    Page()->OnEvolutionClick();
    client.WaitUntil([] { return hangar::Screen<EvolutionWindow>() != nullptr; });
    client.Run(1);
    // A drone's screen, towards its rank B: seven of its cards.
    EXPECT_TRUE(client.Sees("Favourite drone")) << Text::Join(" | ", Hands::Texts());
    EXPECT_TRUE(client.Sees("0/7"));
    client.Tap("Back");
    // The helper returns null while the evolution screen is the current one, so a result means
    // that the inspection is back in front.
    client.WaitUntil([] { return Screen() != nullptr; });
    EXPECT_EQ(Screen()->SelectedObject(), Ptr<Object>(Wasp())) << "back on the inspection it came from";
}

} // namespace
} // namespace corvane
