#include "engine/canvas/canvas_element.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/runner.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "game/presentation/screens/main_menu/main_menu_screen_window.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

Ref<MainMenuScreenWindow> Menu() {
    for (const Ref<MainMenuScreenWindow>& menu : World::Current().FindComponents<MainMenuScreenWindow>())
        return menu;
    return nullptr;
}

bool OnPlayScreen() {
    const Ref<IWindowManager> windows = Runner::Initialized() ? AppController::Window() : nullptr;
    const Ref<ScreenBehaviour> screen = windows ? windows->CurrentScreen() : nullptr;
    return screen && screen->WindowData() && screen->WindowData()->Prefab == PlayWindow::Prefab();
}

// A new player is asked before anything connects, on the loading screen, and play goes on to the lobby.
TEST(FirstLaunch, TheMenuOffersPlayAndTheDevicesAccountsAndPlayGoesOnToTheLobby) {
    ClientDriver client;
    client.PressesPlay = false;
    client.Launch();
    client.WaitUntil([] { return Menu() && Menu()->PlayButton->IsActiveInHierarchy(); });
    EXPECT_FALSE(Runner::Initialized());
    client.Run(0.5f);
    EXPECT_TRUE(client.Sees("Welcome, pilot"));
    EXPECT_FALSE(Menu()->WarningGroup->IsActive());
    // The sample runs as on an Android device, and the Facebook choice is not asked for.
    EXPECT_TRUE(Menu()->GoogleGamesButton->IsActiveInHierarchy());
    EXPECT_FALSE(Menu()->GameCenterButton->IsActiveInHierarchy());
    EXPECT_FALSE(Menu()->FacebookButton->IsActiveInHierarchy());
    client.Run(1);
    EXPECT_FALSE(Runner::Initialized()); // It waits for the player.

    client.Tap("PLAY");
    client.WaitUntil(&OnPlayScreen);
    EXPECT_FALSE(Menu());
}

// After a sign-in that failed the menu comes back with its notice, which fades in, stays and fades out in 3 s; the
// driver's play then goes on with the device's own pilot.
TEST(FirstLaunch, AFailedSignInShowsTheNoticeForThreeSecondsAndPlayStillGoesOn) {
    ClientDriver client;
    client.PressesPlay = false;
    client.Options.Settings["Debug.StartMenuChoice"] = "Halden";
    client.Options.Settings["Services.SignInFails"] = "halden";
    client.Launch();
    client.WaitUntil([] { return Menu() && Menu()->WarningGroup->IsActive(); });
    const Ref<CanvasGroup> notice = Menu()->WarningCanvasGroup;
    EXPECT_LT(notice->Alpha, 0.1f);
    client.Run(0.6f);
    EXPECT_GT(notice->Alpha, 0.99f);
    client.Run(1.5f);
    EXPECT_GT(notice->Alpha, 0.99f);
    client.Run(0.6f);
    EXPECT_GT(notice->Alpha, 0.01f); // On its way out.
    client.Run(0.4f);
    EXPECT_LT(notice->Alpha, 0.01f);
    EXPECT_TRUE(Menu()->WarningGroup->IsActive()); // Unseen, and still in place.

    client.Tap("PLAY");
    client.WaitUntil(&OnPlayScreen);
    EXPECT_EQ(client.ServiceCalls("login(halden)"), 1);
}

} // namespace
} // namespace corvane
