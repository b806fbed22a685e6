#include "game/presentation/screens/coop/radar_window.h"

#include "game/ground/scenes/i_scene_manager.h"
#include "game/model/battle/i_battle_scene.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "play/coop/coop_invitations.h"

namespace corvane {
namespace {

// The radar over a co-op start: the real client starts, the partner speaks the wire by hand.
Ref<RadarWindow> Radar() {
    return AppController::Window()->CurrentScreen().As<RadarWindow>();
}

// What the player reads when a call ends that they did not call off: at once, over whatever else waits to open.
constexpr const char* NobodyCame = "No wingman joined the flight. Fly alone, or call again";

// A radar asked for a flight that is not the current one closes itself, and only once it is Open, on the next frame:
// a window that is still opening ignores a request to close.
TEST_F(CoopInvitations, ARadarForAFlightThatIsGoneClosesOnTheFrameAfterItOpened) {
    std::vector<WindowState> states;
    BriefingSeams::OpenRadar(CoopPathIdentifier(42, Me()));
    client.WaitUntil([&] { return Radar() != nullptr; });
    const Ref<RadarWindow> radar = Radar();
    client.WaitUntil([&] { return !radar || radar->State() != WindowState::Opening; });
    ASSERT_TRUE(radar);
    EXPECT_EQ(radar->State(), WindowState::Open) << "it reached Open before it closed";
    client.Run(1);
    EXPECT_TRUE(!radar || radar->State() == WindowState::Closed || !radar->Node().IsActiveInHierarchy());
    EXPECT_EQ(Sent("CoopRejectRequest"), 0) << "nothing to reject for a flight that is gone";
}

// The radar counts down, ignores another flight's rejection, shows the partner who joins, with the name as it was
// written, and closes when the partner declines after all.
TEST_F(CoopInvitations, TheRadarCountsDownShowsThePartnerWhoJoinsAndClosesOnTheirDecline) {
    const std::string name = "<color=red>Ace";
    ASSERT_EQ(Partner().Ask("SetNicknameRequest", {{"nickname", name}}).at_pointer("/response/response"), true);
    const uint64_t flight = StartTogether();
    BriefingSeams::OpenRadar(CoopPathIdentifier(flight, Me()));
    client.WaitUntil([&] { return Radar() != nullptr && Radar()->State() == WindowState::Open; });
    const Ref<RadarWindow> radar = Radar();
    EXPECT_FALSE(radar->ShowsPartner());
    EXPECT_TRUE(client.Sees("Time left: 58 s")) << "one second went by as the flight started";

    client.Server().Change(Me().Id, [&](Turn& turn) {
        CoopRejectedEventResponse other;
        other.Data = {.Cause = CoopRejectType::Reject, .Id = flight + 1};
        turn.Me().Push(other);
    });
    client.Run(0.5f);
    EXPECT_EQ(Radar(), radar) << "another flight's rejection is not this one's";

    ASSERT_FALSE(PartnerAwaits("CoopInvite").is_null());
    Partner().Ask("CoopAcceptRequest", {{"coop", flight}});
    client.WaitUntil([&] { return radar->ShowsPartner(); });
    EXPECT_FALSE(radar->Node().Find("Safe/Middle/Searching")->IsActive());
    EXPECT_TRUE(client.Sees(name)) << "the partner's name, its tags shown as written";

    Partner().Ask("CoopRejectRequest", {{"coop", flight}, {"cause", 7}});
    client.WaitUntil([&] { return Radar() != radar; });
    EXPECT_EQ(Sent("CoopRejectRequest"), 0) << "the partner ended it; the radar only follows";
    EXPECT_TRUE(client.Sees(NobodyCame)) << "the player is told why the call ended";
}

// Called off by the player, the call ends without a word.
TEST_F(CoopInvitations, TheRadarCalledOffByThePlayerSaysNothingMore) {
    const uint64_t flight = StartTogether();
    BriefingSeams::OpenRadar(CoopPathIdentifier(flight, Me()));
    client.WaitUntil([&] { return Radar() != nullptr && Radar()->State() == WindowState::Open; });
    const Ref<RadarWindow> radar = Radar();
    radar->OnCancelClick();
    client.WaitUntil([&] { return Radar() != radar; });
    client.Run(1);
    EXPECT_EQ(Sent("CoopRejectRequest"), 1);
    EXPECT_FALSE(client.Sees(NobodyCame));
}

// A partner whose profile this client has not fetched yet: the searching panel stays until the profile comes in.
TEST_F(CoopInvitations, TheRadarShowsAPartnerOnlyOnceTheirProfileHasCome) {
    const PlayerId partnerId(Partner().Uid());
    const uint64_t flight = StartTogether();
    ASSERT_TRUE(coop->Data());
    coop->Data()->Assistant = partnerId;
    BriefingSeams::OpenRadar(CoopPathIdentifier(flight, Me()));
    client.WaitUntil([&] { return Radar() != nullptr && Radar()->State() == WindowState::Open; });
    const Ref<RadarWindow> radar = Radar();
    EXPECT_FALSE(radar->ShowsPartner()) << "nothing to show before the profile";
    EXPECT_TRUE(radar->Node().Find("Safe/Middle/Searching")->IsActive());
    client.WaitUntil([&] { return radar->ShowsPartner(); });
    EXPECT_FALSE(radar->Node().Find("Safe/Middle/Searching")->IsActive());
}

std::vector<PrefabId> Stacked() {
    std::vector<PrefabId> prefabs;
    for (const Ptr<WindowData>& entry : AppController::Window().As<WindowManager>()->ScreensStack())
        prefabs.push_back(entry->Prefab);
    return prefabs;
}

// Once the flight starts the battle takes the radar's place, and the screen that the radar was opened over is no way
// back: the debriefing's "To the map" leads to the screen before it, as after a flight alone. Which comes first, the
// radar's own tick that finds the flight gone or the battle's scene closing every window, is a matter of timing.
class RadarOverTheMap : public CoopInvitations {
protected:
    void StartFromTheRadar(bool sceneFirst) {
        Partner();
        BattleshipClickRouter::OpenByType(BattleshipMenuType::CommandPlace);
        client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<StoryMapWindow>(); });
        const PrefabId map = AppController::Window()->CurrentScreen()->WindowData()->Prefab;
        const uint64_t flight = StartTogether();
        BriefingSeams::OpenRadar(CoopPathIdentifier(flight, Me()));
        client.WaitUntil([&] { return Radar() != nullptr && Radar()->State() == WindowState::Open; });
        const Ref<RadarWindow> radar = Radar();
        client.Run(0.5f);
        ASSERT_THAT(Stacked(), testing::ElementsAre(PlayWindow::Prefab(), map)) << "the radar goes back to the map";

