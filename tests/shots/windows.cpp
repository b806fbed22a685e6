/*
 * Pictures the lobby, a locked menu entry, the hangar, the welcome window and the bare battle
 * screen, most of them at three sizes. It is one long run in one client, so the order matters: the
 * welcome that opens by itself is closed first, the lobby's config is changed and put back, and
 * windows are closed before the battle scene is loaded.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/i_asset_manager.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "game/presentation/screens/lobby/lobby_config.h"
#include "game/presentation/screens/system/warning_window.h"
#include "shots/shot.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Takes one moment in three shapes: "lobby" gives "lobby-large", "lobby-wide" and last "lobby" at
// the default size. No time is run between them.
void ShotsAtEverySize(const std::string& name) {
    Shot(name + "-large", {1080, 1920});
    Shot(name + "-wide", {1920, 1080});
    Shot(name);
}

TEST(Shots, Lobby) {
    ClientDriver client;
    client.Boot();
    // The welcome that the lobby opens by itself waits for the picture further down.
    const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
    client.WaitUntil([&] { return !windows->OpenedWindows().empty(); });
    CloseOpenWindows();
    client.WaitUntil([&] { return client.CanTap("PLAY"); });
    client.Run(0.5f);
    ShotsAtEverySize("lobby");

    // An entry whose screen is still to come explains itself. Every entry of the play screen has its screen, so the
    // list of locked entries takes one in for the play screen made next.
    std::optional<std::vector<BattleshipMenuType>>& disabled = LobbyConfig::Instance()->DisabledMenu;
    // A copy, because disabled refers to the config's own list, and the assignment below would
    // change both if this were a reference too.
    const std::optional<std::vector<BattleshipMenuType>> unlocked = disabled;
    disabled = std::vector<BattleshipMenuType>{BattleshipMenuType::Mail};
    // Going to another menu and back makes the play screen anew, this time with Mail in the locked
    // list.
    BattleshipClickRouter::OpenByType(BattleshipMenuType::CommandPlace);
    client.Run(1.5f);
    BattleshipClickRouter::OpenBaseMenu(BattleshipMenuType::None);
    client.Run(1.5f);
    client.Tap("Safe/Middle/Side/Mail");
    client.Run(0.5f);
    ShotsAtEverySize("lobby-locked");
    WarningWindow::CloseWarning();
    // The config is shared through Instance(), so the old list is put back for whatever reads it
    // next.
    disabled = unlocked;
    client.Run(0.5f);

    const PrefabId hangar(AssetResolver::MakeId("Assets/Bundles/ui/screens/hangar/hangar_screen.template"));
    AppController::Window()->OpenScreen(hangar, nullptr, false, true);
    // A quarter of a second catches the fader in the middle of the change; the further second lets
    // the hangar come fully into view.
    client.Run(0.25f);
    Shot("lobby-fader");
    client.Run(1);
    ShotsAtEverySize("hangar");

    client.Back();
    client.Run(1);
    const PrefabId welcome(AssetResolver::MakeId("Assets/Bundles/ui/screens/main_menu/welcome_window.template"));
    AppController::Window()->OpenWindow(welcome, nullptr, false, true);
    client.Run(0.5f);
    ShotsAtEverySize("welcome");

    // The welcome is still open from the last pictures and is closed before the scene changes
    // under it.
    AppController::Window()->CloseAllWindows();
    client.LoadScene("Battle");
    client.Step();
    const PrefabId battle(AssetResolver::MakeId("Assets/Bundles/ui/screens/battle/battle_screen.template"));
    AppController::Window()->OpenScreen(battle, nullptr, false, false);
    client.Run(1);
    Shot("battle-base");
}

} // namespace
} // namespace corvane
