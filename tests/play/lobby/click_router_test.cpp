/*
 * Checks where the lobby's entries lead: the router's own calls and menu types, a quest's shortcut
 * and the briefing's ship details. The fixture brings a booted client to the play screen with no
 * window over it, and the tests start from there. Results are read from the window manager's
 * current screen and stack or, for the inspections, from recording configs put in place of the
 * sample's. Screens change over some frames, so the tests wait for the new one before they look at
 * what it left behind.
 */
#include "base/error.h"
#include "base/fields/fields.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/items/inspection_parameters.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/quests/kinds/client_quests.h"
#include "game/model/quests/kinds/quest_kind.h"
#include "game/presentation/screens/briefing/briefing_seams.h"
#include "game/presentation/screens/evolution/evolution_window.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "game/presentation/screens/lobby/lobby_menu.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "local_server/local_server.h"
#include "play/hangar/hangar_windows.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Stands in for the config of an inspection screen: it keeps what each opening was given.
class RecordingInspectionConfig final : public AbstractPresenterConfig {
public:
    struct Opening {
        Ptr<IPresenterParameters> Parameters;
        bool Pushed;
    };
    // Mutable because the interface's Open is const.
    mutable std::vector<Opening> Openings;

    // This number belongs to the type. The test makes two configs of it, told apart by their own
    // ids, 9151 and 9152.
    static void Describe(Fields<RecordingInspectionConfig>& f) { f.With(ConfigTypeId{9151}); }

    PrefabId ViewPrefab() const override { return PrefabId::Invalid; }
    Ptr<IPresenterParameters> GetParameters() const override { return nullptr; }
    // It never refuses, so an opening that is missing from the list was never asked for.
    bool CanOpen() const override { return true; }
    bool CanOpen(const Ptr<IPresenterParameters>&) const override { return true; }
    // An opening without parameters is kept with null ones, which the checks on the parameters'
    // type then catch.
    bool Open(bool pushCurrentToStack) const override { return Open(nullptr, pushCurrentToStack); }
    bool Open(const Ptr<IPresenterParameters>& parameters, bool pushCurrentToStack) const override {
        // Only the request is kept and no screen changes, so a test can ask for several openings
        // in a row without waiting between them.
        Openings.push_back({parameters, pushCurrentToStack});
        return true;
    }
    void Preload() const override {}
};

// Made before any test runs, so the type is known by the time a test creates configs of it.
const Registered<RecordingInspectionConfig> registered;

// The router on the base menu of a player past the prologue.
class ClickRouter : public testing::Test {
protected:
    ClickRouter() {
        Client.Boot();
        // Windows that open by themselves after the start get time to appear, so that the next
        // line can close them.
        Client.Run(2);
        CloseOpenWindows();
        Client.WaitUntil([&] { return Client.CanTap("PLAY"); });
    }

    static Ref<WindowManager> Windows() { return AppController::Window().As<WindowManager>(); }
    static bool OnPlayScreen() {
        const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
        // This is polled while screens change, so a missing screen or missing data counts as no
        // instead of being followed.
        return screen && screen->WindowData() && screen->WindowData()->Prefab == PlayWindow::Prefab();
    }

    ClientDriver Client;
};

TEST_F(ClickRouter, NothingOpensOverItselfOrWithoutInputAndUnhandledEntriesOpenNothing) {
    EXPECT_FALSE(BattleshipClickRouter::OpenScreen(PlayWindow::Prefab(), nullptr)) << "already the current screen";

    const Ref<IInputManager> input = AppController::Input();
    input->SetCanvasUIEnabled(false);
    input->SetBattleshipUIEnabled(false);
    // Neither of the two is open yet, so the refusals come from the input being off, not from the
    // rule checked above.
    EXPECT_FALSE(BattleshipClickRouter::OpenScreen(UIPrefabConfig::Instance()->StoryMapPrefab.Id(), nullptr));
    EXPECT_FALSE(BattleshipClickRouter::OpenPopup(UIPrefabConfig::Instance()->RulesPopup.Id(), nullptr));
    // Input must be back on before the loop, or the entries below would open nothing for the wrong
    // reason.
    input->SetCanvasUIEnabled(true);
    input->SetBattleshipUIEnabled(true);

    for (const BattleshipMenuType type : {BattleshipMenuType::None, BattleshipMenuType::Settings,
                                          BattleshipMenuType::Profile, BattleshipMenuType::PVP}) {
        SCOPED_TRACE(static_cast<int>(type));
        BattleshipClickRouter::OpenByType(type);
    }
    // OpenByType gives nothing back to check here, so anything it opened gets half a second to
    // show.
    Client.Run(0.5f);
    EXPECT_TRUE(OnPlayScreen());
    EXPECT_TRUE(Windows()->OpenedWindows().empty());
}

