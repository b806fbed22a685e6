/*
 * Runs two network managers against an in-memory relay in one process and checks how a co-op game
 * is set up, played, interrupted and ended. Time moves when a test calls Run(), which advances a
 * manual clock and steps the world, so waits of half a minute pass at once; the test of the
 * acknowledgement thread also waits in real time. The events of both managers are appended to text
 * traces, and most tests compare a whole trace, which checks the order and number of events
 * together. Messages reach a manager from the other one, from a bare relay client, or by a direct
 * call on its client.
 */
#include "game/model/coop/network/network_manager.h"

#include "base/manual_wall_clock.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_login_manager.h"
#include "game/ground/foundation/dispatcher/main_thread.h"
#include "game/model/battle/effects/effect_config.h"
#include "game/model/coop/network/battle_state_messages.h"
#include "game/model/coop/network/object_messages.h"
#include "support/allocations.h"
#include "support/coop/fake_relay.h"
#include "support/coop/network_configs.h"
#include "support/log_capture.h"
#include "support/log_watch.h"
#include "support/sanitizers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <thread>

namespace corvane {
namespace {

// Login data with a relay record, and nothing else.
class RecordLogin final : public Object, public ILoginManager {
public:
    // Reports ready at once, so nothing has to wait for a sign-in.
    void Init(IContainer&, Action ready) override { ready(); }
    void OnShutdown() override {}
    const LoginData& Data() const override { return Record; }
    const std::optional<std::string>& LastError() const override { return _error; }
    Token GetConfigsUrl(Callback<void(std::optional<std::string>)>) override { return {}; }
    void Login(SocialNetwork, std::string, bool, Callback<void(const LoginData&)>) override {}
    void ShowLoginError(Action) override {}

    // Open to the test, which fills in the relay record before the manager reads it.
    LoginData Record;

private:
    std::optional<std::string> _error;
};

// The game's connection as far as the relay asks it: the player and its session, which each sign-in replaces.
class SessionOnly final : public Object, public IConnectionManager {
public:
    void Init(IContainer&, Action ready) override { ready(); }
    void OnShutdown() override {}
    const Ptr<ServerData>& Data() const override { return _data; }
    PlayerId Uid() const override { return PlayerId(7); }
    // Reads the field at every call, so a test plays a new sign-in by assigning Session.
    std::string SessionId() const override { return Session; }
    SocialNetwork EntryType() const override { return {}; }
    std::string UserId() const override { return {}; }
    std::optional<DateTime> NeedReconnectTime() const override { return std::nullopt; }
    void SendRequest(Ptr<IRequest>) override {}
    void Ping(Callback<void(Ptr<PingResponse>)>) override {}
    void ReConnect(SocialNetwork, std::string, Callback<void(bool)>) override {}
    void ProcessEvent(const Ptr<EventResponse>&) override {}
    EventController& Events() override { return _events; }
    void ShowEntryPoints(SocialNetwork, Callback<void(std::vector<EntryPoint>)>) override {}
    void CheckEntryPoint(SocialNetwork, std::string, Callback<void(PlayerId)>) override {}
    void AppendEntryPoint(SocialNetwork, std::string, bool, Callback<void(PlayerId)>) override {}
    void RemoveEntryPoint(SocialNetwork, std::string, Callback<void(bool)>) override {}

    std::string Session = "first";

private:
    Ptr<ServerData> _data;
    EventController _events;
};

// Two network managers on one in-memory relay, driven frame by frame.
class CoopNetwork : public testing::Test, public Object {
protected:
    // First, so that it outlives the managers.
    NetworkConfigs configs;

    // The relay is installed before either manager exists, so it is in place by the time one asks
    // for a client. The traces are attached last, when both managers are initialised.
    CoopNetwork() {
        relay.Install();
        for (Ptr<NetworkManager>* manager : {&host, &guest}) {
            *manager = Make<NetworkManager>();
            (*manager)->Init(*container, {});
        }
        Watch(*host, hostTrace);
        Watch(*guest, guestTrace);
    }

    ~CoopNetwork() override {
        // The managers shut down in the body, while all members are alive. The traces are declared
        // last and so are destroyed first; an event raised after that would write to a string that
        // is gone.
        host->OnShutdown();
        guest->OnShutdown();
        MainThread::Release();
    }

    // Every entry ends with a space, and tests compare the text exactly, so an extra, missing or
    // reordered event makes them fail. The trace is held by reference and has to outlive the
    // listeners.
    void Watch(NetworkManager& manager, std::string& trace) {
        // The text is copied into the action because the parameter ends with this call, while the
        // trace is captured by reference to be shared by all entries.
        const auto note = [this, &trace](std::string text) {
            return Action(this, [&trace, text] { trace += text + " "; });
        };
        manager.JoinedEvent.Add(note("Joined"));
        // A null setup means that the game goes on without a partner, written as "Alone".
        manager.PlayerEvent.Add(this, [&trace](const SetupMessage* setup) { trace += setup ? "Player " : "Alone "; });
        manager.MatchedEvent.Add(note("Matched"));
        manager.ReadyEvent.Add(note("Ready"));
        manager.PlayEvent.Add(note("Play"));
        manager.LeaveEvent.Add(this, [&trace](bool local) { trace += local ? "Leave(local) " : "Leave(partner) "; });
        manager.DisconnectedEvent.Add(this, [&trace](DisconnectReason reason) {
            trace += std::string("Disconnected(") +
                     (reason == DisconnectReason::User      ? "User"
                      : reason == DisconnectReason::Timeout ? "Timeout"
                                                            : "Error") +
                     ") ";
        });
        manager.RemoteLeaveWarningEvent.Add(note("Warning"));
        manager.RemoteRestoreEvent.Add(note("Restore"));
    }

