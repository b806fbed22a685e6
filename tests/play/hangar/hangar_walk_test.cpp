#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/amulets/i_amulet_manager.h"
#include "game/model/economy/items/mates/i_mate_manager.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/scroll/round_page_scroll.h"
#include "game/presentation/screens/amulets/amulet_abilities_presenter.h"
#include "game/presentation/screens/amulets/amulet_available_craft_presenter.h"
#include "game/presentation/screens/amulets/amulet_craft_view.h"
#include "game/presentation/screens/amulets/amulet_select_presenter.h"
#include "game/presentation/screens/craft_brobot/change_brobot_popup.h"
#include "game/presentation/screens/craft_brobot/craft_brobot_popup.h"
#include "game/presentation/screens/evolution/evolution_window.h"
#include "game/presentation/screens/inspection/drone/inspection_drone_views.h"
#include "game/presentation/screens/inspection/info_stat_icon_item.h"
#include "game/presentation/screens/inspection/inspection_inventory.h"
#include "game/presentation/screens/inspection/inspection_view.h"
#include "game/presentation/screens/inspection/popup_info.h"
#include "game/presentation/screens/inspection/ship/inspection_ship_views.h"
#include "game/presentation/screens/system/popup_yes_no.h"
#include "local_server/core/turn.h"
#include "play/hangar/hangar_windows.h"
#include "support/client/battle_flight.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace {

// A new pilot walks the hangar from the lobby, by taps. What the walk needs beyond a new account (cards, blueprints,
// crystals) is given as a reward would give it.
class HangarWalk : public testing::Test, public Object {
protected:
    HangarWalk() {
        client.ServerSetup.AllowsCheats = true;
        client.Boot();
        client.Run(2);
    }

    // The windows of the first launch, or a popup still open: the lobby is left as a player finds it.
    void CloseWindows() {
        const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
        for (const Ref<WindowBehaviour>& opened : windows->OpenedWindows())
            if (!dynamic_cast<ScreenBehaviour*>(opened.Get()))
                windows->CloseWindow(*opened, true);
        client.Run(0.5f);
    }

    static Ref<InspectionView> Inspection() { return hangar::Screen<InspectionView>(); }

    template <class T>
    static Ref<T> Page() {
        for (const Ref<T>& page : Inspection()->Pages()->Node().template GetComponentsInChildren<T>())
            if (page->Node().IsActiveInHierarchy() &&
                page->Node().template GetComponentInParent<RoundPageItem>() == Inspection()->Pages()->CurrentPageItem())
                return page;
        return nullptr;
    }

    void Tap(const Ref<ButtonController>& button) { client.Tap(Ref<SceneObject>(&button->Node())); }

    void OpenFromLobby(const char* plate) {
        CloseWindows();
        client.WaitUntil([&] { return Hands::CanTap(plate); });
        client.Tap(plate);
        client.WaitUntil([] { return Inspection() && Inspection()->State() == WindowState::Open; });
        client.Run(1);
    }

    void BackToLobby() {
        for (int presses = 0;
             presses < 4 && AppController::Window()->CurrentScreen() && !Hands::CanTap("HangarButton/Button");
             ++presses) {
            client.Back();
            client.Run(1);
        }
        client.WaitUntil([] { return Hands::CanTap("HangarButton/Button"); });
    }

    void CloseRewards() {
        client.WaitUntil(hangar::RewardsOpen);
        for (int taps = 0; taps < 20 && hangar::RewardsOpen(); ++taps) {
            client.TapAt({270, 480});
            client.Run(0.5f);
        }
        client.Run(1);
    }

    // A yes/no question before a purchase, when one is asked.
    void Confirm() {
        client.Run(0.5f);
        if (const Ref<PopupYesNo> question = hangar::OpenedContent<PopupYesNo>())
            client.Tap(question->Node().Find("Choices/Yes"));
    }

