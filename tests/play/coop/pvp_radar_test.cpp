#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/mode_config.h"
#include "game/presentation/screens/briefing/briefing_seams.h"
#include "game/presentation/screens/coop/pvp_radar_window.h"
#include "game/presentation/screens/raid_briefing/pvp_briefing_window.h"
#include "local_server/local_server.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The raid radar over the sample's raid mode, against the local server.
class PvpRadar : public testing::Test {
protected:
    PvpRadar() { client.Boot(); }

    static Ref<PVPRadarWindow> Radar() { return AppController::Window()->CurrentScreen().As<PVPRadarWindow>(); }

    Ref<PVPRadarWindow> Open() {
        const ConfigId<ModeConfig> raid(MechanicConfig::Instance()->CarrierModeConfig.Id());
        AppController::Window()->OpenScreen(PVPRadarWindow::Prefab().Id(),
                                            Make<PVPRadarWindow::Data>(raid, 1, MissionComplexity::Easy), false, true);
        client.WaitUntil([] { return Radar() && Radar()->State() == WindowState::Open; });
        return Radar();
    }
    bool Searched() const { return client.Lines.Has("request (FindCarrierRequest){"); }
    static bool Briefed() { return AppController::Window()->CurrentScreen().Is<PVPBriefingWindow>(); }

    ClientDriver client;
};

// It shows the whole search time as it opens, asks once, and hands a carrier found to the raid briefing, which
// takes the radar's place.
TEST_F(PvpRadar, ShowsThirtySecondsAsksOnceAndHandsTheCarrierOn) {
    const Ref<PVPRadarWindow> radar = Open();
    EXPECT_TRUE(client.Sees("Time left: 30 s"));
    client.WaitUntil([] { return Briefed(); });
    EXPECT_EQ(client.Lines.Count("request (FindCarrierRequest){"), 1);
    EXPECT_TRUE(!radar || radar->State() != WindowState::Open);
    client.Run(2);
    EXPECT_EQ(client.Lines.Count("request (FindCarrierRequest){"), 1) << "asked once";
}

// A cancel before the server answers ignores the answer; so does a close by any other means, and the countdown goes
// with it.
TEST_F(PvpRadar, AnAnswerAfterTheRadarWasLeftOpensNothing) {
    for (const bool byCancel : {true, false}) {
        SCOPED_TRACE(byCancel ? "cancelled" : "left for another screen");
        client.Server().Plan("FindCarrierRequest", Fault::Hold);
        const Ref<PVPRadarWindow> radar = Open();
        client.Run(0.3f);
        ASSERT_TRUE(Searched());
        if (byCancel)
            radar->OnCancelClick();
        else
            BriefingSeams::OpenBaseMenu();
        client.Run(1.5f);
        EXPECT_TRUE(!radar || radar->Canceled());
        client.Server().ReleaseHeld();
        client.Run(1);
        EXPECT_TRUE(!radar || radar->State() != WindowState::Open);
        EXPECT_FALSE(Briefed()) << "a taken answer would open the raid briefing";
    }
}

// A stall that skips the last second still times the search out: the first tick at or past the end closes it.
TEST_F(PvpRadar, ATickPastTheEndTimesTheSearchOut) {
    client.Server().Plan("FindCarrierRequest", Fault::Hold);
    const Ref<PVPRadarWindow> radar = Open();
    client.Run(0.3f);
    client.Clock.Advance(TimeSpan::FromSeconds(40));
    client.Run(0.5f);
    EXPECT_TRUE(radar->Canceled());
    client.Run(1);
    EXPECT_TRUE(!radar || radar->State() != WindowState::Open);
    client.Server().ReleaseHeld();
    client.Run(1);
    EXPECT_FALSE(Briefed()) << "a taken answer would open the raid briefing";
}

} // namespace
} // namespace corvane