    // Both sides name the same room, "R", and differ in the role alone. The two powers differ so
    // that they can be told apart.
    StartParameters Coop(bool isMaster, bool allowReconnect = true) {
        return {
            .RoomName = "R", .IsMaster = isMaster, .MaxPower = 10, .CurrentPower = 8, .AllowReconnect = allowReconnect};
    }

    // Plays frames until the given time has passed; Run(0.1) is two frames of 0.05 s. What a
    // manager sends or waits for moves on here, so tests call it between the steps of a handshake.
    void Run(double seconds, float step = 0.05f) {
        // The small margin keeps a sum that rounding leaves just short of the target from adding
        // one more frame.
        for (double spent = 0; spent < seconds - 1e-6; spent += step) {
            // The clock moves before the frame, so code that reads it during the step already sees
            // the time that the frame reaches.
            clock.Advance(TimeSpan::FromMilliseconds(step * 1000));
            world.Step(step);
        }
    }

    // The host alone in its room, playing; the guest is still idle.
    void HostPlaysAlone() {
        host->StartGame(Coop(true));
        Run(0.1);
        // With nobody else in the room, ready and play complete on the spot, without a frame in
        // between.
        host->SetReady();
        host->Play();
        // A fatal assertion in a helper leaves the helper alone: the test goes on with the failure
        // recorded and the trace not cleared.
        ASSERT_TRUE(host->IsPlaying());
        hostTrace.clear();
    }

    // Both through the whole handshake, each side calling as a battle does.
    void BothPlay(bool allowReconnect = true) {
        // The host goes first so that the room exists when the guest asks for it. Otherwise the
        // guest would be refused and try again a second later, which is longer than the 0.2 s
        // given here.
        host->StartGame(Coop(true, allowReconnect));
        Run(0.2);
        guest->StartGame(Coop(false, allowReconnect));
        Run(0.2);
        host->SetReady();
        guest->SetReady();
        Run(0.2);
        // Play() throws until both sides are ready, so the frames before it, which carry the ready
        // messages across, are needed.
        host->Play();
        guest->Play();
        Run(0.2);
        ASSERT_TRUE(host->IsPlaying());
        ASSERT_TRUE(guest->IsPlaying());
        // The handshake is cut from the traces, so a test that starts here compares what happens
        // during play alone.
        hostTrace.clear();
        guestTrace.clear();
    }

    // A partner without a manager, in the host's room, that sends only what a test gives it.
    std::unique_ptr<FakeRelayClient> RawPartner() {
        // Service() follows each request so that it has taken effect before the next one. The
        // caller must keep the returned client for as long as the partner is to stay.
        auto partner = std::make_unique<FakeRelayClient>(relay, RelayClientSettings{});
        partner->ConnectToMaster();
        partner->Service();
        partner->JoinRoom("R");
        partner->Service();
        return partner;
    }
    // Goes through the relay, so the host sees the message in a later frame, unlike ToHost(),
    // which hands it over during the call.
    static void Raise(FakeRelayClient& from, const MessageBase& message) {
        from.RaiseEvent(message.Type().Id(), message.GetData(), message.Reliable);
    }

    // An event as the relay delivers it to the host.
    void ToHost(uint8_t code, std::vector<uint8_t> content) {
        // Calls the handler of the first client directly, so the effect can be checked without a
        // frame. The host has to have started first, or client 0 would be someone else's.
        ClientOf(0).EventReceived({code, 0, std::move(content)});
    }
    void ToHost(const MessageBase& message) { ToHost(message.Type().Id(), message.GetData()); }

    // Counts the clients that exist now, in the order they were made. A released client leaves the
    // list, and at() throws if the index is past its end.
    FakeRelayClient& ClientOf(size_t index) { return *relay.Clients().at(index); }

