#include "game/ground/app/app_controller.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/mode_config.h"
#include "game/presentation/screens/coop/pvp_radar_window.h"
#include "game/presentation/screens/raid_briefing/pvp_briefing_window.h"
#include "game/presentation/screens/raid_briefing/pvp_stage.h"
#include "shots/shot.h"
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

} // namespace
} // namespace corvane
