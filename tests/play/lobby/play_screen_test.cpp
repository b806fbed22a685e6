#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/requests/session_requests.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/server_status.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/items/common_utility.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/scenes/lobby_scene.h"
#include "game/presentation/scenes/scene_controller.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "game/presentation/screens/lobby/lobby_config.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "game/presentation/screens/map/story_map_nodes.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "game/presentation/screens/system/slow_request_notification.h"
#include "game/presentation/screens/system/tech_works_window.h"
#include "game/presentation/screens/system/warning_window.h"
#include "local_server/faults.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class PlayScreen : public testing::Test {
protected:
    PlayScreen() {
        Client.Boot();
        // The welcome that the lobby opens by itself on a first start.
        Client.Run(2);
        CloseOpenWindows();
        Client.WaitUntil([&] { return Client.CanTap("PLAY"); });
    }

    static bool OnPlayScreen() {
        const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
        return screen && screen->WindowData() && screen->WindowData()->Prefab == PlayWindow::Prefab();
    }

    ClientDriver Client;
};

TEST_F(PlayScreen, AnAnnouncedMaintenanceCountsDownInHoursAndMinutesUntilTheServerRunsAgain) {
    const Ref<SceneObject> notice = Client.Find("Safe/Middle/TechWorks");
    EXPECT_FALSE(notice->IsActiveInHierarchy());
    Client.Server().AnnounceMaintenance(static_cast<int32_t>(ServerState::StopWarning),
                                        TimeSpan::FromSeconds(3600 + 5 * 60 + 30), TimeSpan::FromHours(1));
    Client.WaitUntil([] { return AppController::ServerStatus()->Status().State == ServerState::StopWarning; });
    Client.Run(1.5f);
    ASSERT_TRUE(notice->IsActiveInHierarchy());
    // A few seconds have gone; two units are shown, so the seconds are not.
    const std::string shown(Client.Get<Label>("Safe/Middle/TechWorks/Content/Text")->Text());
    EXPECT_EQ(shown, CommonUtility::FormatTimeSpan(TimeSpan::FromMinutes(65), 2, true, " "));
    EXPECT_NE(shown, CommonUtility::FormatTimeSpan(TimeSpan::FromSeconds(65 * 60 + 30), 3, true, " "));
    // The lobby has announced it; once the player has gone on, the notice opens the announcement again.
    for (const Ref<TechWorksWindow>& announced : Client.GetWorld().FindComponents<TechWorksWindow>())
        announced->OnContinueClick();
    Client.Step();
    ASSERT_TRUE(Client.GetWorld().FindComponents<TechWorksWindow>().empty());
    Client.Tap("Safe/Middle/TechWorks");
    Client.Run(0.5f);
    const std::vector<Ref<TechWorksWindow>> opened = Client.GetWorld().FindComponents<TechWorksWindow>();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0]->AllowContinue());
    opened[0]->OnContinueClick();
    Client.Step();

    Client.Server().AnnounceMaintenance(static_cast<int32_t>(ServerState::Running));
    Client.WaitUntil([] { return AppController::ServerStatus()->Status().State == ServerState::Running; });
    Client.Run(1.5f);
    EXPECT_FALSE(notice->IsActiveInHierarchy());
}

// An entry whose screen is still to come explains itself and stays where it is. Every entry of the play screen has
// its screen, so the content's list of locked entries takes one in for the play screen made next.
TEST_F(PlayScreen, ALockedEntryOnlyShowsTheWarning) {
    std::optional<std::vector<BattleshipMenuType>>& disabled = LobbyConfig::Instance()->DisabledMenu;
    const std::optional<std::vector<BattleshipMenuType>> before = disabled;
    disabled = std::vector<BattleshipMenuType>{BattleshipMenuType::Mail, BattleshipMenuType::Profile};
    BattleshipClickRouter::OpenByType(BattleshipMenuType::CommandPlace);
    Client.WaitUntil([] { return !OnPlayScreen(); });
    BattleshipClickRouter::OpenBaseMenu(BattleshipMenuType::None);
    Client.WaitUntil([] { return OnPlayScreen(); });
    Client.Run(1);
    for (const std::string_view entry : {"Safe/Middle/Side/Mail", "Safe/Middle/Side/Profile"}) {
        SCOPED_TRACE(entry);
        Client.Tap(entry);
        Client.Run(0.5f);
        EXPECT_TRUE(Client.Sees("This is not open yet."));
        EXPECT_TRUE(OnPlayScreen());
        WarningWindow::CloseWarning();
        Client.Run(0.5f);
    }
    disabled = before;
}