    // Declared before the managers, as are the world, the logs and the relay, so that these are
    // destroyed after them.
    ManualWallClock clock{DateTime(2030, 1, 1)};
    World world;
    LogWatch watch;
    LogCapture log;
    FakeRelay relay;
    Ptr<AppContainer> container = Make<AppContainer>();
    Ptr<NetworkManager> host, guest;
    std::string hostTrace, guestTrace;
};

TEST_F(CoopNetwork, TheCreatorMakesAPrivateRoomForTwoAndThePartnerOnlyJoins) {
    host->StartGame(Coop(true));
    EXPECT_TRUE(host->IsStarted());
    // Starting only sets the connection going: it takes frames until the manager is in a room.
    EXPECT_FALSE(host->IsConnected());
    Run(0.1);
    guest->StartGame(Coop(false));
    Run(0.1);

    // The exact list shows that the joining side never asks to create the room.
    EXPECT_EQ(relay.Requests, (std::vector<std::string>{"create R", "join R"}));
    const RelayRoomOptions& options = relay.CreateOptions.at(0);
    EXPECT_FALSE(options.IsVisible);
    EXPECT_TRUE(options.IsOpen);
    EXPECT_EQ(options.MaxPlayers, 2);
    EXPECT_EQ(options.PlayerTtl, 30000);
    EXPECT_EQ(options.EmptyRoomTtl, 30000);
    EXPECT_TRUE(options.CleanupCacheOnLeave);
    EXPECT_EQ(guestTrace, "Joined Player Matched ");
    EXPECT_TRUE(host->IsPrimaryPlayer());
    EXPECT_FALSE(guest->IsPrimaryPlayer());
    EXPECT_TRUE(host->IsRemotePlayerConnected());
    EXPECT_TRUE(guest->IsConnected());
    EXPECT_TRUE(log.Has("[NM] Client state changed: JoinedLobby"));
}

// Waits on the wall clock for the acknowledgement thread; two seconds are twenty of its rounds.
bool Eventually(const std::function<bool()>& done) {
    // Real time, because the thread does not follow the manual clock of the tests.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Asked once more after the loop, so that a condition met during the last sleep still counts.
    return done();
}

TEST_F(CoopNetwork, TheAcknowledgementThreadRestsInTheBackgroundAndEndsWithItsClient) {
    using namespace std::chrono_literals;
    host->StartGame(Coop(true));
    Run(0.1);
    FakeRelayClient& client = ClientOf(0);
    // The thread must be seen working first; otherwise a count that stands still later would prove
    // nothing.
    ASSERT_TRUE(Eventually([&] { return client.AcknowledgementCalls >= 2; }));
    host->OnPause(true);
    // Longer than one round of a tenth of a second, so a round already under way when the pause
    // began is over before the count is taken.
    std::this_thread::sleep_for(150ms);
    const int resting = client.AcknowledgementCalls;
    // More than three rounds: a thread that had not stopped would have raised the count by now.
    std::this_thread::sleep_for(350ms);
    EXPECT_EQ(client.AcknowledgementCalls, resting);
    host->OnPause(false);
    EXPECT_TRUE(Eventually([&] { return client.AcknowledgementCalls > resting; }));
    // Releasing the client joins its thread, which has said goodbye by then.
    host->Exit();
    EXPECT_EQ(log.Count("[NM] /TR/ client disconnected, exit thread"), 1);
    EXPECT_TRUE(relay.Clients().empty());
}

TEST_F(CoopNetwork, TheLoginDatasRelayRecordNamesTheRelay) {
    const auto login = Make<RecordLogin>();
    login->Record.gameServer.realtimeServer = {.use = true, .cloud = false, .address = "relay.test:5056"};
    // The manager finds the login through the application controller, so it has to be set before
    // the game starts.
    AppController::Set(Service::Of<ILoginManager>(Ptr<ILoginManager>(login)));
    host->StartGame(Coop(true));
    // The settings are taken during StartGame(), so the controller can be released before they are
    // checked, and it does not stay behind for other tests.
    AppController::ReleaseInstance();
    ASSERT_EQ(relay.Settings.size(), 1u);
    EXPECT_EQ(relay.Settings[0].MasterAddress, "relay.test:5056");
    EXPECT_TRUE(log.Has("[NM] Use cloud: False, master address: relay.test:5056"));
    // A cloud record without an application id is no cloud.
    EXPECT_TRUE(ClientOf(0).Regions.empty());
}

TEST_F(CoopNetwork, AnEndedConnectionLeavesNoTimerToEndItAgain) {
    watch.Allow("Disconnect DisconnectedCause");
    guest->StartGame(Coop(false));
    // Long enough for some refused joins but far from the end of the room timer, so the drop comes
    // while that timer is still running.
    Run(2.5);
    ASSERT_FALSE(guest->IsConnected());
    ClientOf(0).Drop(RelayDisconnectCause::Timeout);
    Run(0.1);
    EXPECT_EQ(guestTrace, "Alone Matched Disconnected(Timeout) ");
    // Also compared after the wait: the repeated joins have to stop with the connection, not just
    // the events.
    const size_t requests = relay.Requests.size();
    // Past the room timer's end.
    Run(30);
    EXPECT_EQ(guestTrace, "Alone Matched Disconnected(Timeout) ");
    EXPECT_EQ(relay.Requests.size(), requests);
}

TEST_F(CoopNetwork, AJoinerRetriesEverySecondUntilTheRoomTimerEndsTheGameAlone) {
    guest->StartGame(Coop(false));
    Run(10);
    const auto joins = std::ranges::count(relay.Requests, std::string("join R"));
    // About one join each second. The range leaves room for whether the first try and the one on
    // the last frame are counted.
    EXPECT_GE(joins, 9);
    EXPECT_LE(joins, 11);
    EXPECT_EQ(guestTrace, "");
    // Brings the total to 30.1 s, just past the 30 s for which the joiner waits.
    Run(20.1);
    EXPECT_EQ(guestTrace, "Alone Matched Disconnected(Timeout) ");
    EXPECT_TRUE(log.Has("[NM] Second player room not found. Stop game"));
    EXPECT_FALSE(guest->IsConnected());
    // Nothing is left running to end the game a second time.
    const size_t requests = relay.Requests.size();
    // Longer than a whole room wait, so a timer started again by mistake would also have run out.
    Run(35);
    EXPECT_EQ(guestTrace, "Alone Matched Disconnected(Timeout) ");
    EXPECT_EQ(relay.Requests.size(), requests);
}

// The relay admits a join by the hash of the game's current session: one that the game's own reconnection replaced
// while the joiner waited for the room would be refused at every try until the room timer.
TEST_F(CoopNetwork, AJoinAfterTheGameSignedInAgainComesFromAClientOfTheNewSession) {
    const auto connection = Make<SessionOnly>();
    container->Add<IConnectionManager>(connection);
    // Makes the connection reachable through the global holder, which is where the session is
    // looked up outside the manager's own container.
    AppContainerHolder::SetContainer(container);
    guest->StartGame(Coop(false));
    // Shorter than the second between tries, so there has been no second join and the first client
    // is still in use.
    Run(0.5);
    ASSERT_EQ(relay.Settings.size(), 1u);
    EXPECT_EQ(relay.Settings[0].SessionId, "first");
    connection->Session = "second";
    Run(1);
    // Settings records every client ever made, Clients() those that exist. Two against one shows
    // that the old client was replaced and released.
    ASSERT_EQ(relay.Settings.size(), 2u);
    EXPECT_EQ(relay.Settings[1].SessionId, "second");
    EXPECT_EQ(relay.Clients().size(), 1u);
    // The session stays, and so does the client: the next tries come from it until the room is there.
    host->StartGame(Coop(true));
    Run(1.5);
    EXPECT_EQ(relay.Settings.size(), 3u); // The host's.
    EXPECT_EQ(guestTrace, "Joined Player Matched ");
    // The holder is global and outlives the fixture, so without this the next test would find this
    // container.
    AppContainerHolder::SetContainer(nullptr);
}

TEST_F(CoopNetwork, ARefusedConnectGoesOnAloneWithoutADisconnect) {
    watch.Expect("Can't connect to server");
    // The refusal happens inside StartGame(), so the whole outcome is in the trace before a single
    // frame has run. As no connection ever existed, there is no Disconnected event.
    relay.AcceptsConnect = false;
    guest->StartGame(Coop(false));
    EXPECT_EQ(guestTrace, "Alone Matched ");
    guest->SetReady();
    // The game without a partner passes through the same two steps at once, so a battle can make
    // the same calls as in co-op.
    guest->Play();
    EXPECT_EQ(guestTrace, "Alone Matched Ready Play ");
    EXPECT_TRUE(relay.Clients().empty());
}

TEST_F(CoopNetwork, ARefusedCreateStillEndsOnTheRoomTimer) {
    watch.Expect("[NM] Can't create room");
    relay.AcceptsRequests = false;
    host->StartGame(Coop(true));
    // Half a second before the 30 s are over: a refused request by itself must not tell the game
    // anything.
    Run(29.5);
    EXPECT_EQ(hostTrace, "");
    relay.AcceptsRequests = true;
    // At 30.5 s the timer has ended the wait. There is no "Joined", since the room was never made.
    Run(1);
    EXPECT_EQ(hostTrace, "Alone Matched Disconnected(Timeout) ");
}

TEST_F(CoopNetwork, APartnerWhoLeavesBeforePlayEndsTheLinkWithAnError) {
    host->StartGame(Coop(true));
    Run(0.1);
    guest->StartGame(Coop(false));
    Run(0.1);
    // Before play a partner who goes is not waited for: the link ends at once, while during play
    // the same exit gives a warning and a wait. The guest's own Exit() adds nothing to its trace.
    guest->Exit();
    Run(0.1);
    EXPECT_EQ(hostTrace, "Joined Player Matched Disconnected(Error) ");
    EXPECT_EQ(guestTrace, "Joined Player Matched ");
    EXPECT_FALSE(host->IsConnected());
    // Alone from here: the handshake completes without the partner.
    host->SetReady();
    host->Play();
    EXPECT_EQ(hostTrace, "Joined Player Matched Disconnected(Error) Ready Play ");
}

TEST_F(CoopNetwork, MoveAloneAndForceDisconnectActOnlyInARoom) {
    host->StartGame(Coop(true));
    // The game has started but is not in a room yet, so both calls must do nothing.
    host->MoveAlone();
    host->ForceDisconnect();
    EXPECT_EQ(hostTrace, "");
    Run(0.1);
    host->ForceDisconnect();
    EXPECT_EQ(hostTrace, "Joined Alone Matched Disconnected(User) ");

    // The guest takes the creator's role here, which puts it in a room of its own without a
    // partner.
    guest->StartGame(Coop(true));
    Run(0.1);
    guest->MoveAlone();
    // Both calls let the game go on alone and differ in the reason: Timeout here, User for a
    // forced disconnect.
    EXPECT_EQ(guestTrace, "Joined Alone Matched Disconnected(Timeout) ");
}

TEST_F(CoopNetwork, ReadyAndPlayWithoutAPartnerInTheRoomGoOnAlone) {
    host->StartGame(Coop(true));
    Run(0.1);
    // Play before Ready is an error of the caller and must leave no mark on the state, as the next
    // line checks.
    EXPECT_THROW(host->Play(), StateError);
    EXPECT_FALSE(host->LocalPlayerPlay());
    host->SetReady();
    // Repeated calls are ignored: the trace below holds one Ready and one Play.
    host->SetReady();
    host->Play();
    host->Play();
    EXPECT_EQ(hostTrace, "Joined Ready Play ");
    EXPECT_TRUE(host->IsPlaying());
    EXPECT_TRUE(log.Has("[NM] Ready to play but room players count < 2, force second player ready"));
}

TEST_F(CoopNetwork, BothSidesSeeTheHandshakeInOrderWithThePartnersSetup) {
    std::vector<std::pair<float, float>> powers;
    // A second listener besides the trace, since the trace tells that a setup came but not what it
    // holds.
    host->PlayerEvent.Add(this, [&](const SetupMessage* setup) {
        ASSERT_TRUE(setup);
        powers.emplace_back(setup->MaxPower, setup->CurrentPower);
    });
    host->StartGame(Coop(true));
    Run(0.2);
    StartParameters joiner = Coop(false);
    // 31 and 17 differ from each other and from the 10 and 8 of the host, so neither swapped
    // fields nor the host's own setup could pass.
    joiner.MaxPower = 31;
    joiner.CurrentPower = 17;
    guest->StartGame(joiner);
    Run(0.2);
    EXPECT_EQ(hostTrace, "Joined Player Matched ");
    EXPECT_EQ(guestTrace, "Joined Player Matched ");
    EXPECT_EQ(powers, (std::vector<std::pair<float, float>>{{31, 17}}));

    // One side being ready is not enough: the host gets no Ready event, and Play() still throws,
    // until the guest is ready too.
    host->SetReady();
    Run(0.2);
    EXPECT_EQ(hostTrace, "Joined Player Matched ");
    EXPECT_THROW(host->Play(), StateError);
    guest->SetReady();
    Run(0.2);
    host->Play();
    Run(0.2);
    // The host has called Play(), but playing begins when the partner's play has arrived as well.
    EXPECT_FALSE(host->IsPlaying());
    guest->Play();
    Run(0.2);
    EXPECT_EQ(hostTrace, "Joined Player Matched Ready Play ");
    EXPECT_EQ(guestTrace, "Joined Player Matched Ready Play ");
    EXPECT_TRUE(host->IsRemotePlayerConnected());
}

TEST_F(CoopNetwork, APartnerWhoNeverGetsReadyIsLeftWhenTheHandshakeWaitRunsOut) {
    host->StartGame(Coop(true));
    Run(0.2);
    guest->StartGame(Coop(false));
    Run(0.2);
    host->SetReady();
    // Together with the 0.4 s before, 30.2 s have passed since StartGame(), and nothing has ended:
    // the wait is counted from SetReady().
    Run(29.8);
    EXPECT_EQ(hostTrace, "Joined Player Matched ");
    Run(0.4);
    // Ready is raised before the disconnect, so a battle that waits for it can go on alone. The
    // guest, still in the room, sees its partner leave and reports an error.
    EXPECT_EQ(hostTrace, "Joined Player Matched Ready Disconnected(Timeout) ");
    EXPECT_TRUE(log.Has("[NM] WaitTimer callback! Skip network initialization, got singlePlayer"));
    EXPECT_EQ(guestTrace, "Joined Player Matched Disconnected(Error) ");
}

TEST_F(CoopNetwork, APartnerOnAnotherVersionEndsTheLinkAndTheGameGoesOnAlone) {
    watch.Expect("[NM] Remote player version not match: got 99, required 0");
    host->StartGame(Coop(true));
    Run(0.1);
    const auto partner = RawPartner();
    // This side requires version 0, as the expected log line says, so any other number ends the
    // link.
    Raise(*partner, VersionCheckMessage(99));
    // In the same delivery as the version: the released client hands it to nobody.
    Raise(*partner, SetupMessage(1, 2));
    Run(0.1);
    // "Alone" and not "Player" shows that the setup sent right behind the version was not taken
    // for the partner's.
    EXPECT_EQ(hostTrace, "Joined Alone Matched Disconnected(Error) ");
    EXPECT_FALSE(host->IsConnected());
}

TEST_F(CoopNetwork, ASetupWithoutAVersionCheckEndsTheLink) {
    watch.Expect("[NM] Got Setup msg, but no version check msg, remote client too old");
    host->StartGame(Coop(true));
    Run(0.1);
    // The version check has to arrive before the setup. Here it is missing, so the setup is not
    // used and the game goes on alone.
    ToHost(SetupMessage(1, 2));
    EXPECT_EQ(hostTrace, "Joined Alone Matched Disconnected(Error) ");
}

TEST_F(CoopNetwork, ALateSetupDoesNotMatchTheGameAgain) {
    BothPlay();
    // The handshake is over, so this setup must not raise Player or Matched again or cost the
    // connection.
    ToHost(SetupMessage(1, 2));
    EXPECT_EQ(hostTrace, "");
    EXPECT_TRUE(host->IsConnected());
}

TEST_F(CoopNetwork, UnknownCodesAreIgnoredAndANonFiniteNumberIsDropped) {
    watch.Expect("holds a number that is not finite");
    BothPlay();
    std::vector<std::string> received;
    host->ReceivedEvent.Add(this, [&](const MessageBase& message) { received.emplace_back(message.Type().Name()); });
    // The codes are decimal, unlike the hex byte forms: 17 is 0x11 and not the 0x17 of a version
    // check, and 32 comes right after the 31 of a blocker state.
    for (const uint8_t code : {0, 5, 10, 17, 32, 200, 253})
        ToHost(code, {code, 1, 2, 3});
    // This message decodes but holds a NaN, so it is dropped before the listeners hear of it.
    // Unlike content that does not decode, it does not end the link.
    ToHost(SetupMessage(std::numeric_limits<float>::quiet_NaN(), 2));
    // A valid message at the end proves that the manager still listens, so the silence before it
    // came from dropping.
    ToHost(PlayMessage());
    EXPECT_EQ(received, std::vector<std::string>{"PlayMessage"});
    EXPECT_EQ(hostTrace, "");
    EXPECT_TRUE(host->IsConnected());
}

// A request for the battle's state read into the message of an answer that was dropped for a number that is not finite
// is heard all the same: the partner that asks is answered.
TEST_F(CoopNetwork, AStateRequestAfterAnAnswerDroppedForANumberThatIsNotFiniteIsHeard) {
    watch.Expect("holds a number that is not finite");
    BothPlay();
    int requests = 0;
    host->ReceivedEvent.Add(this, [&](const MessageBase& message) {
        requests += message.Type() == MessageType::FullSync && static_cast<const FullSyncMessage&>(message).IsRequest;
    });
    ToHost(FullSyncMessage(false, std::numeric_limits<float>::quiet_NaN(), 1, 2, 3, 4, {7}, {}));
    // The bytes of a request hold just its flag. If the NaN of the dropped answer stayed in the
    // reused message, the check for finite numbers would drop this request as well.
    ToHost(FullSyncMessage(true));
    ToHost(FullSyncMessage(true));
    EXPECT_EQ(requests, 2);
    EXPECT_TRUE(host->IsConnected());
}

TEST_F(CoopNetwork, ThePartnersCachedMessagesCannotGrowTheCacheWithoutBound) {
    BothPlay();
    // 904 more than the cache holds, numbered in order so that the ids tell which ones were
    // dropped.
    for (int32_t id = 1; id <= 5000; ++id)
        ToHost(RemoveBonusMessage(7, id));
    std::vector<int32_t> kept;
    host->ProcessMessagesFromCache({this, [&](const MessageBase& message) {
                                        kept.push_back(static_cast<const RemoveBonusMessage&>(message).Id);
                                        return false;
                                    }});
    ASSERT_EQ(kept.size(), 4096u);
    // 5000 - 4096 + 1 = 905, so ids 1 to 904 were pushed out and the newest are kept without a
    // gap.
    EXPECT_EQ(kept.front(), 5000 - 4096 + 1) << "the oldest made room";
    EXPECT_EQ(kept.back(), 5000);
    EXPECT_TRUE(host->IsConnected());
}

TEST_F(CoopNetwork, ContentThatDoesNotDecodeEndsOnlyTheCoopLink) {
    watch.Expect("PeerMessageError");
    watch.Allow("ids to keep");
    BothPlay();
    // A list of ids that claims the largest count an int32 holds, with nothing after it.
    ToHost(MessageType::DestroyAllRemoteExcept.Id(),
           {MessageType::DestroyAllRemoteExcept.Id(), 1, 4, 0xff, 0xff, 0xff, 0x7f});
    EXPECT_EQ(hostTrace, "Disconnected(Error) ");
    EXPECT_FALSE(host->IsConnected());
    // The battle itself goes on: only the link to the partner has ended.
    EXPECT_TRUE(host->IsPlaying());
    // Still the two clients of the start: unlike a lost connection, bad content leads to no
    // attempt to reconnect, although reconnecting is allowed here.
    EXPECT_EQ(relay.CreatedCount(), 2);
}

TEST_F(CoopNetwork, HitPointChangesOfOneObjectLeaveTogetherOnceTheFirstIsATenthOld) {
    BothPlay();
    std::vector<std::pair<uint64_t, float>> changes;
    std::vector<uint64_t> destroyed;
    guest->ReceivedEvent.Add(this, [&](const MessageBase& message) {
        if (message.Type() == MessageType::HitPointsChanged) {
            const auto& change = static_cast<const HitpointsChangedMessage&>(message);
            changes.emplace_back(change.ObjectId, change.Value);
        } else if (message.Type() == MessageType::DestroyObject) {
            destroyed.push_back(static_cast<const DestroyObjectMessage&>(message).ObjectId);
        }
    });
    // Frames of 1/32 s, which add up without rounding.
    const float frame = 1.0f / 32;
    // The wait of a tenth is 3.2 frames, so a change leaves with the fourth frame after it. This
    // first one, at frame 0, sets the time for everything added for object 5.
    host->Send(HitpointsChangedMessage(5, -30));
    host->Send(HitpointsChangedMessage(7, -4));
    Run(2 * frame, frame);
    // Added to the waiting -30 without starting the wait again, so -50 leaves at frame 4. The
    // change of object 6 starts its own wait here and leaves at frame 6.
    host->Send(HitpointsChangedMessage(5, -20));
    host->Send(HitpointsChangedMessage(6, -1));
    // Destruction is sent without the wait, and the change of -4 that was held for object 7 goes
    // with it: it appears in no later list.
    host->Send(DestroyObjectMessage(7));
    Run(frame, frame);
    // Three frames are 0.094 s, just under a tenth, so no change may have left yet.
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(destroyed, std::vector<uint64_t>{7});
    Run(frame, frame);
    EXPECT_EQ(changes, (std::vector<std::pair<uint64_t, float>>{{5, -50}}));
    Run(2 * frame, frame);
    EXPECT_EQ(changes, (std::vector<std::pair<uint64_t, float>>{{5, -50}, {6, -1}}));
    // Changes of hit points go out without a delivery guarantee; the last thing the host sent is
    // the change of object 6.
    EXPECT_FALSE(ClientOf(0).Sent.back().Reliable);
}

// A volley that hurts many bodies at once, each for the first time in a while: their changes wait without taking
// memory, as a hit does in the middle of a battle.
TEST_F(CoopNetwork, HitPointChangesOfManyObjectsWaitWithoutAskingTheHeap) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the sanitizer allocates for itself";
    // Starting the game allocates, so it stays outside the measured part.
    BothPlay();
    constexpr uint64_t Bodies = 200;
    const size_t allocations = AllocationsOf([&] {
        for (uint64_t id = 1; id <= Bodies; ++id)
            host->Send(HitpointsChangedMessage(id, -1));
    });
    EXPECT_EQ(allocations, 0u);
    // No frame has run, so all changes are still waiting, one for each object. This also shows
    // that the count of zero was not reached by dropping them.
    EXPECT_EQ(host->PendingHitpointChanges(), Bodies);
}

// The partner's bonuses, each with its list of effects, are kept in the cache as they arrive: past the first hundred,
// their lists come from the block pool, which goes to the heap only as its shelves grow.
TEST_F(CoopNetwork, ThePartnersBonusesAreReadAndKeptWithoutAskingTheHeapForEach) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the sanitizer allocates for itself";
    BothPlay();
    constexpr int Bonuses = 100;
    int heard = 0;
    size_t effects = 0;
    guest->ReceivedEvent.Add(this, [&](const MessageBase& message) {
        if (message.Type() != MessageType::AddBonusMessage)
            return;
        ++heard;
        effects += static_cast<const AddBonusMessage&>(message).EffectConfigs->size();
    });
    // Sends a hundred bonuses one at a time and returns how many of the guest's updates allocated.
    // The host's sending is left out of the measurement.
    const auto bonuses = [&](int first) {
        size_t allocating = 0;
        for (int id = first; id < first + Bonuses; ++id) {
            AddBonusMessage bonus;
            bonus.ObjectId = 7;
            bonus.Id = id;
            // The lists hold one, two or three effects by turns, so the pool has to serve several
            // sizes.
            bonus.EffectConfigs.emplace(static_cast<size_t>(1 + id % 3), EffectConfigLink(ConfigId<EffectConfig>(5)));
            host->Send(bonus);
            // Calls the guest's update directly instead of stepping the world, so that nothing but
            // receiving and caching is measured.
            allocating += AllocationsOf([&] { guest->OnUpdate(0.05f); }) > 0 ? 1 : 0;
        }
        return allocating;
    };
    // A warm-up whose result is ignored: the pool fills its shelves here, and the second hundred
    // is the one that counts.
    bonuses(1);
    const size_t allocating = bonuses(1 + Bonuses);
    EXPECT_EQ(heard, 2 * Bonuses);
    // 200 effects, one for each bonus, plus the sum of id % 3 over ids 1 to 200, which is 66 * 3 +
    // 1 + 2 = 201.
    EXPECT_EQ(effects, 401u);
    // At most 5 of the 100 updates may allocate, which leaves room for the pool's shelves to grow
    // now and then.
    EXPECT_LE(allocating, static_cast<size_t>(Bonuses / 20));
}

