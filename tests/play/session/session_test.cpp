/*
 * Takes the client through the life of a session: signing in, sending and confirming requests,
 * losing the connection, being refused, banned or replaced, and keeping the server's time. The
 * local server plays the other side, and faults planned before a request decide what becomes of
 * it. Progress is read mostly from the client's log, where counts of logins show whether it signed
 * in again. Where no answer, window or login may come, the test lets time pass before it checks,
 * since a check made at once would pass for the wrong reason.
 */
#include "base/files.h"
#include "base/text.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/logging/logging_system.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/app/time/tempo.h"
#include "game/ground/connection/connection_owner.h"
#include "game/ground/connection/events/session_events.h"
#include "game/ground/connection/requests/session_requests.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_login_manager.h"
#include "game/ground/connection/session/server_config.h"
#include "game/ground/connection/session/server_status.h"
#include "game/ground/connection/session/user_id_manager.h"
#include "game/ground/content/configs/configs_reader.h"
#include "game/ground/foundation/device/platform_tools.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/presentation/screens/system/server_error_window.h"
#include "local_server/core/turn.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"

namespace corvane {
namespace {

// Looks the service up anew on each call, so that the tests need not hold a reference across a
// restart.
template <class T>
Ref<T> ServiceOf() {
    return AppContainerHolder::Container()->Get<T>();
}

Ref<IConnectionManager> Link() {
    return ServiceOf<IConnectionManager>();
}

// The client is not started here, unlike in fixtures that boot in SetUp: many tests must first
// close a port, plan a fault or change the setup that the start will read.
class Session : public testing::Test {
protected:
    // Gives the request back so that a test can read the ids it was sent with. The answers counter
    // moves only when the reply callback runs, so a refused or given up request leaves it as it
    // was.
    Ptr<IRequest> SetAvatar(int avatar, bool skippable = false) {
        const auto request = Make<SetAvatarRequest>(
            AvatarId(avatar), SetAvatarRequest::Reply(Owner::None(), [this](const auto&) { ++answers; }));
        request->SkipOnReconnect = skippable;
        Link()->SendRequest(request);
        return request;
    }

    // The message of the question that opens.
    std::string WaitForQuestion(float patience = 30) {
        // The patience is in seconds and must exceed what the client spends on its retries before
        // it asks.
        client.WaitUntil([] { return ServerErrorWindow::Top() != nullptr; }, patience);
        return client.Get<Label>("Body/Message")->Text();
    }

