/*
 * Tests the popups and windows around drones in a client with a local server: building one from
 * its cards, looking at one and where to get it, and choosing the side it flies on. Items are
 * granted by a cheat request, windows are opened by the game or through their presenters and the
 * window manager, and the outcome is read from the server's items and slots. A source that the
 * test can switch off and on stands in for a place that gives the item. Several tests reopen the
 * same kind of window, so they wait for the old one to go before looking for the next.
 */
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/renderers/renderer.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/mates/i_mate_manager.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/model/economy/items/sources/i_item_source.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"
#include "game/presentation/screens/craft_brobot/change_brobot_popup.h"
#include "game/presentation/screens/craft_brobot/craft_brobot_popup.h"
#include "game/presentation/screens/craft_brobot/craft_drone_window.h"
#include "game/presentation/screens/evolution/evolution_window.h"
#include "game/presentation/screens/inspection/info_ability_container.h"
#include "game/presentation/screens/inspection/info_ability_items.h"
#include "game/presentation/screens/inspection/info_blocks.h"
#include "game/presentation/screens/inspection/info_stat_icon_item.h"
#include "local_server/core/turn.h"
#include "play/hangar/hangar_windows.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace corvane {
namespace {

// A place that gives the item and can be switched off and on, and counts how often it is opened.
class SwitchedSource final : public Object, public IItemSource {
public:
    explicit SwitchedSource(Ptr<ItemConfig> item) : _item(std::move(item)) {}

    // Changed by the test while the window is open, which is how the source goes away and comes
    // back.
    bool IsAvailable = true;
    int Opened = 0;

    Ptr<ItemConfig> Item() const override { return _item; }
    // The title depends on availability, so the button's text shows whether the window has read
    // the source again.
    std::string ButtonTitle() const override { return IsAvailable ? "Go there" : "Gone"; }
    // Stays true while the source is away, so this never tells the window to disable its button.
    bool ButtonEnabled() const override { return true; }
    bool IsLimited() const override { return true; }
    std::optional<std::string> Description() const override { return "Won in the weekend convoy"; }
    bool Available() const override { return IsAvailable; }
    // A fixed time that does not run down, so only IsAvailable ends the offer.
    TimeSpan Remaining() const override { return TimeSpan::FromHours(3); }
    void OpenPopup() override {}
    // Counts the calls, so that one tap leading to several openings is noticed.
    void Open() override { ++Opened; }

private:
    Ptr<ItemConfig> _item;
};

class CraftPopups : public testing::Test {
protected:
    void Boot() {
        client.ServerSetup.AllowsCheats = true;
        client.Boot();
        client.Run(1);
    }

    // Grants the item by a cheat request, which is why Boot allows cheats. It waits for the
    // answer, then runs one more second so that windows can react to the new item.
    void AddItem(std::string_view path, int32_t count) {
        bool answered = false;
        AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(CheatRequestFactory::CheatAddItem(
            count, ResourceId(ConfigUtils::IdOf(path)), {Owner::None(), [&] { answered = true; }}));
        // The callback writes to a local by reference, so the method must not return before the
        // answer has come.
        client.WaitUntil([&] { return answered; });
        client.Run(1);
    }

    void Tap(const Ref<ButtonController>& button) { client.Tap(Ref<SceneObject>(&button->Node())); }

    // Adds up the counts of all entries with this config, so an item held in two entries of 3 and
    // 4 gives 7, and one not held gives 0.
    int32_t HeldOnServer(std::string_view path) {
        const uint32_t config = ConfigUtils::IdOf(path);
        int32_t count = 0;
        client.Server().Change(Uid(), [&](Turn& turn) {
            for (const ServerData::Item& item : *turn.Me().Model().items)
                if (item.Config.Id == config)
                    count += item.Count;
        });
        return count;
    }

    // The item in a slot of the fleet on the server, 0 for none.
    uint32_t SlotOnServer(int32_t slot) {
        // Only an entry with this slot id changes the result, so a missing entry and an empty slot
        // both read as 0.
        uint32_t held = 0;
        client.Server().Change(Uid(), [&](Turn& turn) {
            for (const ServerData::Slot& entry : OrEmpty(turn.Me().Model().slots))
                if (entry.id == slot)
                    held = entry.item.Id;
        });
        return held;
    }

    // Asked from the session at each call, so it is valid only once the client has booted.
    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }

    ClientDriver client;
};