// A message is read into the one of its kind read before: what a kind's bytes leave out must not come from the last.
TEST_F(CoopNetwork, AMessageReadIntoTheLastOfItsKindKeepsNothingOfIt) {
    BothPlay();
    std::vector<std::pair<bool, bool>> syncs; // Whether each was a request, and whether it named enemies.
    std::vector<std::optional<size_t>> spawnData;
    guest->ReceivedEvent.Add(this, [&](const MessageBase& message) {
        if (message.Type() == MessageType::FullSync) {
            const auto& sync = static_cast<const FullSyncMessage&>(message);
            syncs.emplace_back(sync.IsRequest, sync.AliveEnemyIds.has_value());
        } else if (message.Type() == MessageType::Spawn) {
            const auto& spawn = static_cast<const SpawnMessage&>(message);
            spawnData.push_back(spawn.CustomData ? std::optional(spawn.CustomData->size()) : std::nullopt);
        }
    });
    host->Send(
        FullSyncMessage(false, 1, 2, 3, 4, 5, std::vector<uint64_t>{7}, std::vector<FullSyncMessage::EnemyHp>{}));
    // The request follows an answer that named enemy 7. Its own bytes have no lists, so any list
    // seen with it would be left from that answer.
    host->Send(FullSyncMessage(true));
    // An enemy of both sides, which waits here for this side's own.
    SpawnMessage spawn;
    spawn.UniqueEnemyId = 5;
    // The lengths go from 20 to none to 3: the second step shows data that stays, the third a
    // length that does not shrink.
    spawn.CustomData = std::vector<uint8_t>(20, 1);
    host->Send(spawn);
    spawn.CustomData.reset();
    host->Send(spawn);
    spawn.CustomData = std::vector<uint8_t>(3, 2);
    host->Send(spawn);
    Run(0.2);
    EXPECT_EQ(syncs, (std::vector<std::pair<bool, bool>>{{false, true}, {true, false}}));
    EXPECT_EQ(spawnData, (std::vector<std::optional<size_t>>{20, std::nullopt, 3}));
}

