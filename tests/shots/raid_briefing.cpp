#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/windows/battleship_menu_type.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/mode_config.h"
#include "game/presentation/lobby/battleship_environment.h"
#include "game/presentation/lobby/lobby_manager.h"
#include "game/presentation/screens/coop/pvp_radar_window.h"
#include "game/presentation/screens/raid_briefing/pvp_briefing_window.h"
#include "game/presentation/screens/raid_briefing/pvp_stage.h"
#include "local_server/carrier/raids.h"
#include "local_server/core/turn.h"
#include "shots/shot.h"
#include "shots/shot_steps.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

template <class T>
bool RaidScreenOpen() {
    const Ref<T> screen = AppController::Window()->CurrentScreen().As<T>();
    return screen && screen->State() == WindowState::Open;
}

// A carrier found to raid: its briefing, then its stages.
TEST(Shots, RaidBriefing) {
    ClientDriver client;
    client.AllowLog("the lobby camera");
    client.Boot();
    const ConfigId<ModeConfig> raid(MechanicConfig::Instance()->CarrierModeConfig.Id());
    AppController::Window()->OpenScreen(PVPRadarWindow::Prefab().Id(),
                                        Make<PVPRadarWindow::Data>(raid, 0, MissionComplexity::Easy), false, true);
    client.WaitUntil([] { return RaidScreenOpen<PVPBriefingWindow>(); }, 20);
    client.Run(1.5f);
    Shot("raid-briefing");
    client.Tap("Safe/Footer/Buttons/Watch");
    client.WaitUntil([] { return RaidScreenOpen<PVPBriefingStageWindow>(); });
    client.Run(1.5f);
    Shot("raid-stages");
}

// The carrier with the wreckage of a raid on stages 0 and 1 and a core reward beside it, as the base menu shows it from
// its own point, where its plates stand clear of each other, then the chest popup that the reward opens.
TEST(Shots, CarrierSurroundings) {
    ClientDriver client;
    client.AllowLog("the lobby camera");
    client.Boot();
    client.Clock.Advance(TimeSpan::FromHours(2));
    const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
    client.Server().Change(uid, [](Turn& turn) { Raids::Raid(turn, 0b1111); });
    client.CheckMirror();
    client.Run(2);
    CloseOpenWindows();
    if (const Ref<LobbyManager> lobby = AppController::Lobby())
        lobby->ToLobbyMenu(BattleshipMenuType::None, true);
    client.Run(2);
    Shot("carrier-wreckage");

    const Ref<BattleshipEnvironment> environment = client.Get<BattleshipEnvironment>("Environment");
    ASSERT_TRUE(environment && !environment->Rewards()->Items().empty());
    environment->OnRewardClicked(environment->Rewards()->Items().front()->Node());
    client.Run(1.5f);
    Shot("carrier-chest-popup");
}

} // namespace
} // namespace corvane
