/*
 * Pictures the story briefing and the co-op screens around it: the radar, the raid radar and a
 * friend's invitation. The tests shape the new account before boot, open the screens through the
 * app controller and wait for each one before the picture. Where a second pilot is needed, a raw
 * player signs in to the same local server, and either answers the invitation by hand or serves as
 * the starter of an event pushed from the server's side. A wait that tests the current screen
 * comes before each use of it, because the lookup yields null while another screen is on top.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/data/model/progress_records.h"
#include "game/ground/connection/events/social_events.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/briefing/briefing_plane_popup.h"
#include "game/presentation/screens/briefing/briefing_window.h"
#include "game/presentation/screens/coop/friend_invite_window.h"
#include "game/presentation/screens/coop/pvp_radar_window.h"
#include "game/presentation/screens/coop/radar_window.h"
#include "local_server/core/turn.h"
#include "local_server/local_server.h"
#include "local_server/modes/mode_progress.h"
#include "shots/shot.h"
#include "support/client/client_driver.h"
#include "support/client/raw_player.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A pilot who has cleared the first three sectors at Easy, the second also at Hard.
void Cleared(ServerData& model) {
    // The record is created under the story mode's id and at the driver's fixed epoch, so the
    // progress belongs to the same time line as the client.
    const ResourceId story(MechanicConfig::Instance()->StoryModeConfig.Id().Id);
    ServerData::Mode& mode = ModeProgress::Record(model, story, ClientDriver::Epoch);
    for (int32_t number = 1; number <= 3; ++number) {
        auto point = Make<ServerData::MapModePoint>();
        point->number = number;
        // Each point gets one record: number 2 is stored as Hard, 1 and 3 as Easy. The enum is
        // stored as a plain integer in the server's model.
        point->complexity = static_cast<int32_t>(number == 2 ? MissionComplexity::Hard : MissionComplexity::Easy);
        point->count = 1;
        mode.points->push_back(point);
    }
}

// Looks the point up in the story mode by its number, which counts from 1 as in the records above.
Ptr<ModePointData> Point(int32_t number) {
    return AppController::Mode()->Mode(MechanicConfig::Instance()->StoryModeConfig.Id())->GetPointData(number);
}

// Null while the current screen is of another type, so it serves both to wait for the briefing and
// to wait for its end.
Ref<BriefingWindow> Shown() {
    return AppController::Window()->CurrentScreen().As<BriefingWindow>();
}

TEST(Shots, Briefing) {
    ClientDriver client;
    // Has to be set before Boot, where the account comes into being; the points opened below
    // depend on this progress.
    client.ServerSetup.ShapeNewAccount = Cleared;
    client.AllowLog("the lobby camera");
    client.Boot();

    // The second point offers four complexities, three of them locked: the tabs are at their narrowest.
    Point(2)->OpenBriefing(MissionComplexity::None, true);
    client.WaitUntil([] { return static_cast<bool>(Shown()); });
    client.Run(1);
    Shot("briefing-locked-complexities");
    client.Back();
    // Without this wait the next one could be met at once by the briefing that is still closing,
    // and the picture would show the second point again.
    client.WaitUntil([] { return !Shown(); });

    Point(3)->OpenBriefing(MissionComplexity::None, true);
    client.WaitUntil([] { return static_cast<bool>(Shown()); });
    client.Run(1);
    Shot("briefing");

    // The popup is a general frame: the outer data names the prefab to put inside it and carries
    // that prefab's own data.
    const auto inner = Make<BriefingPlanePopup::Data>();
    inner->PointData = Point(3);
    inner->Complexity = MissionComplexity::Normal;
    // Taken from the ship that the account flies now, so the popup matches the briefing behind it.
    inner->ShipConfig = AppController::Ship()->PlayerShip()->Config;
    AppController::Window()->OpenWindow(Popup::Prefab().Id(),
                                        Make<Popup::Data>(BriefingPlanePopup::Prefab().Id(), inner), false, false);
    client.Run(1);
    Shot("briefing-ship-popup");
    client.Back();
    client.Run(1);

    // With a wingman, play starts the flight and the radar waits for the partner over the briefing; a second pilot
    // signed in is the one that the server asks.
    RawPlayer partner(client.Server().Port(), "secret-of-the-radar-partner");
    partner.SignIn();
    client.Tap("With a wingman");
    client.Run(0.5f);
    // Checks that the tap did switch the briefing to co-op; otherwise play would start a solo
    // flight and the wait for the radar would be in vain.
    ASSERT_TRUE(Shown()->IsCoop());
    Shot("briefing-wingman");
    // Tapped by its node rather than by a label, so the step does not depend on the button's text.
    client.Tap(Ref<SceneObject>(&Shown()->PlayButton->Node()));
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().As<RadarWindow>() != nullptr; });
    client.Run(1.5f);
    Shot("coop-radar");

    // The partner takes the invitation: the radar shows the card of the pilot that it found.
    const auto invited = [&] {
        // Reads the partner's messages one by one until the invitation comes and yields its co-op
        // id. A null message ends the loop with 0, which the assertion below turns into a failure.
        for (;;) {
            const RawPlayer::Json message = partner.ReadMessage();
            if (message.is_null())
                return uint64_t{0};
            // Messages without an event field, such as answers to requests, are skipped and leave
            // Cm as it is.
            if (!message.as_object().contains("event"))
                continue;
            // Updated for each event, also for those that are not the invitation: after an event
            // with id 5, Cm is 5 when the loop goes on, and the accept request is sent with the
            // last value in place.
            partner.Cm = message.at("id").to_number<uint64_t>();
            if (message.at("event").as_string() == "CoopInvite")
                return message.at_pointer("/data/data/coop").to_number<uint64_t>();
        }
    }();
    ASSERT_NE(invited, 0u);
    // Sent over the partner's own connection, so the client under test learns of it from the
    // server alone.
    partner.Ask("CoopAcceptRequest", {{"coop", invited}});
    client.WaitUntil([] {
        const Ref<RadarWindow> radar = AppController::Window()->CurrentScreen().As<RadarWindow>();
        // The radar is already open at this point, so the wait is for the partner on it; the null
        // test covers a change of screen.
        return radar && radar->ShowsPartner();
    });
    client.Run(1.5f);
    Shot("coop-radar-partner");
}

// The raid radar while the server has not answered yet.
TEST(Shots, RaidRadar) {
    ClientDriver client;
    client.AllowLog("the lobby camera");
    client.Boot();
    // The hold is planned before the radar opens, so it is in place when the search request
    // arrives and the radar stays in its waiting state.
    client.Server().Plan("FindCarrierRequest", Fault::Hold);
    const ConfigId<ModeConfig> raid(MechanicConfig::Instance()->CarrierModeConfig.Id());
    AppController::Window()->OpenScreen(PVPRadarWindow::Prefab().Id(),
                                        Make<PVPRadarWindow::Data>(raid, 1, MissionComplexity::Easy), false, true);
    client.Run(2.5f);
    Shot("raid-radar");
}

// Another pilot calls for help on the first sector: the notice, then the card slid in.
TEST(Shots, FriendInvite) {
    ClientDriver client;
    client.ServerSetup.ShapeNewAccount = Cleared;
    client.AllowLog("the lobby camera");
    client.Boot();
    RawPlayer caller(client.Server().Port(), "secret-of-the-caller");
    caller.SignIn();
    // The client's own uid, needed because the change below is made to this account and not to the
    // caller's.
    const PlayerId me = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid();
    client.Server().Change(me.Id, [&](Turn& turn) {
        CoopInviteEventResponse event;
        // Stands for a co-op that the caller started on point 1, the first of the cleared sectors.
        // The expiry is counted from the client's clock, and its minute outlasts the 2.5 seconds
        // that are run once the invitation is open.
        event.Data = ServerData::Coop{.id = 77,
                                      .mode = ResourceId(MechanicConfig::Instance()->StoryModeConfig.Id().Id),
                                      .point = 1,
                                      .complexity = static_cast<int32_t>(MissionComplexity::Easy),
                                      .starter = PlayerId(caller.Uid()),
                                      .expire = client.Clock.UtcNow() + TimeSpan::FromMinutes(1)};
        // Pushes the event to the account named in the change, which is how the client hears of it
        // without asking.
        turn.Me().Push(event);
    });
    client.WaitUntil([] { return FriendInviteWindow::IsOpen(); });
    client.Run(1.5f);
    Shot("coop-invite-notice");
    // The notice is pictured first because tapping it is what brings the card in.
    client.Tap("Notice");
    client.Run(1);
    Shot("coop-invite");
}

} // namespace
} // namespace corvane