TEST_F(CoopNetwork, ACutLinkWarnsBothSidesAndTheRejoinRestoresThem) {
    watch.Allow("Disconnect DisconnectedCause Timeout");
    BothPlay();
    // The guest started second, so its client has index 1. It is told of its own loss, the host of
    // its partner's, and both get the same warning.
    ClientOf(1).Drop(RelayDisconnectCause::Timeout);
    Run(0.1);
    EXPECT_EQ(hostTrace, "Warning ");
    EXPECT_EQ(guestTrace, "Warning ");
    EXPECT_TRUE(log.Has("[NM] Remote player leave, start reconnect timer..."));
    // A little over a second, which is enough for the guest's next attempt to go through.
    Run(1.2);
    EXPECT_EQ(hostTrace, "Warning Restore ");
    // The own rejoin is told twice: on entering the room and on its own join event.
    EXPECT_EQ(guestTrace, "Warning Restore Restore ");
    EXPECT_TRUE(guest->IsRemotePlayerConnected());
    // A rejoin takes back the old place, with its role.
    EXPECT_TRUE(host->IsPrimaryPlayer());
    EXPECT_FALSE(guest->IsPrimaryPlayer());
    // The wait for the partner was cancelled by the return.
    Run(31);
    EXPECT_EQ(hostTrace, "Warning Restore ");
}