    void Give(std::string_view path, int32_t count) {
        AddItem(client, ResourceId(ConfigUtils::IdOf(path)), count);
        client.Run(1);
    }

    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }

    // What the server holds of an item config: its level, its highest rank and the count of its pieces.
    struct Held {
        int32_t Level = 0;
        Rank Rank = Rank::None;
        int32_t Count = 0;
    };
    Held OnServer(std::string_view path) {
        const uint32_t config = ConfigUtils::IdOf(path);
        Held held;
        client.Server().Change(Uid(), [&](Turn& turn) {
            for (const ServerData::Item& item : *turn.Me().Model().items)
                if (item.Config.Id == config) {
                    held.Level = std::max(held.Level, item.Level);
                    held.Rank = std::max(held.Rank, item.Rank);
                    held.Count += item.Count;
                }
        });
        return held;
    }

    uint32_t SlotOnServer(int32_t slot) {
        uint32_t held = 0;
        client.Server().Change(Uid(), [&](Turn& turn) {
            for (const ServerData::Slot& entry : OrEmpty(turn.Me().Model().slots))
                if (entry.id == slot)
                    held = entry.item.Id;
        });
        return held;
    }

    std::vector<ServerData::Amulet> AmuletsOnServer() {
        std::vector<ServerData::Amulet> found;
        client.Server().Change(Uid(), [&](Turn& turn) { found = OrEmpty(turn.Me().Model().amulets); });
        return found;
    }

    ClientDriver client;
};

