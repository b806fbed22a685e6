#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/tempo.h"
#include "game/ground/connection/requests/session_requests.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/server_config.h"
#include "game/presentation/screens/system/server_error_window.h"
#include "local_server/core/turn.h"
#include "support/client/client_driver.h"
#include "support/net/fault_proxy.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

Ref<IConnectionManager> Link() {
    return AppContainerHolder::Container()->Get<IConnectionManager>();
}

struct Reconnecting : testing::Test {
    Reconnecting() { Client.Boot(); }

    // Starts an operation with a callback, and gives what that is called with.
    template <class T>
    T Await(const std::function<void(Callback<void(T)>)>& start) {
        std::optional<T> result;
        start({Owner::None(), [&](T value) { result = std::move(value); }});
        Client.WaitUntil([&] { return result.has_value(); });
        return *result;
    }

    bool Ping() {
        return Await<Ptr<PingResponse>>([](auto done) { Link()->Ping(done); }) != nullptr;
    }
    int SignIns() const { return Client.Lines.Count("Got login data"); }

    ClientDriver Client;
};

TEST_F(Reconnecting, AnUnauthorizedRequestIsGivenUpAndTheNextFollowsANewLogin) {
    Client.Server().Plan("Ping", Fault::Unauthorized);
    Link()->Ping({Owner::None(), [](const auto&) { ADD_FAILURE() << "It was answered"; }});
    EXPECT_TRUE(Ping());
    EXPECT_EQ(SignIns(), 2);
    EXPECT_FALSE(ServerErrorWindow::Top());
}

TEST_F(Reconnecting, ARefusedPingIsNoSuccessAndAnOutdatedModelRestartsWithNoQuestion) {
    Client.Server().Plan("Ping", Fault::Refuse);
    EXPECT_FALSE(Ping());

    Client.Server().Plan("Ping", Fault::OutdatedModel);
    Link()->Ping({});
    Client.WaitForRestart();
    EXPECT_FALSE(Client.Lines.Has("Show error window"));
}

TEST_F(Reconnecting, AnIdleSocketThatIsLostWaitsQuietlyForTheNextPing) {
    Client.Run(1);
    ServerConfig::Instance()->PingPeriodSeconds = 4;
    Client.Server().ResetConnections();
    Client.Run(3);
    EXPECT_EQ(SignIns(), 1);
    Client.Run(2);
    EXPECT_EQ(SignIns(), 2);
    EXPECT_FALSE(ServerErrorWindow::Top());
}

// Through a link that closes its stream when the server's socket goes, as a proxy or a router does: the request is
// sent again at once on a new stream, not after its time-out, and the kept answer comes without a question.
TEST_F(Reconnecting, AnAnswerLostWithItsStreamIsAskedForAgainAtOnce) {
    const uint16_t gamePort = Client.Server().GamePort();
    FaultProxy link(FaultProxy::Transport::Tcp, gamePort, 1);
    Client.Server().SendClientsTo(link.Port(), Client.Server().RelayPort());
    Client.Server().ResetConnections();
    ASSERT_TRUE(Ping());
    Client.Server().Plan("Ping", Fault::DropAnswer);
    std::optional<bool> answered;
    Link()->Ping({Owner::None(), [&](const Ptr<PingResponse>& answer) { answered = answer != nullptr; }});
    const int frames = Client.WaitUntil([&] { return answered.has_value(); }, 40);
    EXPECT_TRUE(answered.value_or(false));
    EXPECT_LT(frames * Driver::FrameTime, 5) << "it waited for the time-out";
    EXPECT_FALSE(ServerErrorWindow::Top());
    Client.Server().SendClientsTo(gamePort, Client.Server().RelayPort());
    Client.Server().ResetConnections();
}

// Through the same link the stream ends while nothing is awaited, as when the server stops between requests: the next
// request goes out on a new stream at once, not into the closed one to wait out its time-out.
TEST_F(Reconnecting, ARequestAfterTheStreamEndedBetweenRequestsGoesOutOnANewStreamAtOnce) {
    const uint16_t gamePort = Client.Server().GamePort();
    FaultProxy link(FaultProxy::Transport::Tcp, gamePort, 1);
    Client.Server().SendClientsTo(link.Port(), Client.Server().RelayPort());
    Client.Server().ResetConnections();
    ASSERT_TRUE(Ping());
    Client.Server().ResetConnections();
    Client.Run(1);
    std::optional<bool> answered;
    Link()->Ping({Owner::None(), [&](const Ptr<PingResponse>& answer) { answered = answer != nullptr; }});
    const int frames = Client.WaitUntil([&] { return answered.has_value(); }, 40);
    EXPECT_TRUE(answered.value_or(false));
    EXPECT_LT(frames * Driver::FrameTime, 5) << "it waited for the time-out";
    EXPECT_EQ(SignIns(), 3) << "one for the link, one for the new stream";
    EXPECT_FALSE(ServerErrorWindow::Top());
    Client.Server().SendClientsTo(gamePort, Client.Server().RelayPort());
    Client.Server().ResetConnections();
}

