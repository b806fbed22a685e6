/*
 * Pictures the raid history, the battle logs, the details of an avenged raid and the lobby's raid
 * panel. Raid first puts two defences into the account's log, one through a cheat request and one
 * directly on the server, and the shots then walk from window to window. Windows left open would
 * cover the next picture, so CloseAll runs between most steps.
 */
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/carrier/battle_log_manager.h"
#include "game/model/carrier/battle_log_manager_config.h"
#include "game/presentation/lobby/lobby_manager.h"
#include "game/presentation/screens/battle_logs/battle_logs_window.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "local_server/carrier/raids.h"
#include "local_server/core/turn.h"
#include "shots/shot.h"
#include "shots/shot_steps.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Two raids on a new account's carrier: the cheat's on stage 0, then one on stages 0 and 1.
void Raid(ClientDriver& client) {
    client.Clock.Advance(TimeSpan::FromMinutes(1));
    bool answered = false;
    AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(
        CheatRequestFactory::SendRobberyMessage({Owner::None(), [&] { answered = true; }}));
    // Both the reply and the log entry are awaited, as the one doesn't prove the other. The exact
    // count relies on an account with no earlier defences.
    client.WaitUntil([&] { return answered && AppController::BattleLogs()->Defences().size() == 1; });
    const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
    // This raid is made in the server's own data and no request waits for a reply, so the client's
    // list growing to two is the sign that it has arrived.
    client.Server().Change(uid, [](Turn& turn) { Raids::Raid(turn, 6); });
    client.WaitUntil([] { return AppController::BattleLogs()->Defences().size() == 2; });
}

void CloseAll(ClientDriver& client) {
    // Windows may still be on their way after a step, so they get two seconds to open before the
    // closing.
    client.Run(2);
    CloseOpenWindows();
}

TEST(Shots, BattleLogs) {
    ClientDriver client;
    client.ServerSetup.AllowsCheats = true;
    client.Boot();
    CloseAll(client);
    Raid(client);
    CloseAll(client);

    // The history that greets the player after the prologue.
    const auto& rule = BattleLogManagerConfig::Instance()->BattleLogOpenRule;
    // The window to open is named by this rule, so without it there is nothing to picture.
    ASSERT_TRUE(rule);
    AppController::Window()->OpenWindow(PrefabId(rule->PrefabId()), nullptr, false, false);
    client.Run(1);
    Shot("battle-history");
    CloseAll(client);

    BattleshipClickRouter::OpenLogWindow();
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<BattleLogsWindow>(); });
    client.Run(1);
    Shot("battle-logs");

    // The details of the first raid once it has been avenged: what it took, and what the revenge won back.
    auto avenged = Make<PVPDefenceLogMission>(*AppController::BattleLogs()->Defences().back());
    // The entry is a copy of the log's last one, so the flag and the result set here don't mark
    // the manager's own record as avenged. The last entry is the first raid, as the list runs from
    // newest to oldest.
    avenged->Revenged = true;
    avenged->RevengeResult.emplace();
    avenged->RevengeResult->RevengedGold = 120;
    avenged->RevengeResult->RevengedTechPoints = 8;
    avenged->RevengeResult->SetRevengedPlatforms(avenged->DestroyedPlatforms);
    AppController::Window()->OpenWindow(
        Popup::Prefab().Id(),
        Make<Popup::Data>(PopupRevengeInfo::Prefab().Id(), Make<PopupRevengeInfo::RevengeInfoData>(avenged)), false,
        false);
    // The window that opens is the general Popup with this content inside, so the wait looks for
    // the content's component in the world and not for a screen.
    client.WaitUntil([] { return !World::Current().FindComponents<PopupRevengeInfo>().empty(); });
    client.Run(1);
    Shot("revenge-info");
    CloseAll(client);
    client.Run(0.5f);

    // The lobby's raid panel under the carrier's stern, with the camera on it.
    AppController::Window()->CurrentScreen().As<BattleLogsWindow>()->ActionBackPressed();
    client.WaitUntil([] { return !AppController::Window()->CurrentScreen().Is<BattleLogsWindow>(); });
    // The lobby is turned to its logs view only once the logs screen has gone.
    if (const Ref<LobbyManager> lobby = AppController::Lobby())
        lobby->ToLobbyMenu(BattleshipMenuType::Logs, true);
    client.Run(2);
    Shot("lobby-raid-panel");
}

} // namespace
} // namespace corvane