TEST_F(HangarWalk, ANewPilotUpgradesEvolvesCraftsForgesAndFliesTheUpgradedShip) {
    const Ptr<ShipData> kestrel =
        AppController::Ship()->ShipData(*ResourceSystem::Load<ShipConfig>(ConfigUtils::IdOf("ships/Kestrel")));
    ASSERT_TRUE(kestrel);

    // The deck ship leads to the hangar, on Kestrel; its credit button buys a level in coins.
    OpenFromLobby("HangarButton/Button");
    EXPECT_EQ(Inspection()->SelectedObject(), Ptr<Object>(kestrel));
    const int32_t coins = CurrencyOnServer(client, "Coins");
    Tap(Page<InspectionItemShipView>()->CreditButton());
    Confirm();
    client.WaitUntil([&] { return kestrel->Level() == 2; });
    EXPECT_EQ(OnServer("ships/Kestrel").Level, 2);
    EXPECT_LT(CurrencyOnServer(client, "Coins"), coins);

    // With its cards and the crystals, the card progress opens the evolution screen, which evolves it to rank B and
    // gives the inspection back after the rewards.
    Give("evolution_cards/KestrelCard", 5);
    AddCurrency(client, "Crystals", 20 - HeldCurrency("Crystals"));
    client.Run(1);
    client.Tap(Inspection()->Node().Find("Safe/State"));
    client.WaitUntil([] { return hangar::Screen<EvolutionWindow>() != nullptr; });
    client.Run(1);
    Tap(hangar::Screen<EvolutionWindow>()->EvolutionButton);
    CloseRewards();
    client.WaitUntil([] { return Inspection() && Inspection()->State() == WindowState::Open; });
    client.Run(1);
    EXPECT_EQ(OnServer("ships/Kestrel").Rank, Rank::B);
    EXPECT_EQ(OnServer("evolution_cards/KestrelCard").Count, 0);
    EXPECT_EQ(kestrel->Rank(), Rank::B);
    ASSERT_TRUE(Page<InspectionItemShipView>());
    // The help of the stats, from the page's info button.
    client.Tap(Page<InspectionItemShipView>()->Node().Find("Owned/Stage/Help"));
    client.WaitUntil([] { return hangar::OpenedContent<InspectionStatsHelpPopup>() != nullptr; });
    CloseWindows();
    const std::string hitpoints = Page<InspectionItemShipView>()
                                      ->Node()
                                      .Find("Owned/Stats/Second")
                                      ->GetComponent<InfoStatIconItem>()
                                      ->CurrentValue()
                                      ->Text();

    // The left drone leads to Wasp: a level for coins, then the left slot through the change-drone popup.
    BackToLobby();
    OpenFromLobby("LeftBrobotButton/Button");
    const Ptr<MateData> wasp = AppController::Mate()->Mate(ConfigId<MateConfig>(ConfigUtils::IdOf("drones/Wasp")));
    ASSERT_TRUE(wasp && wasp->Item);
    EXPECT_EQ(Inspection()->SelectedObject(), Ptr<Object>(wasp));
    Tap(Page<InspectionItemDroneView>()->CreditButton());
    Confirm();
    client.WaitUntil([&] { return wasp->Level() == 2; });
    EXPECT_EQ(OnServer("drones/Wasp").Level, 2);
    client.Tap(Inspection()->Node().Find("Safe/Actions/Equip"));
    client.WaitUntil([] { return hangar::OpenedContent<ChangeBrobotPopup>() != nullptr; });
    client.Run(0.5f);
    client.Tap(hangar::OpenedContent<ChangeBrobotPopup>()->Node().Find("Sides/Left/Button"));
    client.WaitUntil([&] { return SlotOnServer(1) == wasp->Item->Id.Id; });

    // Moth's blueprints make the lobby offer to build it; building it ends on its evolution screen.
    BackToLobby();
    CloseWindows();
    Give("evolution_cards/MothCard", 10);
    client.WaitUntil([] { return hangar::Opened<CraftBrobotPopup>() != nullptr; });
    client.Run(0.5f);
    client.Tap("Build");
    CloseRewards();
    client.WaitUntil([] { return hangar::Screen<EvolutionWindow>() != nullptr; });
    EXPECT_EQ(OnServer("drones/Moth").Count, 1);
    EXPECT_EQ(OnServer("evolution_cards/MothCard").Count, 0);

    // The amulet: the offer to forge one, its craft screen, and the finished amulet.
    BackToLobby();
    CloseWindows();
    AddCurrency(client, "Crystals", 15 - HeldCurrency("Crystals"));
    client.Run(0.5f);
    const Ptr<AbstractPresenterConfig> offer = ResourceSystem::Load<AbstractPresenterConfig>(
        ConfigUtils::IdOf("amulet_available_craft_presenters/StarCharmAvailable"));
    ASSERT_TRUE(offer && offer->Open(false));
    client.WaitUntil([] { return hangar::Opened<AmuletAvailableCraftView>() != nullptr; });
    client.Tap("Forge it");
    client.WaitUntil([] { return hangar::Screen<AmuletCraftView>() != nullptr; });
    client.Run(1);
    // What the amulet can roll, from the info button of its abilities.
    client.Tap("AbilitiesHeader/Info");
    client.WaitUntil([] { return hangar::OpenedContent<AmuletAbilitiesView>() != nullptr; });
    CloseWindows();
    Tap(hangar::Screen<AmuletCraftView>()->CraftButton());
    client.WaitUntil([] { return hangar::OpenedContent<PopupYesNo>() != nullptr; });
    client.Tap(hangar::OpenedContent<PopupYesNo>()->Node().Find("Choices/Yes"));
    CloseRewards();
    const std::vector<ServerData::Amulet> amulets = AmuletsOnServer();
    ASSERT_EQ(amulets.size(), 1u);
    EXPECT_FALSE(amulets[0].inprogress) << "the server holds it finished";

    // Its ship's page leads to the chooser, which equips it. The pilot gets the ship first when the forge gave the
    // amulet to one still to get, whose locked page has no amulet button.
    const ConfigId<ShipConfig> charmed(amulets[0].shipResId.Id);
    if (!AppController::Ship()->OwnedShip(charmed, true)) {
        AddItem(client, ResourceId(charmed));
        client.WaitUntil([&] { return AppController::Ship()->OwnedShip(charmed, true); });
    }
    BackToLobby();
    OpenFromLobby("HangarButton/Button");
    const Ptr<Object> charmedShip = AppController::Ship()->ShipData(*charmed.Load());
    for (const Ref<UniSlot>& slot : Inspection()->Inventory()->Slots())
        if (slot->Data() == charmedShip)
            client.Tap(Ref<SceneObject>(&slot->Node()));
    client.WaitUntil([&] { return Inspection()->SelectedObject() == charmedShip && !Inspection()->Pages()->Moving(); });
    client.Run(1);
    client.Tap(Page<InspectionItemShipView>()->Node().Find("Owned/Stage/Amulet"));
    client.WaitUntil([] { return hangar::Screen<AmuletSelectView>() != nullptr; });
    client.Run(1);
    client.Tap("Safe/Footer/Equip");
    client.WaitUntil([&] { return AmuletsOnServer()[0].equipped; });

    // The next battle flies Kestrel as the hangar left it.
    BackToLobby();
    CloseWindows();
    const Ref<Ship> flown = FlyStory(client, *this);
    ASSERT_TRUE(flown);
    ASSERT_TRUE(flown->Data());
    EXPECT_EQ(flown->Config(), kestrel->Config);
    EXPECT_EQ(flown->Data()->Level(), 2);
    EXPECT_EQ(flown->Data()->Rank(), Rank::B);
    EXPECT_EQ(std::to_string(std::lround(flown->Body()->HitpointsMax())), hitpoints)
        << "the hit points that the inspection showed";
}

} // namespace
} // namespace corvane