        ASSERT_FALSE(PartnerAwaits("CoopInvite").is_null());
        Partner().Ask("CoopAcceptRequest", {{"coop", flight}});
        client.WaitUntil([&] { return Sent("CoopReadyRequest") == 1; });
        // Held ticks stand for a battle's scene that comes before the radar's next one.
        if (sceneFirst)
            AppController::Time()->TickEvent.RemoveAll(radar.Get());
        Partner().Ask("CoopReadyRequest", {{"coop", flight}, {"ship", 0}, {"shipMates", boost::json::array()}});
        client.WaitUntil([] { return AppController::Gameplay()->Options().has_value(); });
        if (sceneFirst) {
            ASSERT_EQ(Radar(), radar) << "the radar has not closed by itself";
            AppController::Window()->CloseAllWindows(); // As the scene manager does before it loads.
        }
        client.WaitUntil([&] { return Radar() != radar; });
        client.Run(1);
        EXPECT_THAT(Stacked(), testing::ElementsAre(PlayWindow::Prefab()))
            << "the battle's way back leads past the map's entry under the radar";
    }
};

TEST_F(RadarOverTheMap, TheRadarThatClosesOnTheStartLeavesTheScreenUnderItOffTheStack) {
    StartFromTheRadar(false);
}

TEST_F(RadarOverTheMap, TheBattlesSceneThatClosesTheRadarLeavesTheScreenUnderItOffTheStack) {
    StartFromTheRadar(true);
}

// With nobody joining, the radar closes as the invitation runs out.
TEST_F(CoopInvitations, TheRadarClosesWhenTheInvitationRunsOut) {
    const uint64_t flight = StartTogether();
    BriefingSeams::OpenRadar(CoopPathIdentifier(flight, Me()));
    client.WaitUntil([&] { return Radar() != nullptr && Radar()->State() == WindowState::Open; });
    const Ref<RadarWindow> radar = Radar();
    // Aimed at the invitation's own end, since opening may take any number of frames on a slow build.
    const Ptr<CoopData> current = AppController::Coop()->Data();
    ASSERT_TRUE(current);
    const double left = (current->Expire - AppController::Time()->SystemTimeUTC()).TotalSeconds();
    ASSERT_GT(left, 2.0);
    client.Run(static_cast<float>(left - 1.5));
    EXPECT_EQ(Radar(), radar) << "under a second left is still a second on the server's clock";
    EXPECT_TRUE(client.Sees("Time left: 1 s"));
    EXPECT_FALSE(client.Sees(NobodyCame));
    client.WaitUntil([&] { return Radar() != radar; });
    EXPECT_TRUE(client.Sees(NobodyCame)) << "the player is told why the radar closed";
}

// An invitation that nobody answers ends on the server as its time runs out: both players hear a rejection of its
// time, and the partner's late acceptance finds nothing.
TEST_F(CoopInvitations, AnInvitationThatRunsOutEndsForBothWithATimeout) {
    Partner();
    const uint64_t flight = StartTogether();
    ASSERT_FALSE(PartnerAwaits("CoopInvite").is_null());
    Partner().Events.clear();
    client.Run(61);
    const Json timedOut = PartnerAwaits("CoopRejected");
    ASSERT_FALSE(timedOut.is_null());
    EXPECT_EQ(timedOut.at_pointer("/data/data/cause"), static_cast<int32_t>(CoopRejectType::Timeout));
    EXPECT_EQ(timedOut.at_pointer("/data/data/id").to_number<uint64_t>(), flight);
    client.WaitUntil([&] { return !rejects.empty(); });
    EXPECT_THAT(rejects, testing::Contains(testing::Pair(flight, CoopRejectType::Timeout)));
    EXPECT_EQ(Partner().Ask("CoopAcceptRequest", {{"coop", flight}}).at_pointer("/response/response/status"), false);
}

} // namespace
} // namespace corvane
