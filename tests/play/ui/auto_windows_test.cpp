/*
 * Follows the windows that the base menu opens by itself, using sample content whose rules carry a
 * chosen version. The tests boot a client on that content, look at the first open window in the
 * lobby and close it to let the next one come. A device directory shared by two clients shows what
 * is remembered across a restart and what a higher version brings back.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/runner.h"
#include "game/ground/content/assets/i_asset_manager.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/presentation/scenes/scene_controller.h"
#include "game/presentation/scenes/scene_manager.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Two rules for the base menu that always pass, at a version of their own.
SampleVariant Game(int version) {
    // In the format string {0} is the version and doubled braces stand for single ones, so Game(2)
    // yields "{Version: 2, Priority: 10, ...}". The tests expect the notice, with priority 5,
    // before the welcome window with 10: the lower number opens first.
    return SampleVariant({{"ui/auto_test/notice.yaml", "{WindowBehaviour: {}, RectTransform: {Anchor: Stretch}}"},
                          {"configs/WindowManagerConfig.yaml", fmt::format(R"(
OpenWindowsWithRule:
  - CheckedWindow: play_window
    OpenRules:
      - {{Version: {0}, Priority: 10, OpenWindow: welcome_window, Rule: Always}}
      - {{Version: {0}, Priority: 5, OpenWindow: notice, Rule: Always}}
)",
                                                                           version)}});
}

// The notice is written as ui/auto_test/notice.yaml but addressed by its bundle path with the
// ending .template.
PrefabId Notice() {
    return PrefabId(AssetResolver::MakeId("Assets/Bundles/ui/auto_test/notice.template"));
}

Ref<WindowManager> Manager() {
    return AppController::Window().As<WindowManager>();
}

// The base menu of the lobby that the start has reached, and what opened on it by itself.
PrefabId EnterLobby(ClientDriver& client) {
    // Gives the menu time to open something; Invalid then means that nothing did.
    client.Run(0.5f);
    EXPECT_EQ(Manager()->CurrentScreen()->WindowData()->Prefab, PlayWindow::Prefab());
    const std::vector<Ref<WindowBehaviour>> opened = Manager()->OpenedWindows();
    return opened.empty() ? PrefabId::Invalid : opened[0]->WindowData()->Prefab;
}

void CloseTheWindow(ClientDriver& client) {
    Manager()->CloseWindow(*Manager()->OpenedWindows().at(0), false);
    client.Run(0.5f);
}

TEST(AutoWindows, OpenByPriorityOneAfterTheOtherAndOncePerVersion) {
    // Declared outside the inner block because the second client must find what the first one left
    // on the device.
    const TempDir device;
    {
        const SampleVariant game = Game(1);
        ClientDriver client(device.Path());
        // Client and server get the same package, and both before Boot.
        client.Options.Package = client.ServerSetup.Package = game.Package();
        client.Boot();
        EXPECT_EQ(EnterLobby(client), Notice());
        CloseTheWindow(client);
        const std::vector<Ref<WindowBehaviour>> next = Manager()->OpenedWindows();
        ASSERT_EQ(next.size(), 1u);
        EXPECT_EQ(next[0]->Node().Name(), "Assets/Bundles/ui/screens/main_menu/welcome_window.template");
        CloseTheWindow(client);
        EXPECT_TRUE(Manager()->OpenedWindows().empty());

        // Same device and still version 1: both windows have been shown, so neither opens again.
        Runner::RestartApp("again");
        client.WaitForRestart();
        EXPECT_EQ(EnterLobby(client), PrefabId::Invalid);
    }
    // The first client is gone by now. Only the version differs, and that alone brings the notice
    // back.
    const SampleVariant raised = Game(2);
    ClientDriver client(device.Path());
    client.Options.Package = client.ServerSetup.Package = raised.Package();
    client.Boot();
    EXPECT_EQ(EnterLobby(client), Notice());
}

TEST(AutoWindows, NoneOpensOnTheScreenThatIsLeft) {
    const SampleVariant game = Game(1);
    ClientDriver client;
    client.Options.Package = client.ServerSetup.Package = game.Package();
    client.Boot();
    ASSERT_EQ(EnterLobby(client), Notice());

    // Leaving closes the notice; the welcome would have opened under the base menu that goes.
    const PrefabId hangar(AssetResolver::MakeId("Assets/Bundles/ui/screens/hangar/hangar_screen.template"));
    Manager()->OpenScreen(hangar, nullptr, false, true);
    client.WaitUntil([&] { return Manager()->CurrentScreen()->WindowData()->Prefab == hangar; });
    client.Run(0.5f);
    EXPECT_TRUE(Manager()->OpenedWindows().empty());

    // Returning to the base menu lets the welcome window open late. The notice has had its turn,
    // so the welcome is the first in the list.
    client.Back();
    client.WaitUntil([&] { return !Manager()->OpenedWindows().empty(); });
    EXPECT_EQ(Manager()->OpenedWindows().at(0)->Node().Name(),
              "Assets/Bundles/ui/screens/main_menu/welcome_window.template");
}

} // namespace
} // namespace corvane