// The popup is not opened by the test: receiving the tenth card is enough for the game to offer
// the build. The cards are all used up by it, which the count of 0 at the end confirms.
TEST_F(CraftPopups, TheCraftPopupBuildsMothOnceAndLeadsToItsEvolutionScreenWithTheOtherWindowsGone) {
    Boot();
    // Clears what the start of the game opened, so that the popup found below is the one the cards
    // brought.
    CloseOpenWindows(client);
    AddItem("evolution_cards/MothCard", 10);
    client.WaitUntil([] { return hangar::Opened<CraftBrobotPopup>() != nullptr; });
    const Ref<CraftBrobotPopup> popup = hangar::Opened<CraftBrobotPopup>();
    EXPECT_EQ(popup->DescText()->Text(), "All its blueprints are in. Build the drone now and it joins your fleet.");
    // Found by its path in the popup's prefab, so renaming one of these nodes breaks the test.
    const Ref<UI3DController> model = popup->Node().Find("Frame/Body/Stage/Model")->GetComponent<UI3DController>();
    ASSERT_TRUE(model->Spawned());
    EXPECT_NE(model->Spawned()->Name().find("moth"), std::string::npos) << model->Spawned()->Name();
    EXPECT_TRUE(model->DrawnOnCanvas()) << "over the popup, where no camera shows it";
    EXPECT_FALSE(popup->Node().Find("Frame/Body/Stage/Picture")) << "no ship's outline stands in for the drone";
    client.Tap("Build");
    client.WaitUntil([] { return hangar::Opened<CommonRewardsPopup>() != nullptr; });
    client.Run(0.5f);
    EXPECT_FALSE(hangar::Opened<CraftBrobotPopup>()) << "the windows open when the rewards came are closed";
    // Taps the rewards away, at most 20 times, so that a popup that stays open cannot hang the
    // loop.
    for (int taps = 0; taps < 20 && hangar::Opened<CommonRewardsPopup>(); ++taps) {
        client.TapAt({270, 480});
        client.Run(0.5f);
    }
    // The current screen comes back as the base type and may be null between two screens, hence
    // the check before the cast.
    client.WaitUntil([] {
        const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
        return screen && dynamic_cast<EvolutionWindow*>(screen.Get());
    });
    EXPECT_EQ(HeldOnServer("drones/Moth"), 1);
    EXPECT_EQ(HeldOnServer("evolution_cards/MothCard"), 0);
    // Time for an offer to appear again, if the build had left a reason for one.
    client.Run(2);
    EXPECT_FALSE(hangar::Opened<CraftBrobotPopup>()) << "the offer is not made again";
}

// Opens the window first for a bare item and then for a source of the same item, and checks that
// only the second has a button and an offer text.
TEST_F(CraftPopups, TheCraftWindowOfASourceTakesOneTapOnceTheSourceComesBackAndNoneWithoutOne) {
    Boot();
    CloseOpenWindows(client);
    const Ptr<MateConfig> moth = ResourceSystem::Load<MateConfig>(ConfigUtils::IdOf("drones/Moth"));
    // The cast chooses the overload that takes an item. The one further down takes a source.
    ASSERT_TRUE(CraftDronePresenter::Open(Ptr<ItemConfig>(moth)));
    client.WaitUntil([] { return hangar::Opened<CraftDroneWindow>() != nullptr; });
    Ref<CraftDroneWindow> window = hangar::Opened<CraftDroneWindow>();
    EXPECT_EQ(window->Title()->Text(), "Moth");
    EXPECT_FALSE(window->OfferButton().Panel()->IsActive()) << "no source, no button";
    EXPECT_FALSE(window->OfferTitle().Panel()->IsActive()) << "and no offer text";
    client.Back();
    // Without this wait the next one could be satisfied by the window that is still closing.
    client.WaitUntil([] { return hangar::Opened<CraftDroneWindow>() == nullptr; });

    // The test keeps its own reference, so the switches it makes below are seen by the open
    // window.
    const auto source = Make<SwitchedSource>(moth);
    ASSERT_TRUE(CraftDronePresenter::Open(Ptr<IItemSource>(source)));
    client.WaitUntil([] { return hangar::Opened<CraftDroneWindow>() != nullptr; });
    window = hangar::Opened<CraftDroneWindow>();
    EXPECT_EQ(window->OfferTitle().Content()->Text(), "Won in the weekend convoy");
    EXPECT_EQ(window->OfferButton().Content()->GetState(), ButtonState::CallToAction);
    source->IsAvailable = false;
    // Long enough for several of the window's one-second updates to pass with the source away. If
    // each of them added another reaction to the button, the single tap below would open the
    // source more than once.
    client.Run(5);
    EXPECT_EQ(window->OfferButton().Content()->Text->Text(), "Gone") << "the next second shows the source gone";
    source->IsAvailable = true;
    // More than one second, so at least one update has seen the source back before the tap.
    client.Run(1.5f);
    Tap(window->OfferButton().Content());
    client.Run(1);
    EXPECT_EQ(source->Opened, 1) << "however many seconds the source was away";
    EXPECT_FALSE(hangar::Opened<CraftDroneWindow>()) << "the window closes on its way there";
}