// The base menu leaves no screen to go back to, and the lobby on its main view.
TEST_F(ClickRouter, TheBaseMenuFromTheStoryMapEmptiesTheStackAndResetsTheMenu) {
    BattleshipClickRouter::OpenByType(BattleshipMenuType::CommandPlace);
    Client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<StoryMapWindow>(); });
    ASSERT_FALSE(Windows()->ScreensStack().empty()) << "past the prologue the map goes on the stack";
    // Set to something other than None first, as the check at the end would otherwise pass without
    // any reset.
    LobbyMenu::SetMenuType(BattleshipMenuType::Defence);

    BattleshipClickRouter::OpenBaseMenu();
    Client.WaitUntil(OnPlayScreen);
    EXPECT_TRUE(Windows()->ScreensStack().empty());
    EXPECT_EQ(LobbyMenu::MenuType(), BattleshipMenuType::None);
}

// The router's own default and a quest's shortcut to the raids both open the radar at point 0 at Easy of the carrier
// mode, with the play window kept on the stack to come back to.
TEST_F(ClickRouter, TheRadarWithoutDataLooksAtThePointZeroOfTheCarrierModeAtEasy) {
    auto quest = Make<ConditionQuestConfig>();
    quest->Transition = Make<QuestTransition>();
    quest->Transition->Type = QuestTransitionType::PvPWindow;
    // Both openers run through the same checks. The quest is captured by reference and outlives
    // the loop.
    const std::pair<std::string_view, std::function<void()>> openers[] = {
        {"router", [] { BattleshipClickRouter::OpenPVPWindow(); }},
        {"quest", [&] { GoToQuestTransition(*quest); }},
    };
    for (const auto& [name, open] : openers) {
        SCOPED_TRACE(name);
        // Planned before the opening, and anew for each opener, so that no answer to the search
        // can move the client off the radar while it is checked.
        Client.Server().Plan("FindCarrierRequest", Fault::Hold);
        open();
        Client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<PVPRadarWindow>(); });
        const Ptr<PVPRadarWindow::Data> data =
            AppController::Window()->CurrentScreen()->WindowData().As<PVPRadarWindow::Data>();
        ASSERT_TRUE(data);
        EXPECT_EQ(data->Mode, ConfigId<ModeConfig>(MechanicConfig::Instance()->CarrierModeConfig.Id()));
        EXPECT_EQ(data->Point, 0);
        EXPECT_EQ(data->Complexity, MissionComplexity::Easy);
        // Exactly one entry, so the play window was pushed once and nothing is left over from the
        // opener before.
        ASSERT_EQ(Windows()->ScreensStack().size(), 1u);
        EXPECT_EQ(Windows()->ScreensStack().back()->Prefab, PlayWindow::Prefab());

        // Cancelling goes back to the play window, which gives the next opener the same start.
        AppController::Window()->CurrentScreen().As<PVPRadarWindow>()->OnCancelClick();
        Client.WaitUntil(OnPlayScreen);
    }
}

