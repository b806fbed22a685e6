#include "game/model/coop/relay/relay_protocol.h"
#include "support/net/fault_proxy.h"
#include "tools/local_server/relay/relay_fixture.h"

#include <enet/enet.h>

#include <numeric>

namespace corvane {
namespace {

namespace Protocol = RelayProtocol;
using std::chrono::milliseconds;

class Relay : public RelayFixture {};

TEST_F(Relay, OnlyThePlayersOfTheFlightWithTheirOwnSessionAreAdmitted) {
    struct Case {
        const char* Name;
        int32_t Player;
        std::string Session;
        bool Create;
        int16_t Code;
    };
    const Case cases[] = {
        {"a stranger with a session of its own", Stranger, Sessions[Stranger], true, Protocol::JoinCode::NotAdmitted},
        {"the starter with another's session", Starter, Sessions[Assistant], true, Protocol::JoinCode::NotAdmitted},
        {"the starter with a stale session", Starter, "session-before", true, Protocol::JoinCode::NotAdmitted},
        {"a plain join of a room not made yet", Assistant, Sessions[Assistant], false, Protocol::JoinCode::NoSuchRoom},
        {"the starter", Starter, Sessions[Starter], true, Protocol::JoinCode::Ok},
        {"the assistant", Assistant, Sessions[Assistant], false, Protocol::JoinCode::Ok},
        {"a third player", Stranger, Sessions[Stranger], false, Protocol::JoinCode::NotAdmitted},
    };
    for (const Case& test : cases) {
        RelayClientSettings settings = SettingsFor(test.Player);
        settings.SessionId = test.Session;
        RelayMember& member = Connect(settings);
        EnterAgain(member, test.Create);
        ASSERT_EQ(member.Answers.size(), 1u) << test.Name;
        EXPECT_EQ(member.Answers[0], test.Code) << test.Name;
        EXPECT_EQ(member.Client->InRoom(), test.Code == 0) << test.Name;
        // A refused player is back in the lobby and may ask again.
        if (test.Code != 0)
            EXPECT_EQ(member.Client->State(), RelayState::JoinedLobby) << test.Name;
    }
    EXPECT_EQ(Server().ConnectedIn(Room), 2);
}

TEST_F(Relay, AJoinThatATestDropsLosesItsConnectionUntakenAndTheNextIsTakenIn) {
    int asked = 0;
    Settings.DropsJoin = [&] { return asked++ == 0; };
    RelayMember& dropped = Connect(SettingsFor(Starter));
    EXPECT_TRUE(dropped.Client->JoinOrCreateRoom(Room, KeptLong));
    ASSERT_TRUE(Until([&] { return dropped.Client->State() == RelayState::Disconnected; }));
    EXPECT_TRUE(dropped.Answers.empty());
    EXPECT_EQ(Server().Rooms(), 0u);

    RelayMember& again = Enter(Starter);
    EXPECT_EQ(again.Actor(), 1);
    EXPECT_EQ(Server().ConnectedIn(Room), 1);
    EXPECT_EQ(asked, 2);
}

TEST_F(Relay, TheCreatorIsMasterActorOneAndEachJoinReachesEveryConnectedMember) {
    RelayMember& starter = Enter(Starter);
    EXPECT_EQ(starter.Actor(), 1);
    EXPECT_TRUE(starter.IsMaster());
    EXPECT_EQ(starter.Heard(), "255:1");
    EXPECT_EQ(starter.Counts, (std::vector<int32_t>{1}));

    RelayMember& assistant = Enter(Assistant, false);
    ASSERT_TRUE(Until([&] { return starter.Events.size() == 2; }));
    EXPECT_EQ(assistant.Actor(), 2);
    EXPECT_FALSE(assistant.IsMaster());
    EXPECT_EQ(assistant.Heard(), "255:2");
    EXPECT_EQ(starter.Heard(), "255:1 255:2");
    EXPECT_EQ(starter.Counts, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(assistant.Client->CurrentRoom()->PlayerCount, 2);
    EXPECT_EQ(assistant.Client->CurrentRoom()->MaxPlayers, 2);

    // An event goes to the other member only, unchanged; the relay's own codes from a client go nowhere.
    const Bytes content{1, 2, 3};
    EXPECT_TRUE(assistant.Client->RaiseEvent(254, content, true));
    EXPECT_TRUE(assistant.Client->RaiseEvent(255, content, true));
    EXPECT_TRUE(assistant.Client->RaiseEvent(5, content, true));
    EXPECT_TRUE(starter.Client->RaiseEvent(6, {}, false));
    ASSERT_TRUE(Until([&] { return starter.Events.size() == 3 && assistant.Events.size() == 2; }));
    Run(milliseconds(100));
    EXPECT_EQ(starter.Heard(), "255:1 255:2 5:2");
    EXPECT_EQ(starter.Events.back().Content, content);
    EXPECT_EQ(assistant.Heard(), "255:2 6:1");
}

// Through a link that loses and reorders datagrams, every reliable event arrives once and in order, and an unreliable
// one never arrives before a reliable one raised earlier.
TEST_F(Relay, ReliableEventsKeepTheirOrderAndUnreliableOnesNeverOvertakeThem) {
    // What it tests is order over a bad link, not silence: a busy machine's stall must not end a connection midway.
    Settings.Silence = milliseconds(30'000);
    FaultProxy link(FaultProxy::Transport::Udp, Server().Port(), 7);
    link.Set({.Delay = milliseconds(5), .Jitter = milliseconds(5), .LossPercent = 20, .ReorderPercent = 20});
    RelayMember& sender = Connect(SettingsFor(Starter, link.Port()));
    EnterAgain(sender);
    RelayMember& receiver = Enter(Assistant, false);
    ASSERT_TRUE(Until([&] { return sender.Events.size() == 2; }));

    // Code 7 carries its own number; code 8 carries how many of code 7 went before it.
    constexpr uint8_t Count = 100;
    std::vector<uint8_t> reliable;
    receiver.Events.clear();
    receiver.Client->EventReceived.Add(&receiver, [&](const RelayEvent& event) {
        if (event.Code == 7)
            reliable.push_back(event.Content.at(0));
        if (event.Code == 8)
            EXPECT_LE(event.Content.at(0), reliable.size()) << "an unreliable event overtook a reliable one";
    });
    for (uint8_t i = 0; i < Count; ++i) {
        ASSERT_TRUE(sender.Client->RaiseEvent(7, Bytes{i}, true));
        ASSERT_TRUE(sender.Client->RaiseEvent(8, Bytes{static_cast<uint8_t>(i + 1)}, false));
        Step();
    }
    // A fifth of the packets lost, and the machine busy with other tests: the resends of the last few may take a while.
    ASSERT_TRUE(Until([&] { return reliable.size() >= Count; }, milliseconds(30'000)));
    Run(milliseconds(200));
    std::vector<uint8_t> expected(Count);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(reliable, expected);
    const auto unreliable = std::ranges::count_if(receiver.Events, [](const RelayEvent& e) { return e.Code == 8; });
    EXPECT_LT(unreliable, Count) << "the link lost nothing, so the test shows nothing";
    EXPECT_GT(link.CountsOf(FaultProxy::Direction::ToServer).Reordered, 0);
}

// Through a link that loses a third of its datagrams each way, with a reliable event now and then, a member stays
// for ten silences: what ends a link is nothing heard from it, not a command whose resends, each waiting twice as
// long as the one before, have not yet got through.
TEST_F(Relay, AMemberOnALinkThatLosesAThirdOfItsDatagramsStaysForTenSilences) {
    FaultProxy link(FaultProxy::Transport::Udp, Server().Port(), 11);
    RelayMember& starter = Connect(SettingsFor(Starter, link.Port()));
    EnterAgain(starter);
    RelayMember& assistant = Enter(Assistant, false);
    ASSERT_TRUE(Until([&] { return starter.Events.size() == 2; }));
    link.Set({.LossPercent = 33});
    constexpr uint8_t Count = 40;
    for (uint8_t i = 0; i < Count; ++i) {
        ASSERT_TRUE(starter.Client->RaiseEvent(7, Bytes{i}, true)) << "the link was dropped before event " << int{i};
        Run(Settings.Silence / 4);
    }
    link.Set({});
    const auto sevens = [&] { return std::ranges::count(assistant.Events, 7, &RelayEvent::Code); };
    ASSERT_TRUE(Until([&] { return sevens() == Count; }));
    EXPECT_EQ(starter.Client->State(), RelayState::Joined);
    EXPECT_EQ(assistant.Heard().find("254:"), std::string::npos) << "the starter left: " << assistant.Heard();
    EXPECT_GT(link.CountsOf(FaultProxy::Direction::ToServer).Lost, 0);
    EXPECT_GT(link.CountsOf(FaultProxy::Direction::ToClient).Lost, 0);
}

TEST_F(Relay, ALeaverIsAnnouncedToTheOtherAfterItsReliableEventsAndTheRolePassesForGood) {
    RelayMember& starter = Enter(Starter);
    RelayMember& assistant = Enter(Assistant, false);
    ASSERT_TRUE(Until([&] { return starter.Events.size() == 2; }));

    for (uint8_t i = 0; i < 20; ++i)
        starter.Client->RaiseEvent(7, Bytes{i}, true);
    starter.Client->Disconnect();
    ASSERT_TRUE(Until([&] { return !assistant.Events.empty() && assistant.Events.back().Code == 254; }));
    ASSERT_EQ(assistant.Events.size(), 1u + 20 + 1);
    for (uint8_t i = 0; i < 20; ++i)
        EXPECT_EQ(assistant.Events[1 + i].Content, Bytes{i});
    EXPECT_EQ(assistant.Events.back().ActorNumber, 1);
    EXPECT_EQ(assistant.Counts.back(), 1);
    EXPECT_TRUE(assistant.IsMaster());

    // The creator comes back as actor 1, and the role stays where it went.
    RelayMember& back = Enter(Starter);
    ASSERT_TRUE(Until([&] { return assistant.Events.size() == 23; }));
    EXPECT_EQ(back.Actor(), 1);
    EXPECT_FALSE(back.IsMaster());
    EXPECT_TRUE(assistant.IsMaster());
    EXPECT_EQ(back.Heard(), "255:1");
    EXPECT_EQ(assistant.Events.back().Code, 255);
    EXPECT_EQ(assistant.Counts.back(), 2);
}

TEST_F(Relay, WhoeverEntersARoomWhoseOtherMemberIsAwayHearsItsLeaveRightAfterItsOwnJoin) {
    RelayMember& starter = Enter(Starter);
    RelayMember& assistant = Enter(Assistant, false);
    ASSERT_TRUE(Until([&] { return starter.Events.size() == 2; }));
    assistant.Client->Disconnect();
    ASSERT_TRUE(Until([&] { return starter.Events.size() == 3; }));
    starter.Client->Disconnect();
    ASSERT_TRUE(Until([&] { return Server().ConnectedIn(Room) == 0; }));
    EXPECT_EQ(Server().Rooms(), 1u);

    RelayMember& again = Enter(Starter);
    Run(milliseconds(100));
    EXPECT_EQ(again.Heard(), "255:1 254:2");
    EXPECT_EQ(again.Counts, (std::vector<int32_t>{1, 1}));
    EXPECT_TRUE(again.IsMaster());
}

TEST_F(Relay, ASilentMemberLeavesAndComingBackKeepsItsActorAndReplacesTheStaleConnection) {
    RelayMember& starter = Enter(Starter);
    RelayMember& assistant = Enter(Assistant, false);
    ASSERT_TRUE(Until([&] { return starter.Events.size() == 2; }));

    // A second connection of the assistant, while the first one still looks alive, takes its place.
    RelayMember& second = Enter(Assistant, false);
    EXPECT_EQ(second.Actor(), 2);
    ASSERT_TRUE(Until([&] { return assistant.Client->State() == RelayState::Disconnected; }));
    EXPECT_EQ(assistant.Client->DisconnectedCause(), RelayDisconnectCause::DisconnectByServer);
    EXPECT_EQ(starter.Heard(), "255:1 255:2 255:2");
    EXPECT_EQ(starter.Counts.back(), 2);

    // Silence, as of a client that hangs, is a leave after the relay's silence setting.
    second.Frozen = true;
    const auto frozenAt = std::chrono::steady_clock::now();
    ASSERT_TRUE(Until([&] { return starter.Events.size() == 4; }));
    // The silence runs from the last thing it sent, a step before it froze.
    EXPECT_GE(std::chrono::steady_clock::now() - frozenAt, Settings.Silence - milliseconds(50));
    EXPECT_EQ(starter.Heard(), "255:1 255:2 255:2 254:2");
    EXPECT_EQ(starter.Counts.back(), 1);

    RelayMember& third = Enter(Assistant, false);
    EXPECT_EQ(third.Actor(), 2);
    EXPECT_EQ(third.Heard(), "255:2");
}

TEST_F(Relay, APlaceAndAnEmptyRoomAreKeptForThePlayerTtlOnly) {
    const RelayRoomOptions options{.PlayerTtl = 200, .EmptyRoomTtl = 200};
    RelayMember& starter = Enter(Starter, true, options);
    RelayMember& assistant = Enter(Assistant, false);
    ASSERT_TRUE(Until([&] { return starter.Events.size() == 2; }));
    assistant.Client->Disconnect();
    Run(milliseconds(300));
    // The assistant's place has gone: whoever enters now hears of no absent member.
    starter.Client->Disconnect();
    ASSERT_TRUE(Until([&] { return Server().Rooms() == 0; }));

    RelayMember& late = Enter(Assistant, false);
    EXPECT_EQ(late.Answers, (std::vector<int16_t>{Protocol::JoinCode::NoSuchRoom}));
}

// A client of ENet that sends whatever it is given.
class RawPeer {
public:
    explicit RawPeer(uint16_t port) {
        _host = enet_host_create(nullptr, 1, Protocol::ChannelCount, 0, 0);
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        address.port = port;
        _peer = enet_host_connect(_host, &address, Protocol::ChannelCount, 0);
    }
    ~RawPeer() {
        if (_peer && !_gone)
            enet_peer_reset(_peer);
        enet_host_destroy(_host);
    }
    void Send(const Bytes& bytes) {
        enet_peer_send(_peer, Protocol::Channel,
                       enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
    }
    void Service() {
        ENetEvent event;
        while (!_gone && enet_host_service(_host, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT)
                _connected = true;
            if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                Received.push_back(Protocol::Decode({event.packet->data, event.packet->dataLength}));
                enet_packet_destroy(event.packet);
            }
            if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
                _gone = true;
                DisconnectCode = event.data;
            }
        }
    }
    bool Connected() const { return _connected; }
    bool Gone() const { return _gone; }

    std::vector<Protocol::Packet> Received;
    uint32_t DisconnectCode = 0;

private:
    ENetHost* _host = nullptr;
    ENetPeer* _peer = nullptr;
    bool _connected = false;
    bool _gone = false;
};

TEST_F(Relay, AMalformedOrOversizePacketDisconnectsItsSenderAndEndsItsPlace) {
    RelayMember& starter = Enter(Starter);
    const Bytes valid = Protocol::Encode(
        Protocol::Join{.PlayerId = Assistant, .Proof = Protocol::ProofOf(Sessions[Assistant], Room), .Room = Room});
    Bytes trailing = valid;
    trailing.push_back(0);
    // A raised event as a client that follows no limit of its own would frame it.
    const auto raised = [](size_t content) {
        Bytes bytes{static_cast<uint8_t>(Protocol::Kind::RaiseEvent), 5, 1};
        AppendLittleEndian(bytes, static_cast<uint32_t>(content));
        bytes.resize(bytes.size() + content);
        return bytes;
    };
    // Exactly one packet, but with its sender's actor the relay could not pass it on in one.
    const Bytes unpassable = raised(Protocol::MaxPacketBytes - 7);
    Bytes oversize = unpassable;
    oversize.push_back(0);
    const struct {
        const char* Name;
        Bytes Packet;
    } cases[] = {
        {"no known kind", {99, 1, 2}},       {"an empty packet", {}},
        {"a byte after a join", trailing},   {"what only the relay sends", Protocol::Encode(Protocol::JoinResponse{})},
        {"one byte above 64 KiB", oversize}, {"an event too large to pass on", unpassable},
    };
    for (const auto& test : cases) {
        RawPeer raw(Server().Port());
        ASSERT_TRUE(Until([&] { return raw.Service(), raw.Connected(); })) << test.Name;
        // Inside the room first, so that the other member hears the leave.
        raw.Send(valid);
        ASSERT_TRUE(Until([&] { return raw.Service(), raw.Received.size() == 3; })) << test.Name;
        raw.Send(test.Packet);
        ASSERT_TRUE(Until([&] { return raw.Service(), raw.Gone(); })) << test.Name;
        EXPECT_EQ(raw.DisconnectCode, static_cast<uint32_t>(Protocol::DisconnectCode::Malformed)) << test.Name;
        ASSERT_TRUE(Until([&] { return starter.Events.back().Code == 254; })) << test.Name;
        EXPECT_EQ(starter.Events.back().ActorNumber, 2) << test.Name;
    }
    EXPECT_TRUE(starter.Client->InRoom());
}

TEST_F(Relay, EventsFromOutsideARoomAreDropped) {
    RelayMember& starter = Enter(Starter);
    RawPeer raw(Server().Port());
    ASSERT_TRUE(Until([&] { return raw.Service(), raw.Connected(); }));
    raw.Send(Protocol::Encode(Protocol::RaiseEvent{.Code = 5, .Content = {1}}));
    Run(milliseconds(200));
    raw.Service();
    EXPECT_FALSE(raw.Gone());
    EXPECT_EQ(starter.Heard(), "255:1");
}

} // namespace
} // namespace corvane
