/*
 * Pictures the windows that start-up, the lobby, a dialog, the unlock tutorial and an account
 * deletion put before the player. The start-up cases prepare the local server and then launch a
 * client against it, while the lobby and dialog tests first go through a shared helper that leaves
 * the play screen clear. The lobby windows are shot one after another in a single client, so each
 * step has to clear its window away, or let its time pass, before the next one opens. Server-side
 * states, such as a held request or a ban, are set up on the local server and reach the screen
 * through the running client.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/account/account_deletion_manager.h"
#include "game/ground/connection/requests/session_requests.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/presentation/kit/widgets/text/time_print.h"
#include "game/presentation/screens/dialog/dialog_view.h"
#include "game/presentation/screens/social/facebook_login_popup.h"
#include "game/presentation/screens/social/save_window.h"
#include "game/presentation/screens/system/download_window.h"
#include "game/presentation/screens/system/load_window.h"
#include "game/presentation/screens/system/popup_yes_no.h"
#include "game/presentation/screens/system/update_window.h"
#include "game/presentation/screens/system/warning_window.h"
#include "shots/shot.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"
#include "support/client/story_progress.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The windows at which start-up stops, over the loading screen.
TEST(Shots, StartWindows) {
    // One start-up picture: the name of its shot and the change made to the server before the
    // client launches.
    struct Case {
        std::string Name;
        std::function<void(LocalServer&)> Arrange;
    };
    // The two update cases announce the same version and differ in the flag alone, true for the
    // forced window and false for the soft one.
    const std::vector<Case> cases = {
        {"tech-works-stopped",
         [](LocalServer& server) { server.AnnounceMaintenance(4, TimeSpan(), TimeSpan::FromMinutes(90)); }},
        {"update-forced", [](LocalServer& server) { server.AnnounceVersion("99.0", true); }},
        {"update-soft", [](LocalServer& server) { server.AnnounceVersion("99.0", false); }},
    };
    for (const Case& shot : cases) {
        // A client made anew for each case keeps one case's announcement out of the next.
        ClientDriver client;
        // Arranged before Launch, so that start-up already meets the announcement. A fixed run
        // follows instead of a wait for the lobby, since start-up stops at the window.
        shot.Arrange(client.Server());
        client.Launch();
        client.Run(6);
        Shot(shot.Name);
    }
}

// The lobby as a player comes to it, the carrier and its sky behind the play window, with the welcome closed.
void EnterLobby(ClientDriver& client) {
    client.Boot();
    const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
    // The welcome opens some time after Boot. Closing windows before it is there would close
    // nothing, and it would then come up over the later pictures.
    client.WaitUntil([&] { return !windows->OpenedWindows().empty(); });
    CloseOpenWindows();
    // PLAY can be tapped once nothing covers it, which shows that the welcome has really gone.
    client.WaitUntil([&] { return client.CanTap("PLAY"); });
    client.Run(0.5f);
}

TEST(Shots, LobbyWindows) {
    ClientDriver client;
    EnterLobby(client);
    WarningWindow::Show("Not enough crystals for this upgrade", false);
    client.Run(0.5f);
    Shot("warning");
    // No Back is sent for the warning; four seconds pass before the next window is shown.
    client.Run(4);

    // Shown with the longest time to live, so that HideSingle below is what ends it and not its
    // own timer.
    LoadWindow::ShowSingle(LoadWindow::MaxTimeToLive, {});
    client.Run(0.5f);
    Shot("wait");
    LoadWindow::HideSingle();
    client.Run(0.5f);

    // The hold is planned before the request is sent, so the reply stays back while the six
    // seconds run and the client shows what it does for a slow request. ReleaseHeld then lets the
    // reply through, and two seconds pass before the next window.
    client.Server().Plan("SetAvatarRequest", Fault::Hold);
    // The reply goes to an empty handler with no owner, because the test looks at the screen and
    // not at the answer.
    AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(
        Make<SetAvatarRequest>(AvatarId(1), SetAvatarRequest::Reply(Owner::None(), [](const auto&) {})));
    client.Run(6);
    Shot("slow-request");
    client.Server().ReleaseHeld();
    client.Run(2);

    const Ptr<PopupYesNo::Data> question = Make<PopupYesNo::Data>();
    question->LocalizationData = {.HeaderText = "update_title",
                                  .QuestionText = "update_soft_message",
                                  .YesText = "update_btn",
                                  .NoText = "update_later_btn"};
    // Popup is the frame that is opened as the window; its data names the prefab to put inside and
    // carries that prefab's own data. The swapped question and the sign-in popup below are built
    // the same way.
    AppController::Window()->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(PopupYesNo::Prefab().Id(), question));
    client.Run(0.5f);
    Shot("yes-no");
    client.Back();
    client.Run(0.5f);

    // A question about leaving makes staying the call to action.
    const Ptr<PopupYesNo::Data> quit = Make<PopupYesNo::Data>();
    // YesText and NoText are left out here, unlike in the first question, so the two pictures
    // differ in the button texts as well as in YesState.
    quit->LocalizationData = {.HeaderText = "update_title", .QuestionText = "update_soft_message"};
    quit->YesState = false;
    AppController::Window()->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(PopupYesNo::Prefab().Id(), quit));
    client.Run(0.5f);
    Shot("yes-no-swapped");
    client.Back();
    client.Run(0.5f);

    AppController::Window()->OpenWindow(
        Popup::Prefab().Id(), Make<Popup::Data>(FacebookLoginPopup::Prefab().Id(), Make<FacebookLoginPopup::Data>()));
    client.Run(0.5f);
    Shot("sign-in");
    client.Back();
    client.Run(0.5f);

    AppController::Window()->OpenWindow(
        PrefabId(AssetResolver::MakeId("Assets/Bundles/ui/screens/system/rate_window.template")));
    client.Run(0.5f);
    Shot("rate");
    client.Back();
    client.Run(0.5f);

    // The rate window is opened afresh after Back, so the star is tapped in a window that holds no
    // earlier choice.
    AppController::Window()->OpenWindow(
        PrefabId(AssetResolver::MakeId("Assets/Bundles/ui/screens/system/rate_window.template")));
    client.Run(0.5f);
    client.Tap("Stars/Star5");
    // A short run catches the window just after the tap; the longer one after the shot gives it
    // time to finish before the next window opens.
    client.Run(0.2f);
    Shot("rate-five-stars");
    client.Run(1.5f);

    ASSERT_TRUE(
        PresenterConfigExtensions::Open(ConfigId<AbstractPresenterConfig>(AssetResolver::MakeId(
                                            "Assets/Editor/Configs/accounts_save_warning/AccountsSaveWarning.asset")),
                                        false));
    client.Run(0.5f);
    Shot("accounts-save-warning");
    client.Back();
    client.Run(0.5f);

    // The two players differ in avatar, name and the numbers beside them, so that the two sides
    // can be told apart in the picture.
    SaveWindow::Show(SocialNetwork::Halden, PlayerInfo(PlayerId(), AvatarId(2), CountryId(), "Lark", 4, 0, 6, 1, 0, {}),
                     PlayerInfo(PlayerId(), AvatarId(4), CountryId(), "Vega Ardent", 31, 3, 58, 1, 0, {}), {});
    client.Run(0.5f);
    Shot("save-window");
    client.Back();
    client.Run(0.5f);

    UpdateWindow::Show(AppUpdateStatus::CanUpdate, true, {});
    client.Run(0.5f);
    Shot("update-from-settings");
    // Calls the window's own handler instead of tapping a button. front() needs an UpdateWindow in
    // the world, so this has to come while the window is still open.
    World::Current().FindComponents<UpdateWindow>().front()->OnLaterClick();
    client.Run(0.5f);

    const PrefabId download(AssetResolver::MakeId("Assets/Bundles/ui/screens/system/download_window.template"));
    AppController::Window()->OpenWindow(download,
                                        Make<DownloadWindowData>(std::vector<std::string>{"start.2.0"}, nullptr, 0,
                                                                 Callback<void(bool, bool)>(), false));
    client.Run(0.5f);
    Shot("download");
    client.Back();
    client.Run(0.5f);

    // The ban comes last because the test does not return to the lobby after it: the remaining tap
    // and shot both work on the ban's window. The player's id is read from the live connection, as
    // the server knows the account by it.
    client.Server().Ban(AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id,
                        AssetResolver::MakeId("Assets/Editor/Configs/bans/Cheating.asset"), TimeSpan::FromHours(5));
    client.Run(6);
    Shot("ban");
    client.Tap("Body/Support");
    client.Run(0.5f);
    Shot("ban-support");
}

TEST(Shots, Dialog) {
    ClientDriver client;
    EnterLobby(client);
    ASSERT_TRUE(PresenterConfigExtensions::Open(ConfigId<AbstractPresenterConfig>(AssetResolver::MakeId(
                                                    "Assets/Editor/Configs/dialogs/FirstFlightDialog.asset")),
                                                false));
    client.Run(0.6f);
    // Ends the typing of the current line at once, so that the picture shows whole words whatever
    // their length. It takes the first TimePrint in the world, so a dialog must be open when it is
    // called.
    const auto finishWords = [&] {
        World::Current().FindComponents<TimePrint>().front()->SkipPrint();
        client.Run(0.3f);
    };
    finishWords();
    Shot("dialog");
    // Tapping the shade moves the dialog on. The next line starts typing anew, hence the second
    // finishWords before the shot.
    client.Tap("Shade");
    client.Run(0.3f);
    finishWords();
    Shot("dialog-right");
}

// The engineer's first words on the base menu once the prologue is flown, as they have typed out, at the portrait
// size and on a wide window.
TEST(Shots, UnlockTutorial) {
    ClientDriver client;
    client.ServerSetup.ShapeNewAccount = [](ServerData& model) { CompletedUpTo(model, 3, ClientDriver::Epoch); };
    // The setting is taken out before Boot, since the tutorial is the very thing to be pictured
    // here.
    client.Options.Settings.erase("Debug.SkipTutorial");
    client.Boot();
    // Given a limit of 30; the six seconds after it are for the words to type out.
    client.WaitUntil([&] { return client.CanTap("GOT IT"); }, 30);
    client.Run(6);
    Shot("unlock-tutorial");
    // Taken with no run in between, so both sizes show the same moment of the tutorial.
    Shot("unlock-tutorial-wide", {1920, 1080});
}

TEST(Shots, AccountDeletion) {
    ClientDriver client;
    client.Boot();
    AppController::AccountDeletionManager()->SendAccountDeletionRequest();
    // The request is answered later, so the wait is for the Restore choice itself, which can be
    // tapped once the window is up.
    client.WaitUntil([&] { return client.CanTap("Choices/Restore"); });
    client.Run(1);
    Shot("account-deletion");
}

} // namespace
} // namespace corvane
