/*
 * Drives an EnetRelayClient over loopback sockets and checks its states, its disconnect causes and
 * the order in which it delivers events. Tests let members enter a room through the fixture and
 * then wait with Until or Run, while the state and event lists kept by each member serve as the
 * record to compare. Marking a member Frozen leaves its servicing to the test, which is how
 * delivery is separated from keeping the link alive. Where a test starts a thread of its own, it
 * joins that thread before it goes back to the calls the thread was standing in for.
 */
#include "tools/local_server/relay/relay_fixture.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

namespace corvane {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

class RelayClient : public RelayFixture {};

TEST_F(RelayClient, ConnectingRefusesOnlyAMissingOrUnresolvableAddressAndNeverTheCloud) {
    // The ports cover a missing one, zero, one above the 16-bit limit of 65535 and one with a
    // trailing letter. The .invalid domain is reserved and does not resolve.
    for (const char* address : {"", "127.0.0.1", "127.0.0.1:", "127.0.0.1:0", "127.0.0.1:70000", ":5000",
                                "no-such-host.invalid:5000", "127.0.0.1:12x"}) {
        EnetRelayClient client({.MasterAddress = address});
        EXPECT_FALSE(client.ConnectToMaster()) << address;
        EXPECT_EQ(client.State(), RelayState::Initial) << address;
    }
    EnetRelayClient client(SettingsFor(Starter));
    // The refusal leaves the client usable: the same object connects to the master on the next
    // line.
    EXPECT_FALSE(client.ConnectToRegionMaster({"eu"}));
    EXPECT_TRUE(client.ConnectToMaster());
    // True from ConnectToMaster means that an attempt has begun. No service call has run yet, so
    // the state cannot have moved on.
    EXPECT_EQ(client.State(), RelayState::ConnectingToMaster);
    EXPECT_FALSE(client.IsConnected());
}

// A port that takes datagrams and never answers.
struct DeafPort {
    DeafPort() {
        // Port 0 lets the kernel pick a free port, which getsockname then reads back for the test
        // to connect to.
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        bind(Fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(Fd, reinterpret_cast<sockaddr*>(&address), &length);
        Port = ntohs(address.sin_port);
    }
    ~DeafPort() { close(Fd); }
    // The initializer runs before the constructor's body, so bind already has its socket. Keeping
    // the socket open matters: a closed port could answer with an ICMP error instead of silence.
    int Fd = socket(AF_INET, SOCK_DGRAM, 0);
    uint16_t Port = 0;
};

TEST_F(RelayClient, NoConnectionWithinTheConnectTimeoutOrSilenceAfterwardsEndsWithCauseTimeout) {
    const DeafPort deaf;
    RelayClientSettings settings = SettingsFor(Starter, deaf.Port);
    // The two limits lie far apart, so an end between 300 ms and 2 s can come from the connect
    // timeout but not from the silence timeout of 10 s.
    settings.ConnectTimeout = 300;
    settings.SilenceTimeout = 10'000;
    RelayMember& waiting = *Members.emplace_back(std::make_unique<RelayMember>(settings));
    ASSERT_TRUE(waiting.Client->ConnectToMaster());
    const auto start = Clock::now();
    ASSERT_TRUE(Until([&] { return waiting.Client->State() == RelayState::Disconnected; }));
    EXPECT_GE(Clock::now() - start, milliseconds(300));
    EXPECT_LT(Clock::now() - start, milliseconds(2'000));
    EXPECT_EQ(waiting.Client->DisconnectedCause(), RelayDisconnectCause::Timeout);
    EXPECT_EQ(waiting.States, (std::vector{RelayState::ConnectingToMaster, RelayState::Disconnected}));

    // In a room, a relay that goes silent is a timeout too.
    RelayMember& member = Enter(Starter);
    EXPECT_EQ(member.States, (std::vector{RelayState::ConnectingToMaster, RelayState::JoinedLobby, RelayState::Joining,
                                          RelayState::Joined}));
    const auto silentFrom = Clock::now();
    const auto end = silentFrom + milliseconds(5'000);
    // This loop services the member's client and not the relay, so the relay falls silent. The
    // five seconds bound the loop should the timeout not come.
    while (member.Client->State() != RelayState::Disconnected && Clock::now() < end)
        member.Client->Service();
    EXPECT_EQ(member.Client->DisconnectedCause(), RelayDisconnectCause::Timeout);
    // The silence runs from the last thing that the relay sent, as the member entered.
    EXPECT_GE(Clock::now() - silentFrom, Settings.Silence - milliseconds(50));
    EXPECT_EQ(member.Client->CurrentRoom(), nullptr);
    EXPECT_EQ(member.Client->LocalPlayer(), nullptr);
}

// The second thread keeps the link alive and what arrives waits, in order, for the next service call.
TEST_F(RelayClient, AcknowledgingFromAnotherThreadKeepsTheLinkAndDeliversNothingUntilTheNextService) {
    RelayMember& starter = Enter(Starter);
    RelayMember& assistant = Enter(Assistant, false);
    // The starter's two events are its own join and the assistant's.
    ASSERT_TRUE(Until([&] { return starter.Events.size() == 2; }));

    starter.Frozen = true;
    std::atomic<bool> stop = false;
    std::thread acknowledging([&] {
        while (!stop) {
            starter.Client->SendAcknowledgementsOnly();
            std::this_thread::sleep_for(milliseconds(20));
        }
    });
    for (uint8_t i = 0; i < 5; ++i)
        assistant.Client->RaiseEvent(9, Bytes{i}, true);
    // Longer than the silence: without the acknowledgements the relay would drop the starter.
    Run(Settings.Silence * 2);
    stop = true;
    // The thread uses the client and the local flag by reference, so it has to end before this
    // thread services the client and before the test returns.
    acknowledging.join();
    EXPECT_EQ(starter.Events.size(), 2u);
    // The assistant's list holds just its own join: the events it raises are not sent back to it.
    EXPECT_EQ(assistant.Heard(), "255:2");

    starter.Client->Service();
    // Each entry is the event's code and its sender, so 9:2 is code 9 from player 2. One service
    // call delivers the five that waited.
    ASSERT_EQ(starter.Heard(), "255:1 255:2 9:2 9:2 9:2 9:2 9:2");
    for (uint8_t i = 0; i < 5; ++i)
        EXPECT_EQ(starter.Events[2 + i].Content, Bytes{i});
}

// What was raised just before a disconnect still reaches the partner, ahead of the leave.
TEST_F(RelayClient, DisconnectingSendsWhatIsQueuedFirstAndWaitsNoLongerThanASecond) {
    std::atomic<bool> stop = false;
    RelayMember& starter = Enter(Starter);
    RelayMember& assistant = Enter(Assistant, false);
    ASSERT_TRUE(Until([&] { return starter.Events.size() == 2; }));
    assistant.Frozen = true;
    // The relay runs beside the client from here, as it does in the server.
    std::thread relay([&] {
        while (!stop)
            Server().Service(milliseconds(1));
    });
    // Thirty events of 1,000 bytes are about 30 kB, too much for one datagram on an ordinary link,
    // so the disconnect has a real queue to empty.
    for (uint8_t i = 0; i < 30; ++i)
        starter.Client->RaiseEvent(4, Bytes(1'000, i), true);
    const auto start = Clock::now();
    starter.Client->Disconnect();
    // The bound is the one second of waiting plus 100 ms for scheduling.
    EXPECT_LT(Clock::now() - start, milliseconds(1'100));
    EXPECT_EQ(starter.Client->State(), RelayState::Disconnected);
    EXPECT_EQ(starter.Client->DisconnectedCause(), RelayDisconnectCause::None);
    // The notice of the disconnect waits for a service call.
    EXPECT_EQ(starter.States.back(), RelayState::Joined);
    starter.Client->Service();
    EXPECT_EQ(starter.States.back(), RelayState::Disconnected);
    EXPECT_FALSE(starter.Client->RaiseEvent(4, {}, true));
    std::this_thread::sleep_for(milliseconds(100));
    stop = true;
    // Joined before Until, so that the relay is not serviced from two threads.
    relay.join();

    assistant.Frozen = false;
    // The assistant's own join, the thirty events, then the leave with code 254.
    ASSERT_TRUE(Until([&] { return assistant.Events.size() == 1 + 30 + 1; }));
    for (uint8_t i = 0; i < 30; ++i)
        EXPECT_EQ(assistant.Events[1 + i].Content, Bytes(1'000, i));
    EXPECT_EQ(assistant.Events.back().Code, 254);
}

TEST_F(RelayClient, AListenerMayDisconnectFromInsideACallbackAndNothingMoreIsDelivered) {
    RelayMember& starter = Enter(Starter);
    RelayMember& assistant = Enter(Assistant, false);
    ASSERT_TRUE(Until([&] { return starter.Events.size() == 2; }));
    starter.Client->EventReceived.Add(&starter, [&](const RelayEvent& event) {
        if (event.Code == 3)
            starter.Client->Disconnect();
    });
    // Codes 4 and 5 follow right behind 3 and may already have arrived when the callback
    // disconnects.
    for (const uint8_t code : {3, 4, 5})
        assistant.Client->RaiseEvent(code, {}, true);
    ASSERT_TRUE(Until([&] { return starter.Client->State() == RelayState::Disconnected; }));
    // Gives late deliveries time to show up before the list is compared.
    Run(milliseconds(100));
    EXPECT_EQ(starter.Heard(), "255:1 255:2 3:2");
    EXPECT_EQ(starter.States.back(), RelayState::Disconnected);
}

} // namespace
} // namespace corvane