TEST_F(CoopNetwork, ThePrimaryRoleFollowsTheRelayWhileTheCreatorStaysFixed) {
    BothPlay();
    EXPECT_FALSE(guest->IsPrimaryPlayer());
    host->Exit();
    Run(0.1);
    // The relay hands the primary role to the player who remains, while IsMaster() keeps the role
    // given to StartGame().
    EXPECT_TRUE(guest->IsPrimaryPlayer());
    EXPECT_FALSE(guest->IsMaster());
    EXPECT_EQ(guestTrace, "Warning ");
}

TEST_F(CoopNetwork, APartnerWhoStaysAwayLeavesAfterTheWait) {
    BothPlay();
    guest->Exit();
    // Just short of 30 s after the exit. The partner may still return, so there is a warning and
    // no leave yet.
    Run(29.8);
    EXPECT_EQ(hostTrace, "Warning ");
    Run(0.4);
    EXPECT_EQ(hostTrace, "Warning Leave(partner) ");
    EXPECT_FALSE(host->IsRemotePlayerConnected());
}

TEST_F(CoopNetwork, ALostConnectionDuringPlayReconnectsWithinTheWindow) {
    watch.Allow("Can't connect to server");
    watch.Allow("Disconnect DisconnectedCause");
    HostPlaysAlone();
    // Set before the drop, so that even the first attempt to reconnect is refused.
    relay.AcceptsConnect = false;
    ClientOf(0).Drop(RelayDisconnectCause::Timeout);
    Run(0.1);
    EXPECT_EQ(hostTrace, "Warning ");
    // Refused attempts count as failed ones: each gives a warning and the next attempt follows.
    Run(3);
    EXPECT_GE(log.Count("[NM] Try reconnect to coop server..."), 2);
    relay.AcceptsConnect = true;
    Run(1.5);
    EXPECT_TRUE(host->IsConnected());
    // The creator joins as well when it returns, since its room still exists on the relay.
    EXPECT_EQ(relay.Requests.back(), "join R");
    // The last eight characters are compared because the number of warnings before them depends on
    // how many attempts failed.
    EXPECT_EQ(hostTrace.substr(hostTrace.size() - 8), "Restore ");
    EXPECT_EQ(hostTrace.find("Disconnected"), std::string::npos);
}