// Wasp stands for a drone the pilot owns and Moth for one still to be had, and both go through the
// same helpers.
TEST_F(CraftPopups, TheCraftWindowShowsTheStatsAndAbilitiesOfAnOwnedDroneAndNoneOfOneStillToBeHad) {
    Boot();
    CloseOpenWindows(client);
    // Opens the window for a drone and returns it after half a second. It finds the window by
    // type, so the previous one must be gone before it is called again.
    const auto open = [&](std::string_view path) {
        const Ptr<MateConfig> drone = ResourceSystem::Load<MateConfig>(ConfigUtils::IdOf(path));
        EXPECT_TRUE(CraftDronePresenter::Open(Ptr<ItemConfig>(drone)));
        client.WaitUntil([] { return hangar::Opened<CraftDroneWindow>() != nullptr; });
        client.Run(0.5f);
        return hangar::Opened<CraftDroneWindow>();
    };
    const auto shownStats = [](const Ref<CraftDroneWindow>& window) {
        std::vector<Ref<InfoStatIconItem>> shown;
        // Inactive children are left out by default, so rows that the window has hidden do not
        // count as shown.
        for (const Ref<InfoStatIconItem>& row : window->Node().GetComponentsInChildren<InfoStatIconItem>())
            shown.push_back(row);
        return shown;
    };
    // The strip is looked up with inactive nodes included, because it may be hidden when there are
    // no abilities and must still be found to say that it shows no cells.
    const auto abilityCells = [](const Ref<CraftDroneWindow>& window) {
        const std::vector<Ref<InfoAbilityContainer>> strips =
            window->Node().GetComponentsInChildren<InfoAbilityContainer>(Inactive::Include);
        // A fatal ASSERT needs a function returning void, so this lambda checks with EXPECT and
        // the next line handles a missing strip itself.
        EXPECT_EQ(strips.size(), 1u);
        return strips.empty() ? std::vector<IInfoAbilityItem*>{} : strips[0]->ShownCells();
    };

    // Wasp, owned at rank C, can still rank up: the inspection's stat lines and its burst.
    const Ptr<MateConfig> wasp = ResourceSystem::Load<MateConfig>(ConfigUtils::IdOf("drones/Wasp"));
    // The expected numbers come from the inspection's own function and not from constants, so a
    // change of balance in the configs does not break the test.
    const std::vector<InfoStatIconItem::Data> inspected = InspectionItemInfo::GetStats(wasp);
    ASSERT_FALSE(inspected.empty());
    Ref<CraftDroneWindow> window = open("drones/Wasp");
    ASSERT_TRUE(window);
    const std::vector<Ref<InfoStatIconItem>> rows = shownStats(window);
    ASSERT_EQ(rows.size(), inspected.size()) << "rows past the drone's stats are hidden";
    // The window shows whole numbers, so the expected value is rounded to the nearest one: 12.4 is
    // compared as 12 and 12.5 as 13.
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->CurrentValue()->Text(), std::to_string(std::lround(inspected[i].CurrentValue))) << i;
    const std::vector<IInfoAbilityItem*> cells = abilityCells(window);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0]->ObjectAbility(), ResourceSystem::Load<AbilityConfig>(ConfigUtils::IdOf("abilities/WaspBurst")));
    client.Back();
    // Needed before Moth is opened, as the helper would otherwise take the closing Wasp window for
    // the new one.
    client.WaitUntil([] { return hangar::Opened<CraftDroneWindow>() == nullptr; });

    // Moth is still to be had: no stats to read and no abilities, and its own model drawn in the window.
    window = open("drones/Moth");
    ASSERT_TRUE(window);
    EXPECT_TRUE(shownStats(window).empty());
    EXPECT_TRUE(abilityCells(window).empty());
    const Ref<UI3DController> model = window->Node().Find("Frame/Body/Stage/Model")->GetComponent<UI3DController>();
    ASSERT_TRUE(model->Spawned());
    EXPECT_NE(model->Spawned()->Name().find("moth"), std::string::npos) << model->Spawned()->Name();
    EXPECT_TRUE(model->DrawnOnCanvas()) << "over the window, where no camera shows it";
    // The drone stands on its podium, drawn with the window too and spanning its place.
    const Ref<UI3DController> podium = window->Node().Find("Frame/Body/Stage/Podium")->GetComponent<UI3DController>();
    ASSERT_TRUE(podium->Spawned());
    EXPECT_TRUE(podium->DrawnOnCanvas());
    const Ref<Renderer> disc = podium->Spawned()->GetComponentInChildren<Renderer>();
    ASSERT_TRUE(disc);
    // The place is measured on the screen and the disc by its world bounds. The two can be
    // compared because the podium is drawn with the canvas, as checked above.
    const Rect place = RectTransform::On(podium->Node())->ScreenRect();
    const Bounds drawn = disc->WorldBounds();
    // For a place 200 wide, the disc must measure between 180 and 201. The lower bound catches a
    // model fitted to the shorter side, and the upper one a model that spills over.
    EXPECT_GE(drawn.Size().x, place.width * 0.9f) << "the podium is as wide as its place, not a square within it";
    EXPECT_LE(drawn.Size().x, place.width + 1);
    EXPECT_NEAR(drawn.Center.x, place.Center().x, 1);
    EXPECT_NEAR(drawn.Center.y, place.Center().y, 1);
    client.Back();
    client.WaitUntil([] { return hangar::Opened<CraftDroneWindow>() == nullptr; });
}