// The threaded transports, plain and in TLS, leave an ended stream as the default one does. Through the same link the
// stream ends between requests, and the next request goes out on a new stream at once; then the server's socket goes
// while an answer is awaited, and the request is asked for again at once on a new stream.
TEST(ReconnectingOverThreads, AStreamThatTheServerEndsIsLeftAtOnce) {
    for (const ServerTransport transport : {ServerTransport::ThreadedTcp, ServerTransport::ThreadedSslTcp}) {
        SCOPED_TRACE(ToString(transport));
        ClientDriver client;
        client.ChecksMirror = false; // The transport is set on the loaded config, which a restart reads again.
        client.ServerSetup.Wire = {.Transport = transport};
        setenv("SSL_CERT_FILE", client.Server().Authority().c_str(), 1);
        client.Launch();
        ServerConfig::Instance()->TransportType = transport;
        client.WaitUntil(&ClientDriver::IsBooted);
        const auto ping = [&] {
            std::optional<bool> answered;
            Link()->Ping({Owner::None(), [&](const Ptr<PingResponse>& answer) { answered = answer != nullptr; }});
            const int frames = client.WaitUntil([&] { return answered.has_value(); }, 40);
            EXPECT_LT(frames * Driver::FrameTime, 5) << "it waited for the time-out";
            return answered.value_or(false);
        };
        const uint16_t gamePort = client.Server().GamePort();
        FaultProxy link(FaultProxy::Transport::Tcp, gamePort, 1);
        client.Server().SendClientsTo(link.Port(), client.Server().RelayPort());
        client.Server().ResetConnections();
        ASSERT_TRUE(ping());

        client.Server().ResetConnections();
        client.Run(1);
        EXPECT_TRUE(ping());
        EXPECT_EQ(client.Lines.Count("Got login data"), 3) << "one for the link, one for the new stream";

        client.Server().Plan("Ping", Fault::DropAnswer);
        EXPECT_TRUE(ping());
        EXPECT_EQ(client.Lines.Count("Got login data"), 4);
        EXPECT_FALSE(ServerErrorWindow::Top());
        client.Server().SendClientsTo(gamePort, client.Server().RelayPort());
        client.Server().ResetConnections();
        unsetenv("SSL_CERT_FILE");
    }
}

// The window pauses the game; a scene that loads behind it, as a battle that was starting does, ends that pause, and
// answering the window then takes away no pause that is not there.
TEST_F(Reconnecting, TheLostConnectionsWindowGivesBackOnlyThePauseThatItHolds) {
    const uint16_t gamePort = Client.Server().GamePort();
    FaultProxy link(FaultProxy::Transport::Tcp, gamePort, 1);
    Client.Server().SendClientsTo(link.Port(), Client.Server().RelayPort());
    Client.Server().ResetConnections();
    ASSERT_TRUE(Ping());
    // Lost, and lost again on the way back.
    Client.Server().Plan("Ping", Fault::DropRequest);
    Client.Server().Plan("Login", Fault::DropRequest);
    Link()->Ping({});
    Client.WaitUntil([] { return ServerErrorWindow::Top() != nullptr; });
    EXPECT_TRUE(Tempo::Pause());
    Tempo::Reset(false);
    ASSERT_TRUE(Tempo::PushPause(0)) << "a pause of the new scene's own";
    ServerErrorWindow::Top()->Answer(true);
    Client.Run(1);
    EXPECT_TRUE(Tempo::Pause()) << "the new scene's pause holds";
    Tempo::PopPause(0);
    EXPECT_TRUE(Ping());
    Client.Server().SendClientsTo(gamePort, Client.Server().RelayPort());
    Client.Server().ResetConnections();
}

TEST_F(Reconnecting, ComingBackFromTheBackgroundSignsInAgain) {
    Client.StayInBackground(TimeSpan::FromSeconds(5));
    Client.Run(1);
    EXPECT_EQ(SignIns(), 2);
    EXPECT_TRUE(Ping());
}