TEST_F(PlayScreen, TheQuitQuestionsNoButtonLeavesTheGameRunning) {
    Client.Tap("Safe/Header/Quit");
    Client.Run(0.5f);
    ASSERT_TRUE(Client.Sees("Do you want to quit the game?"));
    Client.Tap("Stay");
    Client.Run(0.5f);
    EXPECT_FALSE(Client.Sees("Do you want to quit the game?"));
    EXPECT_TRUE(Runner::Initialized());
    EXPECT_TRUE(OnPlayScreen());
    EXPECT_FALSE(AppController::Window()->IsInputLocked());
}

// The back key does what the header's close does, and a second press puts the question away again.
TEST_F(PlayScreen, TheBackKeyAsksTheQuitQuestionAsTheCloseDoes) {
    Client.Back();
    Client.Run(0.5f);
    ASSERT_TRUE(Client.Sees("Do you want to quit the game?"));
    Client.Back();
    Client.Run(0.5f);
    EXPECT_FALSE(Client.Sees("Do you want to quit the game?"));
    EXPECT_TRUE(Runner::Initialized());
    EXPECT_TRUE(OnPlayScreen());
}

// Play leads to the player's chapter with the default point in focus, not to a map that selects nothing.
TEST_F(PlayScreen, PlayOpensTheStoryMapFocusedOnItsDefaultPoint) {
    Client.Tap("PLAY");
    Client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<StoryMapWindow>(); });
    const Ptr<LobbySceneParameters> request =
        AppController::Scene()->Controller()->Parameters().As<LobbySceneParameters>();
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->StoryMapForceDefault);
    EXPECT_FALSE(request->StoryMapShowMarker);
}

// While an answer is late the bad-connection icon stands over the play screen: it covers none of its buttons, nor the
// carrier's that stand in the lobby's scene beneath it, so that it reads as no button's own warning and hides none.
TEST_F(PlayScreen, TheSlowRequestIconCoversNoneOfTheLobbysButtons) {
    Client.Server().Plan("SetAvatarRequest", Fault::Hold);
    AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(
        Make<SetAvatarRequest>(AvatarId(1), SetAvatarRequest::Reply(Owner::None(), [](const auto&) {})));
    Client.Run(6);
    Ref<SceneObject> icon;
    for (const Ref<SlowRequestNotification>& found : World::Current().FindComponents<SlowRequestNotification>())
        if (found->Node().Find("Icon")->IsActiveInHierarchy())
            icon = found->Node().Find("Icon");
    ASSERT_TRUE(icon) << "the icon is up";
    ASSERT_TRUE(OnPlayScreen());
    const Rect drawn = RectTransform::On(*icon)->ScreenRect();
    int buttons = 0;
    for (const Ref<ButtonController>& button : World::Current().FindComponents<ButtonController>()) {
        const RectTransform* rect = RectTransform::On(button->Node());
        if (!rect || !button->Node().IsActiveInHierarchy())
            continue;
        ++buttons;
        EXPECT_FALSE(rect->ScreenRect().Overlaps(drawn))
            << button->Node().Path() << " at " << rect->ScreenRect().ToString() << " lies under the icon at "
            << drawn.ToString();
    }
    EXPECT_GT(buttons, 10) << "the side column, the offers and the footer";
    Client.Server().ReleaseHeld();
    Client.Run(2);
}

} // namespace
} // namespace corvane
