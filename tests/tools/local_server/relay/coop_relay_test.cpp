/*
 * Takes co-op flights through the whole local server, from the invitation to the relay's room and
 * the reports of the end. One player starts, the other accepts, both declare themselves ready, and
 * the start pushed to each names the flight and its room. That room name, with the address and
 * session from a player's login data, is what a relay client then needs to enter. The last test
 * runs a server of its own, because it limits who may be invited.
 */
#include "game/ground/content/configs/config_base.h"
#include "game/model/mechanics/mechanic_config.h"
#include "local_server/modes/mode_progress.h"
#include "local_server/modes/team_up.h"
#include "tools/local_server/relay/relay_fixture.h"
#include "tools/local_server/server_fixture.h"

#include <atomic>

namespace corvane {
namespace {

using std::chrono::milliseconds;

constexpr int32_t TeamUpGold = 32;

// Gold opens to a player who has cleared its story point at Hard.
void OpenGold(LocalServer& server, RawPlayer& player) {
    // The clear is written into the player's state on the server, so no story mission has to be
    // played first.
    server.Change(player.Uid(), [](Turn& turn) {
        // The story point is looked up for the turn's own time, so it fits whatever the timetable
        // holds at that moment.
        const GetTeamUpModePointsResponse::Timetable timetable = TeamUp::Timetable(turn.Now);
        ServerData::MapModePoint point;
        point.number = OrEmpty(timetable.begin()->second).at(0).point->number;
        point.complexity = 4; // Hard
        point.count = 1;
        ModeProgress::Set(turn, ResourceId(MechanicConfig::Instance()->StoryModeConfig.Id().Id), point);
    });
}

// Two players of the local server start a co-op flight as the clients do, then enter the relay that its login data
// names, with the room of the pushed start and their own sessions.
class CoopRelay : public ServerFixture {
protected:
    // Looks first through the events already heard, since a push may have been read while another
    // request waited for its answer. Events stay in the list, so a second wait for the same name
    // finds the old one unless the list was cleared. Null means that reading ended before the
    // event came.
    Json Await(RawPlayer& player, std::string_view name) {
        for (const Json& event : player.Events)
            if (event.at("event").as_string() == name)
                return event;
        for (;;) {
            Json message = player.ReadMessage();
            if (message.is_null())
                return nullptr;
            // A message without an event is passed over and not kept, so no request of this player
            // may still be waiting for its answer here.
            if (message.as_object().contains("event")) {
                player.Cm = message.at("id").to_number<uint64_t>();
                player.Events.push_back(message);
                if (message.at("event").as_string() == name)
                    return message;
            }
        }
    }

    // The room that both starts name.
    std::string StartTogether() {
        for (RawPlayer* player : {&Ann, &Bob})
            OpenGold(Server, *player);
        // On a second start in the same test, Await would otherwise find the first flight's
        // invitation and start, and return the old room.
        Ann.Events.clear();
        Bob.Events.clear();
        const boost::json::object mission{{"config", ConfigUtils::IdOf("team_up_modes/TeamUp")},
                                          {"point", 1},
                                          {"complexity", TeamUpGold},
                                          {"ship", 0}};
        const Json started = Ann.Ask("StartPveWorldRequest", {{"missionInfoReference", mission}});
        EXPECT_EQ(started.at("status"), "ok") << boost::json::serialize(started);
        // The starter's answer names the flight, and the partner accepts it and both declare
        // themselves ready under that same value.
        const Json flight = started.at_pointer("/response/response/coop");
        EXPECT_FALSE(Await(Bob, "CoopInvite").is_null());
        EXPECT_EQ(Bob.Ask("CoopAcceptRequest", {{"coop", flight}}).at_pointer("/response/response/status"), true);
        const boost::json::object ready{{"coop", flight}, {"ship", 0}, {"shipMates", boost::json::array()}};
        // These two answers go unchecked, because the start that each player must receive next
        // shows that both were taken.
        Ann.Ask("CoopReadyRequest", ready);
        Bob.Ask("CoopReadyRequest", ready);
        const Json annStart = Await(Ann, "StartMission");
        const Json bobStart = Await(Bob, "StartMission");
        EXPECT_EQ(annStart.at_pointer("/data/flight"), flight);
        EXPECT_EQ(annStart.at("data"), bobStart.at("data"));
        return std::string(annStart.at_pointer("/data/room").as_string());
    }