TEST_F(CoopNetwork, ALostConnectionEndsOnceTheWindowCloses) {
    watch.Allow("Can't connect to server");
    watch.Allow("Disconnect DisconnectedCause");
    HostPlaysAlone();
    relay.AcceptsConnect = false;
    ClientOf(0).Drop(RelayDisconnectCause::Timeout);
    // Still inside the window: however many attempts have failed, the game has not been told of an
    // end. Two seconds later it has.
    Run(24.5);
    EXPECT_EQ(hostTrace.find("Disconnected"), std::string::npos);
    Run(2);
    // The 19 characters are the length of the expected ending. A window that closes is reported as
    // User, not by the cause of the lost connection.
    EXPECT_EQ(hostTrace.substr(hostTrace.size() - 19), "Disconnected(User) ");
    // No further client may be made after the end, so the attempts must have stopped with the
    // window.
    const size_t made = relay.CreatedCount();
    Run(5);
    EXPECT_EQ(relay.CreatedCount(), made);
}

TEST_F(CoopNetwork, WithoutReconnectionALostConnectionEndsAtOnceByTheRelaysCause) {
    watch.Expect("[NM] Disconnect DisconnectedCause Timeout");
    // Reconnecting is switched off by the second argument, so the drop is not followed by a
    // warning or a new client.
    host->StartGame(Coop(true, false));
    Run(0.1);
    host->SetReady();
    host->Play();
    hostTrace.clear();
    ClientOf(0).Drop(RelayDisconnectCause::Timeout);
    Run(0.1);
    EXPECT_EQ(hostTrace, "Disconnected(Timeout) ");
    EXPECT_EQ(relay.CreatedCount(), 1);
}