    ClientDriver client;
    int answers = 0;
};

TEST(SigningIn, ADeviceKeepsItsAccountAndNoLogHoldsItsSecrets) {
    // The directory outlives both clients, so the second one finds the files that the first one
    // left, as after a new start on the same device.
    const TempDir device;
    std::optional<PlayerId> uid;
    for (const bool first : {true, false}) {
        ClientDriver client(device / "data");
        client.Boot();
        // The first run has nothing to compare with and checks the id against itself; the second
        // checks it against the id of the first.
        EXPECT_EQ(Link()->Uid(), uid.value_or(Link()->Uid()));
        uid = Link()->Uid();
        EXPECT_TRUE(uid->IsReal());
        EXPECT_EQ(ServiceOf<IUserIdManager>()->IsNewUser(), first);

        const std::string id = ServiceOf<IUserIdManager>()->Id();
        EXPECT_FALSE(client.Lines.Has(id));
        EXPECT_FALSE(client.Lines.Has(AppController::Login()->Data().session));
        const auto file = PlatformTools::Application().PersistentDataPath / ".userIdNg";
        // The file must not hold the id as plain text, since whoever has the id can sign in to the
        // account.
        EXPECT_NE(Files::ReadText(file), id);
        EXPECT_EQ(status(file).permissions(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
}

TEST(SigningIn, WorksOverEveryTransportAndSerializer) {
    using enum ServerTransport;
    using enum RequestSerializer;
    // Four pairs cover four transports and four serializers, without running all sixteen
    // combinations.
    for (const auto& [transport, serializer] : {std::pair(Tcp, GeneratedBinary),
                                                {SslTcp, GeneratedJson},
                                                {ThreadedTcp, GeneratedBinaryWithTypeId},
                                                {ThreadedSslTcp, Json}}) {
        SCOPED_TRACE(ToString(transport));
        ClientDriver client;
        client.ChecksMirror = false; // The transport is set on the loaded config, which a restart reads again.
        client.ServerSetup.Wire = {.Transport = transport, .Serializer = serializer};
        // OpenSSL takes its trusted authorities from this variable, so the server's own authority
        // must be named before the client connects.
        setenv("SSL_CERT_FILE", client.Server().Authority().c_str(), 1);
        client.Launch();
        // The config exists only once Launch has loaded it, and the connection is opened in later
        // frames, so the choice is made between the two. The server was told the same in its
        // setup, or the two sides would not understand each other.
        ServerConfig::Instance()->TransportType = transport;
        ServerConfig::Instance()->SerializerType = serializer;
        client.WaitUntil(&Runner::Initialized);

        client.Server().AnnounceVersion("9.9", false);
        client.WaitUntil([] { return AppController::ServerStatus()->Status().IsNewVersionAvailable(); });
        EXPECT_FALSE(client.Lines.Has(ServiceOf<IUserIdManager>()->Id()));
        EXPECT_FALSE(client.Lines.Has(AppController::Login()->Data().session));
        // The variable belongs to the whole process. Left set, it would make later tests trust the
        // server's certificate too.
        unsetenv("SSL_CERT_FILE");
    }
}

// Here the server's authority is not made known, so the certificate cannot be verified. Both
// settings that ask to overlook this are switched on and must make no difference.
TEST_F(Session, AnUntrustedCertificateIsRefusedWhateverTheConfigSays) {
    client.ServerSetup.Wire = {.Transport = ServerTransport::SslTcp};
    client.Launch();
    ServerConfig::Instance()->TransportType = ServerTransport::SslTcp;
    ServerConfig::Instance()->SkipSslErrors = -1;
    ServerConfig::Instance()->AcceptAllCertificates = true;
    WaitForQuestion();
    // Three attempts, and three more in the silent retry.
    EXPECT_TRUE(client.Lines.Has("certificate verify failed"));
    // Each round of three attempts logs this number once, so two lines mean two rounds.
    EXPECT_EQ(client.Lines.Count("Connect error at try #2"), 2);
}

TEST_F(Session, TheServerConfigLoadsByItsIdAndADownloadedCopyWins) {
    const SampleVariant newer({{"configs/ServerConfig.yaml", "TryMax: 77"}});
    client.Boot();
    EXPECT_EQ(ResourceSystem::Load<ServerConfig>(70234840)->ConfigPath(), "Assets/Editor/Configs/ServerConfig.asset");
    // If the packed config already had 77, the check after the restart would prove nothing.
    EXPECT_NE(ServerConfig::Instance()->TryMax, 77);

    // The copy goes to the place and name under which the reader looks for downloaded configs. The
    // running client keeps the config it has loaded, so a restart has to follow.
    Files::Write(Runner::CreateConfigsReader()->GetExternalConfigsPath() / "0/4/70234840.json",
                 Files::Read(newer.Package() / "Configs/0/4/70234840.json"));
    Runner::RestartApp("");
    client.WaitForRestart();
    EXPECT_EQ(ServerConfig::Instance()->TryMax, 77);
}

TEST_F(Session, RequestsConfirmWhatWasAnsweredAndCarryTheLastEvent) {
    client.Boot();
    EXPECT_TRUE(client.Lines.Has(R"("request":"Login","requestId":1,"confirmRequestId":[])"));
    EXPECT_TRUE(client.Lines.Has(R"("request":"Ping","requestId":2,"confirmRequestId":[1])"));

    uint64_t lastEvent = 0;
    // Listening for the base type catches events of every kind, so the id kept here is that of the
    // latest one.
    const Token listening = Link()->AddEventListener<EventResponse>(
        {Owner::None(), [&](const EventResponse& event) { lastEvent = event.Id; }});
    const Ptr<IRequest> third = SetAvatar(1);
    const Ptr<IRequest> fourth = SetAvatar(2);
    client.WaitUntil([&] { return answers == 2; });
    // The start's third to fifth requests ask for the team-up timetable, the challenges and the stores.
    EXPECT_EQ(third->confirmRequestId, std::vector<uint32_t>{5});
    // The start takes the ids 1 to 5, so these two requests go out as 6 and 7.
    EXPECT_EQ(fourth->requestId, 7u);
    // lastEvent already includes the event of the fourth request's own change, which came after
    // that request had left, hence one less.
    EXPECT_EQ(fourth->cm, lastEvent - 1);
}

TEST_F(Session, AnAnswerLostWithItsSocketArrivesOnceAfterASilentLogin) {
    client.Boot();
    int events = 0;
    const Token listening =
        Link()->AddEventListener<PlayerChangedEventResponse>({Owner::None(), [&](const auto&) { ++events; }});
    // One change without a fault sets both counters to 1, so the numbers after the lost answer can
    // be told apart from it.
    SetAvatar(1);
    client.WaitUntil([&] { return answers == 1; });

    // The server carries the change out, and only the answer is lost. Sending the request again
    // must therefore not make the change twice.
    client.Server().Plan("SetAvatarRequest", Fault::DropAnswer);
    const Ptr<IRequest> request = SetAvatar(2);
    const uint32_t id = request->requestId;
    client.Run(2);
    // The request is repeated under its old id, by which the server can tell that it has dealt
    // with it already.
    EXPECT_EQ(request->requestId, id);
    EXPECT_EQ(answers, 2);
    // One event for each of the two changes; a third would mean that the change was made or
    // delivered twice.
    EXPECT_EQ(events, 2);
    EXPECT_FALSE(ServerErrorWindow::Top());

    // A skippable request in its place is given up, and its id confirmed.
    client.Server().Plan("SetAvatarRequest", Fault::DropRequest);
    const Ptr<IRequest> skipped = SetAvatar(3, true);
    client.Run(1);
    SetAvatar(4);
    client.Run(1);
    // Avatars 1, 2 and 4 were answered, and the skipped 3 never is.
    EXPECT_EQ(answers, 3);
    // The login takes the id after the skipped one: were that 9, the login would go out as 10 and
    // confirm 9 together with the earlier request.
    EXPECT_TRUE(client.Lines.Has(Args(R"("request":"Login","requestId":{0},"confirmRequestId":[{1},{2}])",
                                      skipped->requestId + 1, id, skipped->requestId)));
}

TEST_F(Session, AWithheldAnswerIsSlowAfterFiveSecondsAndTimesOutAfterThirty) {
    client.Boot();
    bool slow = false;
    Link()->SlowResponseStartEvent.Add(Owner::None(), [&] { slow = true; });
    Link()->SlowResponseEndEvent.Add(Owner::None(), [&] { slow = false; });
    client.Server().Plan("SetAvatarRequest", Fault::Hold);
    SetAvatar(1);
    // WaitUntil gives the number of frames it ran, which the frame time turns into seconds.
    EXPECT_NEAR(client.WaitUntil([&] { return slow; }) * Driver::FrameTime, 5, 0.2);
    // About 5 s have passed, so this ends near 29.5 s, just short of the limit, and the next 1.5 s
    // go past it.
    client.Run(24.5f);
    EXPECT_FALSE(client.Lines.Has("Request timeout"));
    client.Run(1.5f);
    EXPECT_TRUE(client.Lines.Has("Request timeout"));
    // After the timeout the request is repeated by itself and answered, which also ends the slow
    // state.
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(slow);
}

TEST_F(Session, ALoginServiceThatIsDownIsTriedThreeTimesAndThenThePlayerIsAsked) {
    client.Server().SetLoginServiceDown(true);
    for (const char* line : {"Can't read configs URL data", "Configs URL empty", "Can't read login data"})
        client.ExpectLog(line);
    client.Launch();
    // Three attempts 3 s apart at the pack address, and three more at the login.
    const float waited = client.WaitUntil([] { return ServerErrorWindow::Top() != nullptr; }) * Driver::FrameTime;
    // Three attempts have two pauses of 3 s between them, so both rounds together take 2 * 2 * 3 =
    // 12 s.
    EXPECT_NEAR(waited, 12, 0.5);
    EXPECT_TRUE(client.Get<Label>("Body/Message")->Text().starts_with("The server cannot be reached"));
    EXPECT_EQ(client.Lines.Count("GET " + client.Server().Url() + "/players/api/v2/auth/"), 3);

    client.Server().SetLoginServiceDown(false);
    client.Run(0.5f);
    client.Tap("Choices/Ok");
    client.WaitUntil([&] { return client.Lines.Has("[Server] Player") && client.Lines.Has("Request to "); });
    client.WaitUntil(&Runner::Initialized);
}

TEST_F(Session, AClosedGamePortLeadsToACountdownThatReconnectsByItself) {
    client.Server().SetGamePortOpen(false);
    client.Launch();
    EXPECT_EQ(WaitForQuestion(), "The connection to the server was lost.");
    client.Run(0.4f);
    EXPECT_EQ(client.Get<Label>("Body/Timer")->Text(), "Trying again in 30 s");

    client.Server().SetGamePortOpen(true);
    // The countdown starts at 30 s, so 32 leaves a little for the login after it. Nothing is
    // tapped here, as the timer alone must bring the client back.
    client.WaitUntil(&Runner::Initialized, 32);
    EXPECT_FALSE(ServerErrorWindow::Top());
}

// A login whose server status cannot be read must not leave the start waiting with no window.
TEST_F(Session, AnUnknownServerStateAtTheStartAsksThePlayer) {
    client.Server().AnnounceMaintenance(0);
    client.Launch();
    EXPECT_TRUE(WaitForQuestion().starts_with("The server cannot be reached"));
    EXPECT_FALSE(Runner::Initialized());

    // With 1 in place of 0 the same start gets through, once the player has asked for another try.
    client.Server().AnnounceMaintenance(1);
    client.Tap("Choices/Ok");
    client.WaitUntil(&Runner::Initialized);
}

TEST_F(Session, ABanOrMaintenanceHoldsTheStartAtItsWindow) {
    client.Boot();
    client.Server().Ban(Link()->Uid().Id, 3, TimeSpan::FromMinutes(5));
    // The client was already running, so the ban has to take it back to an unfinished start before
    // its window is looked for.
    client.WaitUntil([] { return !Runner::Initialized(); });
    client.WaitUntil([&] { return client.Lines.Has("[BanWindow] Player"); });
    const int logins = client.Lines.Count(R"("request":"Login")");
    // A start that went on behind the window would send its login within these seconds.
    client.Run(2);
    EXPECT_FALSE(Runner::Initialized());
    EXPECT_EQ(client.Lines.Count(R"("request":"Login")"), logins);

    // A ban that ended five minutes ago no longer holds the player, so in the next start only the
    // maintenance can.
    client.Server().Ban(Link()->Uid().Id, 3, TimeSpan::FromMinutes(-1));
    client.Server().AnnounceMaintenance(3, TimeSpan(), TimeSpan::FromMinutes(30));
    Runner::RestartApp("");
    client.WaitUntil([&] { return client.Lines.Has("[TechWorksWindow]"); });
    client.Run(2);
    EXPECT_FALSE(Runner::Initialized());
    // The count is still the one from before the restart: the maintenance stops the start ahead of
    // the login to the game server.
    EXPECT_EQ(client.Lines.Count(R"("request":"Login")"), logins);
}

// Before the first model the return's ping goes straight to the connection; once the model is there it is scheduled
// as any other request is.
TEST_F(Session, AReturnFromTheBackgroundPingsWithOrWithoutAModel) {
    // While the login's answer is held back there is no model, which is the state that the first
    // return needs.
    client.Server().Plan("Login", Fault::Hold);
    client.Launch();
    // The server has taken the login, whose answer it holds back.
    client.WaitUntil([&] { return client.Lines.Has("[Server] Player 1 signed in"); });
    client.StayInBackground(TimeSpan::FromSeconds(1));
    client.WaitUntil(&Runner::Initialized);
    constexpr std::string_view scheduledPing = "Schedule request (PingRequest){ request=Ping, SkipOnReconnect=True }";
    // The login has id 1, so a ping with id 2 is the very next request that went out.
    EXPECT_TRUE(client.Lines.Has(R"("request":"Ping","requestId":2,)")) << "the return's ping, right after the login";
    EXPECT_FALSE(client.Lines.Has(scheduledPing));

    const int scheduled = client.Lines.Count(scheduledPing);
    client.StayInBackground(TimeSpan::FromSeconds(1));
    client.Run(1);
    EXPECT_GT(client.Lines.Count(scheduledPing), scheduled);
}

TEST_F(Session, ARefusalNeverCallsBackAndAsksForARestart) {
    client.Boot();
    client.Server().Plan("SetAvatarRequest", Fault::Refuse);
    SetAvatar(1);
    const std::string question = WaitForQuestion();
    EXPECT_TRUE(question.ends_with("must restart."));
    // The player id helps support; the user id alone would open the account.
    EXPECT_TRUE(question.starts_with(Args("Pilot {0},", Link()->Uid().Id))) << question;
    EXPECT_FALSE(Text::Contains(question, ServiceOf<IUserIdManager>()->Id())) << question;
    EXPECT_EQ(AppController::Window()->HotKeysUsedLast(), static_cast<IHotkeyHandler*>(ServerErrorWindow::Top().Get()));
    // The game stands still while the question is open. The check at the end makes sure that the
    // pause does not outlive the restart.
    EXPECT_TRUE(Tempo::Pause());
    ServerErrorWindow::Top()->Answer(true);
    client.WaitForRestart();
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(Tempo::Pause());
}

// A text that names the login id gets a mask in its place: the id alone would open the account.
TEST_F(Session, TheRestartQuestionMasksTheLoginIdWhereItsTextNamesIt) {
    const std::filesystem::path strings = "strings/English/server.json";
    // Puts the placeholder into a copy of the real text, so that the masking is tried even though
    // the text in use does not name the id.
    const SampleVariant texts({{strings.string(), Text::Replace(Files::ReadText(SourceRoot() / "assets" / strings),
                                                                "must restart.", "must restart ({userId}).")}});
    // The client and the server get the same package, and it must be set before the start that
    // loads it.
    client.Options.Package = client.ServerSetup.Package = texts.Package();
    client.Boot();
    client.Server().Plan("SetAvatarRequest", Fault::Refuse);
    SetAvatar(1);
    const std::string question = WaitForQuestion();
    EXPECT_TRUE(question.ends_with("must restart (***).")) << question;
    EXPECT_FALSE(Text::Contains(question, ServiceOf<IUserIdManager>()->Id())) << question;
}

TEST_F(Session, AKickRestartsAndAReplacedSessionNeverConnectsAgain) {
    client.Boot();
    client.Server().Kick(Link()->Uid().Id);
    client.WaitForRestart();

    // A request still waiting for its answer would normally make the client reconnect, so one is
    // left open when the replacement comes.
    client.Server().Plan("SetAvatarRequest", Fault::Hold);
    SetAvatar(1);
    client.Step(3);
    // The event is handed to the connection directly, without the server, so the replacement can
    // be tested without a second client.
    Link()->ProcessEvent(Make<ReplaceConnectionEventResponse>());
    EXPECT_TRUE(WaitForQuestion().ends_with("another device."));
    const int logins = client.Lines.Count("/players/api/v2/auth/");
    // The return from the background and the new request are both occasions to connect again, and
    // neither may lead to a login.
    client.StayInBackground(TimeSpan::FromSeconds(1));
    SetAvatar(2);
    client.Run(2);
    EXPECT_EQ(client.Lines.Count("/players/api/v2/auth/"), logins);
}

// The other device signs in to the game server just as the client does, with the same user id.
TEST_F(Session, ASecondDeviceWithTheSameUserIdTakesTheAccountOverForGood) {
    client.Boot();
    const PlayerId uid = Link()->Uid();
    // One request held on its way and one waiting behind it, which must not bring the first device back.
    client.Server().Plan("SetAvatarRequest", Fault::Hold);
    SetAvatar(1);
    SetAvatar(2);
    // A few frames let the first request reach the server, where it is held, while the second
    // stays behind it.
    client.Step(3);
    std::optional<LoginData> granted;
    // Asks the login service for another session of the same user id. Its result goes only to this
    // callback, and the second connection below is opened with it.
    AppController::Login()->Login(SocialNetwork::Unknown, ServiceOf<IUserIdManager>()->Id(), false,
                                  {Owner::None(), [&](const LoginData& data) { granted = data; }});
    client.WaitUntil([&] { return granted.has_value(); });
    ASSERT_TRUE(granted->isValid);
    const auto other = Make<ConnectionOwner>();
    other->Address = granted->gameServer.Address();
    other->Session = granted->session;
    other->Open({.Transport = ServerConfig::Instance()->TransportType,
                 .Compression = ServerConfig::Instance()->UseCompression});
    other->Link->Connect();
    other->Ping();

    EXPECT_TRUE(WaitForQuestion().ends_with("another device."));
    const int logins = client.Lines.Count("/players/api/v2/auth/");
    SetAvatar(3);
    client.StayInBackground(TimeSpan::FromSeconds(1));
    // Longer than the 30 s countdown of an ordinary lost connection, so a reconnect by timer would
    // have happened by now.
    client.Run(35);
    EXPECT_EQ(client.Lines.Count("/players/api/v2/auth/"), logins);
    EXPECT_EQ(answers, 1) << "only the held request was answered, before the takeover";
    EXPECT_EQ(Link()->Uid(), uid);
    // The one answer is that to its ping, which shows that the newer connection stays in use.
    EXPECT_EQ(other->Answers, 1);
    EXPECT_TRUE(other->Errors.empty());
    EXPECT_EQ(other->EventIds.size(), 1u) << "the other device was thrown out, with only the raid logs of its login";
}

TEST_F(Session, TheServersClockCountsAndAMovedDeviceClockCostsARestart) {
    client.Server().AdvanceClock(TimeSpan::FromHours(1));
    client.Boot();
    // The server runs an hour ahead of the device, and the client must follow the server.
    EXPECT_NEAR((AppController::Time()->SystemTimeUTC() - DateTime::UtcNow()).TotalSeconds(), 3600, 1.1);

    // The same stay without a moved clock comes first, to show that a minute away is no reason to
    // restart by itself.
    client.StayInBackground(TimeSpan::FromSeconds(61));
    client.Run(1);
    EXPECT_FALSE(client.Lines.Has("Restarting"));

    // The server shares this clock, so it is set back by as much as the device is moved on.
    client.Server().AdvanceClock(TimeSpan::FromHours(-1));
    // The device sees 1 h and 61 s go by, the server only 61 s. The hour between them is what
    // gives the moved clock away.
    client.StayInBackground(TimeSpan::FromSeconds(61) + TimeSpan::FromHours(1));
    client.WaitForRestart();
}

// A device whose clock is set on while the first ping of the time is on its way: the move is no round trip, and the
// server's time is the one that its answer tells, not half the move later.
TEST_F(Session, ADeviceClockMovedWhileTheTimePingIsOnItsWayLeavesTheServersTimeAsItsAnswerTellsIt) {
    client.Server().Plan("Ping", Fault::Hold);
    client.Launch();
    // The clock may move only after the ping has reached the server; moved earlier, it would not
    // fall within the round trip.
    client.WaitUntil([&] { return client.Server().FaultTally().Struck["Ping"] > 0; });
    ASSERT_FALSE(client.Lines.Has("[TimeManager] OFFSET"));
    // The server shares this clock, so it is set back by as much as the device is moved on.
    client.Clock.Advance(TimeSpan::FromHours(2));
    client.Server().AdvanceClock(TimeSpan::FromHours(-2));
    client.Server().ReleaseHeld();
    client.WaitUntil([&] { return client.Lines.Has("[TimeManager] OFFSET"); });
    // The server stayed at its time while the device went on by 7200 s, so the server's time lies
    // that far behind. Half of the move taken for travel time would give -3600.
    EXPECT_NEAR((AppController::Time()->SystemTimeUTC() - DateTime::UtcNow()).TotalSeconds(), -7200, 2)
        << "an hour off, half the move, before the mend";
}

TEST_F(Session, EarlyLogRecordsLeaveTogetherAndTheServerCanAskForAMetric) {
    client.Launch();
    // These come before the login, when nothing can be sent yet, so they have to be kept until it
    // is done.
    LoggingSystem::Log("first");
    // The condition holds, so this must leave no record.
    LoggingSystem::Assert(true, "never");
    LoggingSystem::Rate(5);
    client.WaitUntil([&] { return client.Lines.Has(R"(logs ClientRate: {"rate":5,"level":0})"); });
    EXPECT_TRUE(client.Lines.Has(R"(logs Log: {"logType":"Log","message":"first"})"));
    // The log record and the rate share one request, so a single line is expected for both.
    EXPECT_EQ(client.Lines.Count("Schedule request (ClientLoggingRequest)"), 1);
    EXPECT_FALSE(client.Lines.Has("never"));

    client.Server().Change(Link()->Uid().Id, [](Turn& turn) {
        // Between them the two metrics must cause one call of each kind checked below.
        for (const uint32_t id : {7u, ConfigUtils::IdOf("metrics/FirstVictory")}) {
            MetricsEventResponse event;
            event.Data = {ResourceId(id)};
            turn.Me().Push(event);
        }
    });
    client.WaitUntil([&] { return client.ServiceCalls("addMetric(1001, 1, 0, 0)") == 1; });
    EXPECT_EQ(client.ServiceCalls("LogEvent(fb_mobile_level_achieved"), 1);
}

} // namespace
} // namespace corvane