    // Returns the member whether or not it was admitted, and the caller reads Answers, where 0 is
    // admission. The session comes from LoginData as it stands at the call, which lets a test
    // present an older one.
    std::unique_ptr<RelayMember> Enter(RawPlayer& player, const std::string& room, bool create) {
        const Json& record = player.LoginData.at_pointer("/gameServer/photonServer");
        auto member = std::make_unique<RelayMember>(
            RelayClientSettings{.MasterAddress = std::string(record.at("address").as_string()),
                                .PlayerId = player.Uid(),
                                .SessionId = std::string(player.LoginData.at("session").as_string())});
        EXPECT_TRUE(member->Client->ConnectToMaster());
        // The client makes progress only while it is serviced, and nothing else does that here, so
        // each wait has to drive it. A wait gives up after five seconds, and the condition is
        // asked once more at the end.
        const auto serviced = [&](auto done) {
            const auto end = std::chrono::steady_clock::now() + milliseconds(5'000);
            while (!done() && std::chrono::steady_clock::now() < end) {
                member->Client->Service();
                std::this_thread::sleep_for(milliseconds(1));
            }
            return done();
        };
        EXPECT_TRUE(serviced([&] { return member->Client->State() == RelayState::JoinedLobby; }));
        EXPECT_TRUE(create ? member->Client->JoinOrCreateRoom(room, {.PlayerTtl = 30'000, .EmptyRoomTtl = 30'000})
                           : member->Client->JoinRoom(room));
        EXPECT_TRUE(serviced([&] { return !member->Answers.empty(); }));
        // Only an admitted player goes on to hear a join; after a refusal this wait would run its
        // full five seconds and fail.
        if (!member->Answers.empty() && member->Answers[0] == 0)
            EXPECT_TRUE(serviced([&] { return !member->Events.empty(); }));
        return member;
    }

    // Bob is declared below but, as a member, is built before this body runs, so he can sign in
    // here.
    CoopRelay() { Bob.SignIn(); }

    RawPlayer Bob = Player("secret-of-bob");
};

TEST_F(CoopRelay, TheLoginNamesTheRelayAndACoopStartNamesANewRoomThatAdmitsItsTwoPlayersOnly) {
    const Json& record = Ann.LoginData.at_pointer("/gameServer/photonServer");
    EXPECT_EQ(record.at("use"), true);
    EXPECT_EQ(record.at("cloud"), false);
    EXPECT_EQ(record.at("address").as_string(), "127.0.0.1:" + std::to_string(Server.RelayPort()));

    const std::string room = StartTogether();
    EXPECT_FALSE(room.empty());
    RawPlayer cy = Player("secret-of-cy");
    cy.SignIn();

    // The stranger tries while only Ann is inside, so the refusal cannot come from two players
    // having filled the room. Bob being actor 2 afterwards also shows that the refused attempt
    // used up no actor number.
    const auto ann = Enter(Ann, room, true);
    EXPECT_EQ(ann->Answers, (std::vector<int16_t>{0}));
    EXPECT_EQ(ann->Actor(), 1);
    const auto stranger = Enter(cy, room, false);
    ASSERT_EQ(stranger->Answers.size(), 1u);
    EXPECT_NE(stranger->Answers[0], 0);
    const auto bob = Enter(Bob, room, false);
    EXPECT_EQ(bob->Answers, (std::vector<int16_t>{0}));
    EXPECT_EQ(bob->Actor(), 2);

    // The next flight of the same two has a room of its own, and a session that has been replaced is admitted nowhere.
    EXPECT_NE(StartTogether(), room);
    // Signing in again gives Ann a new session and new login data; putting the old data back makes
    // Enter present the session that was replaced.
    const Json before = Ann.LoginData;
    Ann.SignIn();
    Ann.LoginData = before;
    const auto renewed = Enter(Ann, room, false);
    EXPECT_NE(renewed->Answers.at(0), 0) << "the proof of the old session no longer holds";
}

// Each of the two reports the end of the one flight that both flew, and each is refused a second report.
TEST_F(CoopRelay, BothPlayersEndTheFlightTheyFlewTogetherOnceEach) {
    // Neither player enters the relay here, as the end of a flight is reported to the game server
    // alone.
    StartTogether();
    const Json flight = Await(Ann, "StartMission").at_pointer("/data/flight");
    const boost::json::object result{{"result", {{"flight", flight}, {"isVictory", true}}}};
    // Ann reports twice before Bob reports at all, so her end of the flight must not close it for
    // him.
    for (RawPlayer* player : {&Ann, &Bob}) {
        SCOPED_TRACE(player == &Ann ? "starter" : "partner");
        EXPECT_EQ(player->Ask("CompleteMissionRequest", result).at("status"), "ok");
        EXPECT_NE(player->Ask("CompleteMissionRequest", result).at("status"), "ok") << "a flight ends once";
    }
}

// A test that runs other players beside its pair names whom the team-up may invite: here the one who signed in last.
TEST_F(CoopRelay, ATeamUpInvitationGoesOnlyToAPlayerThatTheServerMayInvite) {
    TempDir folder;
    // Declared before the server, whose callback refers to it, so it outlives the server. It is
    // atomic because the callback may run on another thread than the test's, and it stays 0 until
    // the partner's uid is known.
    std::atomic<int32_t> allowed = 0;
    LocalServer server({.Package = BuildFolder() / "content",
                        .DataDir = folder.Path(),
                        .MayBeInvited = [&](int32_t uid) { return uid == allowed.load(); }});
    RawPlayer starter(server.Port(), "secret-of-starter");
    RawPlayer other(server.Port(), "secret-of-other");
    RawPlayer partner(server.Port(), "secret-of-partner");
    for (RawPlayer* player : {&starter, &other, &partner})
        player->SignIn();
    // Has to be set before the start request, which is what sends the invitation.
    allowed = partner.Uid();
    // Gold is opened to all three, so it is not a locked difficulty that keeps the other player
    // from being invited.
    for (RawPlayer* player : {&starter, &other, &partner})
        OpenGold(server, *player);
    const boost::json::object mission{
        {"config", ConfigUtils::IdOf("team_up_modes/TeamUp")}, {"point", 1}, {"complexity", TeamUpGold}, {"ship", 0}};
    const Json started = starter.Ask("StartPveWorldRequest", {{"missionInfoReference", mission}});
    ASSERT_EQ(started.at("status"), "ok") << boost::json::serialize(started);
    const Json invite = Await(partner, "CoopInvite");
    ASSERT_FALSE(invite.is_null());
    EXPECT_EQ(invite.at_pointer("/data/data/coop"), started.at_pointer("/response/response/coop"));
}

} // namespace
} // namespace corvane