// The hangar, the drone bays, a quest's shortcut and the briefing's ship details open the inspections through their
// configs, on what they name; a game without the drone screen, whose link is empty, names the screen that is missing.
TEST_F(ClickRouter, TheInspectionsOpenThroughTheirConfigsOnTheShipOrDroneSlotAsked) {
    const Ptr<ShipManagerConfig> shipConfig = ShipManagerConfig::Instance();
    const Ptr<MateManagerConfig> mateConfig = MateManagerConfig::Instance();
    ASSERT_TRUE(shipConfig->InspectionShip) << "the sample's ship screen";
    ASSERT_TRUE(mateConfig->InspectionDrone.Id().Valid()) << "the sample's drone screen";
    const PresenterConfigLink sampleShips = shipConfig->InspectionShip;
    const PresenterConfigLinkSafe sampleMates = mateConfig->InspectionDrone;

    // The links set below find these configs by id, so the numbers must agree.
    const Ptr<RecordingInspectionConfig> ships = ResourceSystem::Create<RecordingInspectionConfig>("Test/Ships", 9151);
    const Ptr<RecordingInspectionConfig> mates = ResourceSystem::Create<RecordingInspectionConfig>("Test/Mates", 9152);
    // The managers' configs are shared instances, so changed links could reach later tests. A
    // destructor puts them back even when a failed ASSERT leaves the test early.
    struct Restore {
        Ptr<ShipManagerConfig> ship;
        Ptr<MateManagerConfig> mate;
        PresenterConfigLink ships;
        PresenterConfigLinkSafe mates;
        ~Restore() {
            ship->InspectionShip = ships;
            mate->InspectionDrone = mates;
        }
    } restore{shipConfig, mateConfig, sampleShips, sampleMates};
    shipConfig->InspectionShip = PresenterConfigLink(ConfigId<AbstractPresenterConfig>(9151));
    mateConfig->InspectionDrone = PresenterConfigLinkSafe(ConfigId<AbstractPresenterConfig>(9152));

    const Ptr<ShipConfig> owned = AppController::Ship()->PlayerShip()->Config;
    Ptr<ShipConfig> forSale;
    // Any ship that the player does not own will do; the loop keeps the last one.
    for (const Ptr<ShipData>& ship : AppController::Ship()->AllPlayerShipDatas())
        if (!AppController::Ship()->OwnedShip(*ship, false))
            forSale = ship->Config;
    ASSERT_TRUE(forSale);

    auto quest = Make<ConditionQuestConfig>();
    quest->Transition = Make<QuestTransition>();
    quest->Transition->Type = QuestTransitionType::MateHangar;
    // The order of these four calls matters, as the openings are checked by index: the hangar is 0
    // and the details 1 for ships, the right bay 0 and the quest 1 for drones.
    BattleshipClickRouter::OpenByType(BattleshipMenuType::Hangar);
    BriefingSeams::OpenShipDetails(forSale);
    BattleshipClickRouter::OpenByType(BattleshipMenuType::RightBrobot);
    GoToQuestTransition(*quest);

    ASSERT_EQ(ships->Openings.size(), 2u);
    const auto hangar = ships->Openings[0].Parameters.As<InspectionShipPresenterParameters>();
    const auto details = ships->Openings[1].Parameters.As<InspectionShipPresenterParameters>();
    ASSERT_TRUE(hangar && details);
    // The hangar names no ship and replaces the current screen, while the details name the ship
    // for sale and keep the screen to come back to.
    EXPECT_FALSE(hangar->SelectedShip.Valid());
    EXPECT_FALSE(ships->Openings[0].Pushed);
    EXPECT_EQ(details->SelectedShip, ConfigId<ShipConfig>(forSale));
    EXPECT_TRUE(ships->Openings[1].Pushed);

    ASSERT_EQ(mates->Openings.size(), 2u);
    const auto bay = mates->Openings[0].Parameters.As<InspectionDronePresenterParameters>();
    const auto shortcut = mates->Openings[1].Parameters.As<InspectionDronePresenterParameters>();
    ASSERT_TRUE(bay && shortcut);
    // Only the right bay asks for the right slot. The quest's shortcut names no side, which leaves
    // this false.
    EXPECT_TRUE(bay->SelectRight);
    EXPECT_FALSE(mates->Openings[0].Pushed);
    EXPECT_FALSE(shortcut->SelectRight);
    EXPECT_TRUE(mates->Openings[1].Pushed);

    // The details of a ship the player owns lead to its evolution screen, not to an inspection.
    BriefingSeams::OpenShipDetails(owned);
    Client.WaitUntil([] { return hangar::Screen<EvolutionWindow>() != nullptr; });
    // Still the two from before, so the owned ship did not pass through the recording config.
    EXPECT_EQ(ships->Openings.size(), 2u);

    // A drone link to a config that is not there is a fault of the content.
    Client.ExpectLog("9159.json");
    // No config is created under this id, and the expected log line above names the same number.
    // The link is restored at the end like the others.
    mateConfig->InspectionDrone = PresenterConfigLinkSafe(ConfigId<AbstractPresenterConfig>(9159));
    EXPECT_THROW(BattleshipClickRouter::OpenByType(BattleshipMenuType::LeftBrobot), NullError);
}

} // namespace
} // namespace corvane