TEST_F(Reconnecting, ALinkedNetworkOpensTheSameAccountUntilItIsUnlinked) {
    constexpr SocialNetwork network = SocialNetwork::Halden;
    const PlayerId me = Link()->Uid();
    const auto signInAs = [&](SocialNetwork type, std::string id) {
        EXPECT_TRUE(Await<bool>([&](auto done) { Link()->ReConnect(type, id, done); }));
        return Link()->Uid();
    };
    const auto unlink = [&] {
        return Await<bool>([&](auto done) { Link()->RemoveEntryPoint(network, "ann-there", done); });
    };
    const std::string deviceId = Link()->UserId();

    EXPECT_EQ(Await<PlayerId>([&](auto done) { Link()->AppendEntryPoint(network, "ann-there", false, done); }), me);
    EXPECT_EQ(Await<std::vector<EntryPoint>>([&](auto done) { Link()->ShowEntryPoints(network, done); }).size(), 1);
    EXPECT_EQ(signInAs(network, "ann-there"), me);
    EXPECT_EQ(Link()->EntryType(), network);
    EXPECT_EQ(signInAs(SocialNetwork::Unknown, deviceId), me);

    Client.Server().Plan("RemoveEntryPointRequest", Fault::Refuse);
    EXPECT_FALSE(unlink());
    EXPECT_TRUE(unlink());
    EXPECT_NE(signInAs(network, "ann-there"), me);
    EXPECT_FALSE(Client.Lines.Has("ann-there"));
}

// A connection that signs in through the network it unlinks goes on through the device's entry point, so that the
// sign-in after an answer lost with its socket reaches the same account; a refused unlink leaves it on the network.
TEST_F(Reconnecting, UnlinkingTheNetworkItSignsInThroughMovesItToTheDeviceUnlessRefused) {
    constexpr SocialNetwork network = SocialNetwork::Halden;
    const PlayerId me = Link()->Uid();
    const auto unlink = [&] {
        return Await<bool>([&](auto done) { Link()->RemoveEntryPoint(network, "ann-there", done); });
    };
    EXPECT_EQ(Await<PlayerId>([&](auto done) { Link()->AppendEntryPoint(network, "ann-there", false, done); }), me);
    ASSERT_TRUE(Await<bool>([&](auto done) { Link()->ReConnect(network, "ann-there", done); }));

    Client.Server().Plan("RemoveEntryPointRequest", Fault::Refuse);
    EXPECT_FALSE(unlink());
    EXPECT_EQ(Link()->EntryType(), network);

    const int signIns = SignIns();
    Client.Server().Plan("RemoveEntryPointRequest", Fault::DropAnswer);
    EXPECT_TRUE(unlink());
    EXPECT_EQ(SignIns(), signIns + 1);
    EXPECT_EQ(Link()->EntryType(), SocialNetwork::Unknown);
    EXPECT_EQ(Link()->Uid().ToString(), me.ToString());
    EXPECT_TRUE(Ping());
    EXPECT_FALSE(ServerErrorWindow::Top());
}

// An unlink refused because another device has untied the network already leaves the connection on the device's entry
// point: moved back to the network, its next sign-in would reach an account that the login service makes anew.
TEST_F(Reconnecting, AnUnlinkRefusedForANetworkUntiedElsewhereKeepsTheConnectionOnTheDevice) {
    constexpr SocialNetwork network = SocialNetwork::Halden;
    const PlayerId me = Link()->Uid();
    EXPECT_EQ(Await<PlayerId>([&](auto done) { Link()->AppendEntryPoint(network, "ann-there", false, done); }), me);
    ASSERT_TRUE(Await<bool>([&](auto done) { Link()->ReConnect(network, "ann-there", done); }));
    Client.Server().Change(me.Id, [](Turn& turn) { turn.Store().Unlink({network, "ann-there"}); });

    EXPECT_FALSE(Await<bool>([&](auto done) { Link()->RemoveEntryPoint(network, "ann-there", done); }));
    EXPECT_EQ(Link()->EntryType(), SocialNetwork::Unknown);
    const int signIns = SignIns();
    Client.Server().ResetConnections();
    EXPECT_TRUE(Ping());
    EXPECT_GT(SignIns(), signIns);
    EXPECT_EQ(Link()->Uid().ToString(), me.ToString());
}

} // namespace
} // namespace corvane