TEST_F(CoopNetwork, TheOwnLeaveEventIsTheLocalPlayersLeave) {
    HostPlaysAlone();
    // The 1 marks the host itself as the one who left; the same event about the partner would be a
    // reason to wait.
    ClientOf(0).EventReceived({RelayEventCode::Leave, 1, {}});
    EXPECT_EQ(hostTrace, "Leave(local) ");
}

TEST_F(CoopNetwork, TheFourthReturnFromTheBackgroundEndsTheCoopLink) {
    HostPlaysAlone();
    // Three returns of a second each are within the limit and too short to end the link by their
    // length.
    for (int i = 0; i < 3; ++i) {
        host->OnPause(true);
        Run(1);
        host->OnPause(false);
    }
    EXPECT_EQ(hostTrace, "");
    host->OnPause(true);
    Run(1);
    host->OnPause(false);
    EXPECT_EQ(hostTrace, "Disconnected(Error) ");
    EXPECT_TRUE(log.Has("[NM] Pause limit reached (4/3), disconnect"));
}

TEST_F(CoopNetwork, ALongBackgroundEndsTheLinkWhateverTheLimit) {
    HostPlaysAlone();
    // A negative limit lifts the count, so five returns pass. The length of a single stay is
    // checked separately, as the next part shows.
    host->SetPauseLimit(-1);
    for (int i = 0; i < 5; ++i) {
        host->OnPause(true);
        host->OnPause(false);
    }
    EXPECT_EQ(hostTrace, "");
    host->OnPause(true);
    // Longer than the background timeout; the link is found to be over when the game returns.
    Run(25);
    host->OnPause(false);
    EXPECT_EQ(hostTrace, "Disconnected(Error) ");
    EXPECT_TRUE(log.Has("[NM] Background timeout reached, disconnect"));
}

// The window was minimised before the co-op game began, when the manager was not listening: this game knows of no
// background period, and the time since the application started is none.
TEST_F(CoopNetwork, AReturnFromABackgroundThatBeganBeforeTheGameIsNoLongBackground) {
    // 30 s is more than the 25 s that end a link in the test above, so measuring from the start of
    // the clock would end this one.
    Run(30);
    HostPlaysAlone();
    // A return without a pause before it: with no recorded beginning, there is no length to hold
    // against the limit.
    host->OnPause(false);
    EXPECT_EQ(hostTrace, "");
    EXPECT_TRUE(host->IsConnected());
    EXPECT_FALSE(log.Has("[NM] Background timeout reached, disconnect"));
}

TEST_F(CoopNetwork, AloneTheBackgroundNeverCounts) {
    // A single-player start uses no relay client, so neither the number of returns nor their 30 s
    // have a link to end.
    host->StartGame({.SinglePlayer = true});
    for (int i = 0; i < 5; ++i) {
        host->OnPause(true);
        Run(30);
        host->OnPause(false);
    }
    EXPECT_EQ(hostTrace, "Alone Matched ");
    EXPECT_TRUE(relay.Clients().empty());
}

TEST_F(CoopNetwork, AListenerThatExitsInsideACallbackLeavesNothingBehind) {
    host->StartGame(Coop(true));
    // Exits while the manager is still raising its own event. The trace was attached earlier in
    // the constructor, so "Joined" is written before this listener runs.
    host->JoinedEvent.Add(this, [this] { host->Exit(); });
    Run(0.1);
    EXPECT_EQ(hostTrace, "Joined ");
    EXPECT_FALSE(host->IsStarted());
    // The client is released although the exit began inside the handling of its events, and
    // nothing that would follow joining, such as Matched, is raised.
    EXPECT_TRUE(relay.Clients().empty());
    // More frames after the exit, to catch a timer or queued step that would still act on the
    // ended game.
    Run(1);
    EXPECT_EQ(hostTrace, "Joined ");
}

} // namespace
} // namespace corvane