// The same button serves both ways: it puts Wasp on the left when it is not there and takes it off
// when it is.
TEST_F(CraftPopups, TheChangeDronePopupPutsWaspOnTheLeftAndASecondLeftTakesItOff) {
    Boot();
    CloseOpenWindows(client);
    // Every pilot starts with Wasp, so nothing has to be granted first. Its item is needed too,
    // since the slot on the server is compared with the item's id.
    const Ptr<MateData> wasp = AppController::Mate()->Mate(ConfigId<MateConfig>(ConfigUtils::IdOf("drones/Wasp")));
    ASSERT_TRUE(wasp && wasp->Item) << "a new pilot owns Wasp";
    // The popup is content inside a common Popup frame: the outer data names the prefab to show
    // and carries the inner data with the drone. It is therefore found with OpenedContent and not
    // with Opened.
    const auto open = [&] {
        AppController::Window()->OpenWindow(
            Popup::Prefab().Id(),
            Make<Popup::Data>(UIPrefabConfig::Instance()->ChangeBrobotPopup.Id(), Make<ChangeBrobotPopup::Data>(wasp)));
        client.WaitUntil([] { return hangar::OpenedContent<ChangeBrobotPopup>() != nullptr; });
        client.Run(0.5f);
        return hangar::OpenedContent<ChangeBrobotPopup>();
    };
    Ref<ChangeBrobotPopup> popup = open();
    EXPECT_FALSE(popup->LeftSlot()->Node().IsActive()) << "nothing flies on the left yet";
    EXPECT_TRUE(popup->LeftEmptySlot()->IsActive());
    client.Tap(popup->Node().Find("Sides/Left/Button"));
    client.WaitUntil([] { return hangar::OpenedContent<ChangeBrobotPopup>() == nullptr; });
    client.Run(1);
    // Slot 1 is the left side, and the server stores the id of the owned item there, not that of
    // the drone's config.
    EXPECT_EQ(SlotOnServer(1), wasp->Item->Id.Id);

    CloseOpenWindows(client);
    // Opened anew, since the first popup closed after its tap. This one has to read the side from
    // the changed fleet.
    popup = open();
    EXPECT_TRUE(popup->LeftSlot()->Node().IsActive()) << "Wasp is shown on the left";
    client.Tap(popup->Node().Find("Sides/Left/Button"));
    client.WaitUntil([] { return hangar::OpenedContent<ChangeBrobotPopup>() == nullptr; });
    client.Run(1);
    EXPECT_EQ(SlotOnServer(1), 0u) << "the same side again takes it off";
}

} // namespace
} // namespace corvane
