#include "game/app/app_controller.h"
#include "game/engine_utils/input/i_input_manager.h"
#include "game/mechanics/mechanic_config.h"
#include "game/quests/kinds/client_quests.h"
#include "game/quests/kinds/quest_kind.h"
#include "game/screens/lobby/battleship_click_router.h"
#include "game/screens/lobby/lobby_menu.h"
#include "game/screens/lobby/play_window.h"
#include "game/screens/map/story_map_presenter.h"
#include "game/ui/framework/screen_behaviour.h"
#include "game/ui/framework/ui_prefab_config.h"
#include "game/ui/framework/window_manager.h"
#include "local_server/local_server.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The router on the base menu of a player past the prologue.
class ClickRouter : public testing::Test {
protected:
    ClickRouter() {
        Client.Boot();
        Client.Run(2);
        for (const Ref<WindowBehaviour>& opened : Windows()->OpenedWindows())
            Windows()->CloseWindow(*opened, true);
        Client.WaitUntil([&] { return Client.CanTap("PLAY"); });
    }

    static Ref<WindowManager> Windows() { return AppController::Window().As<WindowManager>(); }
    static bool OnPlayScreen() {
        const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
        return screen && screen->WindowData() && screen->WindowData()->Prefab == PlayWindow::Prefab();
    }

    ClientDriver Client;
};

TEST_F(ClickRouter, NothingOpensOverItselfOrWithoutInputAndUnhandledEntriesOpenNothing) {
    EXPECT_FALSE(BattleshipClickRouter::OpenScreen(PlayWindow::Prefab(), nullptr)) << "already the current screen";

    const Ref<IInputManager> input = AppController::Input();
    input->SetCanvasUIEnabled(false);
    input->SetBattleshipUIEnabled(false);
    EXPECT_FALSE(BattleshipClickRouter::OpenScreen(UIPrefabConfig::Instance()->StoryMapPrefab.Id(), nullptr));
    EXPECT_FALSE(BattleshipClickRouter::OpenPopup(UIPrefabConfig::Instance()->RulesPopup.Id(), nullptr));
    input->SetCanvasUIEnabled(true);
    input->SetBattleshipUIEnabled(true);

    for (const BattleshipMenuType type : {BattleshipMenuType::None, BattleshipMenuType::Settings,
                                          BattleshipMenuType::Profile, BattleshipMenuType::PVP}) {
        SCOPED_TRACE(static_cast<int>(type));
        BattleshipClickRouter::OpenByType(type);
    }
    Client.Run(0.5f);
    EXPECT_TRUE(OnPlayScreen());
    EXPECT_TRUE(Windows()->OpenedWindows().empty());
}

// The base menu leaves no screen to go back to, and the lobby on its main view.
TEST_F(ClickRouter, TheBaseMenuFromTheStoryMapEmptiesTheStackAndResetsTheMenu) {
    BattleshipClickRouter::OpenByType(BattleshipMenuType::CommandPlace);
    Client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<StoryMapWindow>(); });
    ASSERT_FALSE(Windows()->ScreensStack().empty()) << "past the prologue the map goes on the stack";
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
    const std::pair<std::string_view, std::function<void()>> openers[] = {
        {"router", [] { BattleshipClickRouter::OpenPVPWindow(); }},
        {"quest", [&] { GoToQuestTransition(*quest); }},
    };
    for (const auto& [name, open] : openers) {
        SCOPED_TRACE(name);
        Client.Server().Plan("FindCarrierRequest", Fault::Hold);
        open();
        Client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<PVPRadarWindow>(); });
        const Ptr<PVPRadarWindow::Data> data =
            AppController::Window()->CurrentScreen()->WindowData().As<PVPRadarWindow::Data>();
        ASSERT_TRUE(data);
        EXPECT_EQ(data->Mode, ConfigId<ModeConfig>(MechanicConfig::Instance()->CarrierModeConfig.Id()));
        EXPECT_EQ(data->Point, 0);
        EXPECT_EQ(data->Complexity, MissionComplexity::Easy);
        ASSERT_EQ(Windows()->ScreensStack().size(), 1u);
        EXPECT_EQ(Windows()->ScreensStack().back()->Prefab, PlayWindow::Prefab());

        AppController::Window()->CurrentScreen().As<PVPRadarWindow>()->OnCancelClick();
        Client.WaitUntil(OnPlayScreen);
    }
}

} // namespace
} // namespace corvane
