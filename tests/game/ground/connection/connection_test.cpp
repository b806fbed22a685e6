/*
 * Drives a Connection against a scripted server on the loopback address and checks what it sends,
 * reports and repeats. Time passes only as the test steps the driver, so time-outs of many seconds
 * need no real waiting. A typical test signs in, queues a ping, lets the server answer, fail or
 * fall silent, and then reads the next bytes or the owner's lists. The later tests go below the
 * connection and use an executer directly. They need the order init, settle, clear the events,
 * release.
 */
#include "game/ground/connection/connection_owner.h"
#include "game/ground/connection/scripted_server.h"
#include "game/ground/connection/wire_fixture.h"
#include "game/ground/foundation/dispatcher/main_thread.h"
#include "support/client/client_driver.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

const std::string LoginAnswer = R"({"request":"Login","status":"ok"})";
const std::string PingAnswer = R"({"request":"Ping","status":"ok","response":{"ts":1}})";

std::string Event(int id) {
    return Args(R"({{"event":"KickedEvent","id":{0}}})", id);
}

// Wraps a body the way the server frames it, with a two-byte length in front.
constexpr auto Frame = &ScriptedServer::Frame;

// Matches the start of a request: the last event seen, the action, the request's own id and the
// ids whose answers it confirms. The closing brace is left out, so a login may go on with its
// session.
auto Envelope(int cm, std::string_view action, int id, std::string_view confirmed) {
    return HasSubstr(
        Args(R"({{"cm":{0},"request":"{1}","requestId":{2},"confirmRequestId":{3})", cm, action, id, confirmed));
}

struct ConnectionTest : testing::Test {
    // Time, Server and Owner are built before this body runs, so the port is known here.
    // Compression is off so that the bytes on the wire can be compared as text.
    ConnectionTest() {
        MainThread::Release();
        Owner->Address = {"127.0.0.1", Server.Port()};
        Owner->Open({.Compression = CompressionType::None});
    }

    ~ConnectionTest() override {
        // The owner and its link go first, while the server and the driver still exist; as
        // members, those are destroyed after this body.
        Owner = nullptr;
        MainThread::Release();
    }

    // Eight steps give the connection and the loopback socket time to pass on what is under way.
    // Checks made without it may look too early.
    void Settle() { Time.Step(8); }

    // Returns only what has come in since the last read, so an empty string means that nothing new
    // was sent.
    std::string Sent() {
        Settle();
        return Server.Read();
    }

    void Send(const std::string& body) {
        Server.Write(Frame(body));
        Settle();
    }

    // The login takes id 1 and its bytes are read away here. The first ping after it therefore has
    // id 2 and confirms [1].
    void SignIn() {
        Owner->Link->Connect();
        Sent();
        Send(LoginAnswer);
    }

    ClientDriver Time; // Never launched.
    ScriptedServer Server;
    Ptr<ConnectionOwner> Owner = Make<ConnectionOwner>();
};

TEST_F(ConnectionTest, NumbersAndConfirmsItsRequestsOneAtATime) {
    // Queueing is enough to open the connection. Both pings then wait behind the login, which goes
    // out first.
    Owner->Ping();
    Owner->Ping();
    EXPECT_THAT(Sent(), AllOf(Envelope(0, "Login", 1, "[]"), Not(HasSubstr("Ping"))));
    Send(LoginAnswer);
    EXPECT_EQ(Sent(), Frame(R"({"cm":0,"request":"Ping","requestId":2,"confirmRequestId":[1]})"));
    // The event comes while ping 2 is awaited. It is no answer, so the second ping stays back, and
    // its id 51 travels in the next request.
    Send(Event(51));
    EXPECT_EQ(Sent(), "");
    Send(PingAnswer);
    EXPECT_THAT(Sent(), Envelope(51, "Ping", 3, "[2]"));

    // The last event counts, not the highest: after 51, the id 10 is the one reported.
    Send(Event(10));
    Send(PingAnswer);
    Owner->Ping();
    EXPECT_THAT(Sent(), Envelope(10, "Ping", 4, "[3]"));
    EXPECT_EQ(Owner->Answers, 2);

    // Cleanup forgets the numbering, the confirmations and the last event, so the next login is
    // number 1 again.
    Owner->Link->Cleanup();
    Owner->Link->Connect();
    EXPECT_THAT(Sent(), Envelope(0, "Login", 1, "[]"));
}

// Repeating under the old id lets the server see that ping 2 is the same request and not a second
// one.
TEST_F(ConnectionTest, RepeatsAnImportantRequestUnderItsOldIdBehindANewLogin) {
    SignIn();
    Owner->Ping();
    Sent();
    Server.Reset();
    Settle();
    EXPECT_THAT(Owner->Errors, ElementsAre(HasSubstr("Request executor error")));

    Owner->Link->Retry();
    // Only the answered login 1 is confirmed. Ping 2 is still wanted, so its id must not be in the
    // list.
    EXPECT_THAT(Sent(), Envelope(0, "Login", 3, "[1]"));

    // A login that is lost keeps its id too, but not its session.
    Server.Reset();
    Settle();
    // The session is asked for again at each attempt, so the repeated login 3 carries the renewed
    // one.
    Owner->Session = "renewed";
    Owner->Link->Retry();
    EXPECT_THAT(Sent(), AllOf(Envelope(0, "Login", 3, "[1]"), HasSubstr("renewed")));
    Send(LoginAnswer);
    EXPECT_THAT(Sent(), Envelope(0, "Ping", 2, "[3]"));
    Send(PingAnswer);
    EXPECT_EQ(Owner->Answers, 1);
}

// Ping 2 was on its way and ping 3 had not been sent, so only 2 used up a number. The new login is
// therefore 3, and it confirms 2 as well because nobody waits for that answer any more.
TEST_F(ConnectionTest, AbandonsSkippableRequestsAndConfirmsTheOneInFlight) {
    SignIn();
    Owner->Ping(true);
    Owner->Ping(true);
    Sent();
    Server.Reset();
    Settle();
    EXPECT_FALSE(Owner->Link->HasImportantRequests());

    Owner->Link->Retry();
    EXPECT_THAT(Sent(), Envelope(0, "Login", 3, "[1,2]"));
    Send(LoginAnswer);
    EXPECT_EQ(Sent(), "");
    EXPECT_EQ(Owner->Answers, 0);
}

TEST_F(ConnectionTest, AListenerThatFailsIsLoggedAndCostsTheConnectionNothing) {
    // The driver is told of these log lines before they can appear.
    Time.ExpectLog("Post response error: broken");
    Time.ExpectLog("Post exception error: broken too");
    SignIn();
    // The owner's own listeners were added in Open, so they have run when these throw. That is why
    // the answer is still counted and the error still noted.
    Owner->Link->ResponseEvent.Add(Owner, [](auto&&...) { throw Error("broken"); });
    Owner->Link->ErrorEvent.Add(Owner, [](auto&&) { throw Error("broken too"); });
    Owner->Ping();
    Owner->Ping();
    Sent();
    Send(PingAnswer);
    // The second ping goes out as usual, which shows that the failing listener did not stall the
    // queue.
    EXPECT_THAT(Sent(), Envelope(0, "Ping", 3, "[2]"));
    EXPECT_EQ(Owner->Answers, 1);
    EXPECT_TRUE(Time.Lines.Has("[Connection("));

    Server.Reset();
    Settle();
    EXPECT_THAT(Owner->Errors, ElementsAre(HasSubstr("Request executor error")));
}

TEST_F(ConnectionTest, AWithheldAnswerIsSlowAfterFiveSecondsAndFailsAfterThirty) {
    for (const ServerTransport transport : {ServerTransport::Tcp, ServerTransport::ThreadedTcp}) {
        SCOPED_TRACE(ToString(transport));
        Owner->Errors.clear();
        Owner->SlowSignals = 0;
        Owner->Open({.Transport = transport, .Compression = CompressionType::None});
        SignIn();
        Owner->Ping();
        // The steps add up to 4.8, 5.2, 29.8 and 30.2 seconds, one just before and one just after
        // each limit. The slow signal must come once and not again before the failure.
        Time.Run(4.8f);
        EXPECT_EQ(Owner->SlowSignals, 0);
        Time.Run(0.4f);
        EXPECT_EQ(Owner->SlowSignals, 1);
        Time.Run(24.6f);
        EXPECT_THAT(Owner->Errors, IsEmpty());
        Time.Run(0.4f);
        EXPECT_THAT(Owner->Errors, ElementsAre(HasSubstr("Request timeout")));
        EXPECT_EQ(Owner->SlowSignals, 1);
    }
}

// It counts from the first request since the last frame, and tells once for each start.
TEST_F(ConnectionTest, TheSlowAnswerTimerRunsFromTheFirstRequestAndTellsOnce) {
    const auto timer = Make<SlowResponseTimer>();
    int signals = 0;
    timer->SlowResponseEvent.Add(Owner, [&] { ++signals; });
    timer->Start(5);
    Time.Run(3);
    // A second start at 3 seconds changes nothing: the signal is due at 5 seconds, between the
    // checks at 4.9 and 5.1.
    timer->Start(5);
    Time.Run(1.9f);
    EXPECT_EQ(signals, 0);
    Time.Run(0.2f);
    EXPECT_EQ(signals, 1);
    Time.Run(10);
    EXPECT_EQ(signals, 1);

    timer->Start(5);
    Time.Run(4.9f);
    // Stop throws away the 4.9 seconds already counted. The timer then needs a full five seconds
    // again, so the second signal falls after 9.8 seconds, not at once.
    timer->Stop();
    timer->Start(5);
    Time.Run(4.9f);
    EXPECT_EQ(signals, 1);
    Time.Run(0.2f);
    EXPECT_EQ(signals, 2);
}

TEST_F(ConnectionTest, TakesFramesInAnyPiecesAndALastEventBeforeTheStreamEnds) {
    SignIn();
    // One byte for each step, so the two length bytes also arrive apart and have to be kept until
    // the frame is whole.
    for (const char byte : Frame(Event(1))) {
        Server.Write({&byte, 1});
        Time.Step();
    }
    // Two whole events and the first nine bytes of a third go out just before the end. The whole
    // ones are delivered; the torn one is dropped without an error, as no answer was awaited.
    Server.Write(Frame(Event(2)) + Frame(Event(3)) + Frame(Event(4)).substr(0, 9));
    Server.EndStream();
    Settle();
    EXPECT_THAT(Owner->EventIds, ElementsAre(1, 2, 3));
    EXPECT_THAT(Owner->Errors, IsEmpty());
}

// Whichever transport carries it, a stream that the server ends brings nothing more: a request after an end between
// requests goes out on a new stream at once, and an end while an answer is awaited fails the request at once, so that
// it can be sent again, rather than after its thirty seconds.
TEST_F(ConnectionTest, AStreamThatTheServerEndsIsLeftAtOnceOnEveryPlainTransport) {
    for (const ServerTransport transport : {ServerTransport::Tcp, ServerTransport::ThreadedTcp}) {
        SCOPED_TRACE(ToString(transport));
        Owner->Errors.clear();
        Owner->Open({.Transport = transport, .Compression = CompressionType::None});
        SignIn();
        // Accept gives the number of streams taken so far, so a rise of one below proves that the
        // ping opened exactly one new stream.
        const int streams = Server.Accept();
        Server.EndStream();
        Settle();
        EXPECT_THAT(Owner->Errors, IsEmpty()) << "an end between requests is no failure";
        EXPECT_FALSE(Owner->Link->Connected());

        Owner->Ping();
        EXPECT_THAT(Sent(), HasSubstr(R"("request":"Login")"));
        EXPECT_EQ(Server.Accept(), streams + 1);
        Send(LoginAnswer);
        EXPECT_THAT(Sent(), HasSubstr(R"("request":"Ping")"));

        // Here a ping is waiting for its answer, so the same end of the stream is now an error.
        Server.EndStream();
        Settle();
        EXPECT_THAT(Owner->Errors, ElementsAre(HasSubstr("The server closed the stream before the answer")));
        EXPECT_EQ(Owner->Answers, 0);
    }
}

TEST_F(ConnectionTest, TheThreadedTransportsPutPiecesTogetherAndRefuseAnOversizedFrame) {
    {
        Owner->Open({.Transport = ServerTransport::ThreadedTcp,
                     .Compression = CompressionType::None,
                     .ConnectionData = {.TcpRequestLengthSize = RequestLengthSize::Full}});
        Owner->Link->Connect();
        Sent();
        const std::string login = Frame(LoginAnswer), event = Frame(Event(1));
        // Frame writes a two-byte length, so two zero bytes are put in to widen it to the four
        // that this setup expects. The s suffix keeps them; without it the text would end at the
        // first zero.
        const std::string full = std::string(login.substr(0, 2)) + "\0\0"s + login.substr(2) + event.substr(0, 2) +
                                 "\0\0"s + event.substr(2);
        for (const char byte : full) {
            Server.Write({&byte, 1});
            Time.Step();
        }
        Settle();
        EXPECT_THAT(Owner->EventIds, ElementsAre(1));
        EXPECT_THAT(Owner->Errors, IsEmpty());

        // The bytes are 0x3FFFFD, low byte first, or 4194301. Together with its four length bytes
        // such a frame is 4194305 bytes, one more than 4 MiB. It is refused on the length alone,
        // before any body arrives.
        Server.Write("\xFD\xFF\x3F\0"s);
        Settle();
        EXPECT_THAT(Owner->Errors, ElementsAre(HasSubstr("announces 4194301 bytes")));
        EXPECT_FALSE(Owner->Link->Connected());
    }
}

// Each kind of damage must close the connection and be reported once, with a reason of its own,
// and not set off further errors.
TEST_F(ConnectionTest, BadInputEndsTheSocketWithOneReason) {
    Time.AllowLog("Can't");
    Time.AllowLog("Nothing");
    // In the raw rows the length comes first and the compression byte after it. "\1\0\2" is a body
    // of one byte that names type 2, LZMA; "\3\0\1ab" names zlib but has only two of the four
    // bytes for the unpacked size. The row with two answers fails on the second, as only the login
    // was asked. Four FF bytes read as -1, since the length is signed.
    const struct {
        std::string Bytes;
        std::string Reason;
        RequestLengthSize Width = RequestLengthSize::Half;
    } cases[] = {
        {"\0\0"s, "Data is empty"},
        {"\1\0\2"s, "Can't find decompressor for request with type LZMA"},
        {"\1\0\x09"s, "Can't find decompressor for request with type 9"},
        {"\3\0\1ab"s, "damaged"},
        {"\7\0\1\2\0\0\0no"s, "damaged"},
        {Frame("no JSON"), "(RequestException)"},
        {Frame(R"({"event":"Nothing","id":1})"), "Can't parse server response"},
        {Frame(LoginAnswer) + Frame(PingAnswer), "Response for unknown request"},
        {"\xFF\xFF\xFF\xFF"s, "announces -1 bytes", RequestLengthSize::Full},
        {"\xFD\xFF\x3F\0"s, "announces 4194301 bytes", RequestLengthSize::Full},
    };
    for (const auto& bad : cases) {
        Owner->Errors.clear();
        Owner->Open({.ConnectionData = {.TcpRequestLengthSize = bad.Width}});
        Owner->Link->Connect();
        Sent();
        Server.Write(bad.Bytes);
        Settle();
        EXPECT_THAT(Owner->Errors, ElementsAre(HasSubstr(bad.Reason)));
        EXPECT_FALSE(Owner->Link->Connected());
    }
}

TEST_F(ConnectionTest, WhatKeepsItFromConnecting) {
    std::vector<bool> outcomes;
    // Notes each outcome that the callback reports, so a connect that is not answered leaves the
    // list unchanged.
    const auto connect = [&] { Owner->Link->Connect({}, {Owner, [&](bool success) { outcomes.push_back(success); }}); };

    Owner->AllowsAtOnce = false;
    connect();
    // A refusal reaches both sides: the callback hears false and the owner gets an error.
    Owner->Checks.at(0)(false, Owner->Address, "refused");
    EXPECT_THAT(outcomes, ElementsAre(false));
    EXPECT_THAT(Owner->Errors, ElementsAre("DisallowedException"));

    Time.ExpectLog("Can't connected then paused.");
    // While it is paused, neither a connect nor a queued request gets as far as the session check,
    // and the callback is not called.
    Owner->Link->Paused = true;
    connect();
    Owner->Ping();
    Settle();
    EXPECT_EQ(Owner->Checks.size(), 1u);
    EXPECT_EQ(outcomes.size(), 1u);

    Owner->Errors.clear();
    // The check has to pass here, because the transport is chosen only after it.
    Owner->AllowsAtOnce = true;
    Owner->Open({.Transport = ServerTransport::Http});
    Owner->Link->Connect();
    EXPECT_THAT(Owner->Errors, ElementsAre(AllOf(HasSubstr("(NetworkException){ Message=Request executor error"),
                                                 HasSubstr("Can't select request executer for transport type Http"))));

    Owner->Errors.clear();
    // A compression that cannot be loaded already fails while the connection is built, by an
    // exception instead of an error event.
    EXPECT_EQ(FailureOf([&] { Owner->Open({.Compression = CompressionType::LZMA}); }),
              "Can't load request compressor with type LZMA");
    // None of the four cases may have reached the server.
    EXPECT_EQ(Server.Accept(), 0);
}

TEST_F(ConnectionTest, AnEventThatCannotBeReadMayBeSkipped) {
    Time.ExpectLog("Unknown event skipped");
    Time.AllowLog("[JRS]");
    Owner->Open({.Compression = CompressionType::None, .SkipUnknownEvents = true});
    SignIn();
    Send(R"({"event":"Nothing","id":1})");
    Owner->Ping();
    // The skipped event had id 1, yet the ping reports 0 as the last event: what could not be read
    // is not confirmed.
    EXPECT_THAT(Sent(), Envelope(0, "Ping", 2, "[1]"));
    EXPECT_THAT(Owner->Errors, IsEmpty());
}

TEST_F(ConnectionTest, ARequestThatNoFrameHoldsIsNotSent) {
    // The session travels in the login, so its size alone breaks the limit: 65536 is one more than
    // two bytes can state, and 4 << 20 is 4 MiB.
    for (const auto& [width, size, reason] : {std::tuple(RequestLengthSize::Half, 1 << 16, "max size (65535)"),
                                              std::tuple(RequestLengthSize::Full, 4 << 20, "too large to send")}) {
        Owner->Errors.clear();
        Owner->Session = std::string(size, 'x');
        Owner->Open({.Compression = CompressionType::None, .ConnectionData = {.TcpRequestLengthSize = width}});
        Owner->Link->Connect();
        EXPECT_EQ(Sent().size(), 0);
        EXPECT_THAT(Owner->Errors, ElementsAre(HasSubstr(reason)));
    }
}

// The first check is still open when the link is dropped and connected again. Its late answer must
// not open a stream with the old session; only the second one may.
TEST_F(ConnectionTest, ASessionCountsOnlyForTheConnectThatAskedForIt) {
    Owner->AllowsAtOnce = false;
    Owner->Link->Connect();
    Owner->Link->Disconnect();
    Owner->Link->Connect();
    Owner->Checks.at(0)(true, Owner->Address, "stale");
    Owner->Checks.at(1)(true, Owner->Address, "fresh");
    EXPECT_THAT(Sent(), HasSubstr("fresh"));
    EXPECT_EQ(Server.Accept(), 1);
}

TEST_F(ConnectionTest, DisposingItInsideAnEventSilencesWhatWasOnItsWay) {
    SignIn();
    // The link is taken out of the owner before it is disposed, so nothing can reach it through
    // the owner meanwhile. The owner's listener was added earlier and has noted event 1 by then.
    Owner->Link->ResponseEvent.Add(Owner, [&](auto&&...) { std::exchange(Owner->Link, nullptr)->Dispose(); });
    // The empty frame at the end would be reported as an error if it were still read, so an empty
    // error list shows that reading stopped.
    Server.Write(Frame(Event(1)) + Frame(Event(2)) + "\0\0"s);
    Settle();
    EXPECT_THAT(Owner->EventIds, ElementsAre(1));
    EXPECT_THAT(Owner->Errors, IsEmpty());
}

// The handshake has a time-out of its own on either TLS transport, and each attempt is counted where it is made.
TEST_F(ConnectionTest, APeerThatNeverShakesHandsCostsThreeAttempts) {
    for (const ServerTransport transport : {ServerTransport::SslTcp, ServerTransport::ThreadedSslTcp}) {
        SCOPED_TRACE(ToString(transport));
        Owner->Errors.clear();
        const int before = Server.Accept();
        // Asking to skip every certificate error changes nothing.
        Owner->Open({.Transport = transport, .ConnectionData = {.SkipSslErrors = -1}});
        Owner->Link->Connect();
        // All three attempts together take between 14.5 and 15.5 seconds, and only the last one is
        // reported as a failure.
        Time.Run(14.5f);
        EXPECT_THAT(Owner->Errors, IsEmpty());
        Time.Run(1);
        EXPECT_THAT(Owner->Errors, ElementsAre(HasSubstr("Connection timeout")));
        EXPECT_EQ(Server.Accept() - before, 3);
    }
}

// A listener whose queue is full drops further handshakes, so a connect to it never ends on its own.
TEST_F(ConnectionTest, AConnectThatHangsCostsThreeAttempts) {
    const int full = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(full, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(listen(full, 0), 0);
    // Port 0 let the system choose one, and this call reads back which.
    getsockname(full, reinterpret_cast<sockaddr*>(&address), &length);
    // This client is left waiting and not accepted; it fills the queue so that later connects
    // hang. It stays open until the loops are done.
    const int waiting = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(connect(waiting, reinterpret_cast<sockaddr*>(&address), length), 0);

    for (const ServerTransport transport : {ServerTransport::Tcp, ServerTransport::ThreadedTcp}) {
        SCOPED_TRACE(ToString(transport));
        Owner->Errors.clear();
        // The socket address holds the port in network byte order, while the owner's address takes
        // it in host order.
        Owner->Address.Port = ntohs(address.sin_port);
        Owner->Open({.Transport = transport});
        Owner->Link->Connect();
        Time.Run(14.5f);
        EXPECT_THAT(Owner->Errors, IsEmpty());
        Time.Run(1);
        EXPECT_THAT(Owner->Errors, ElementsAre(HasSubstr("Connection time")));
    }
    close(waiting);
    close(full);
}

// Neither a connect nor a handshake that hangs keeps a release waiting, and nothing is heard from either afterwards.
TEST_F(ConnectionTest, AReleaseEndsAConnectOrAHandshakeThatHangs) {
    const int full = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(full, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(listen(full, 0), 0);
    getsockname(full, reinterpret_cast<sockaddr*>(&address), &length);
    const int waiting = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(connect(waiting, reinterpret_cast<sockaddr*>(&address), length), 0);

    // The first row hangs in the connect, against the full listener. The other two reach the
    // scripted server, which does not answer the handshake.
    for (const auto& [transport, port] : {std::pair(ServerTransport::ThreadedTcp, ntohs(address.sin_port)),
                                          {ServerTransport::ThreadedSslTcp, Server.Port()},
                                          {ServerTransport::SslTcp, Server.Port()}}) {
        SCOPED_TRACE(ToString(transport));
        const Ptr<RequestExecuter> executer = RequestExecuter::Create(transport);
        int events = 0;
        executer->ReadyEvent.Add(Owner, [&] { ++events; });
        executer->ErrorEvent.Add(Owner, [&](const std::string&) { ++events; });
        executer->Init({"127.0.0.1", port}, {});
        // Gives the executer time to get into the call that hangs; a release before that would
        // prove nothing.
        Settle();
        const auto start = std::chrono::steady_clock::now();
        // Listeners are removed before the release, the order used wherever an executer is dropped
        // here.
        executer->ClearEvents();
        executer->Release();
        // Measured in real time, unlike the rest, because a release that waits for a blocked
        // thread would hold up the test itself.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        // Twenty seconds is longer than the three attempts take, so a failure that still came
        // through would be counted by now.
        Time.Run(20);
        EXPECT_EQ(events, 0);
    }
    close(waiting);
    close(full);
}

// The name extension is for host names; a literal address is checked against the certificate's addresses instead.
TEST_F(ConnectionTest, AHandshakeWithALiteralAddressNamesNoHost) {
    for (const ServerTransport transport : {ServerTransport::SslTcp, ServerTransport::ThreadedSslTcp}) {
        SCOPED_TRACE(ToString(transport));
        Owner->Open({.Transport = transport});
        Owner->Link->Connect();
        // The first message of a handshake is not encrypted, so a host name in it could be found
        // as plain text.
        const std::string hello = Sent();
        // A TLS record starts with a header of five bytes, so there must be more than that before
        // the content is judged.
        ASSERT_GT(hello.size(), 5u);
        EXPECT_EQ(hello[0], '\x16'); // A handshake record.
        EXPECT_EQ(hello.find("127.0.0.1"), std::string::npos);
        // The handshake is not going to finish, so the link is dropped before the next transport
        // is tried.
        Owner->Link->Disconnect();
    }
}

// A connection that is dropped hears nothing more from its executer, whatever was on its way.
TEST_F(ConnectionTest, AReleasedExecuterRaisesNothing) {
    for (const ServerTransport transport : {ServerTransport::Tcp, ServerTransport::ThreadedTcp}) {
        SCOPED_TRACE(ToString(transport));
        const int before = Server.Accept();
        const Ptr<RequestExecuter> executer = RequestExecuter::Create(transport);
        int events = 0;
        executer->ReadyEvent.Add(Owner, [&] { ++events; });
        executer->ErrorEvent.Add(Owner, [&](const std::string&) { ++events; });
        executer->ReceivedEvent.Add(Owner, [&](const Payload&) { ++events; });
        executer->SlowResponseEvent.Add(Owner, [&] { ++events; });
        executer->Init(Owner->Address, {});
        Settle();
        // Only the ready event has come so far. This is the count that must not change after the
        // release.
        ASSERT_EQ(events, 1);
        executer->Execute(AsBytes("ping"));
        // The request is open and its answer is written, but no step is run before the release, so
        // the answer is still on its way when the executer goes.
        Server.Write(Frame(PingAnswer));
        executer->ClearEvents();
        executer->Release();
        // Six seconds are enough for the slow signal, due after five, to show up if its timer had
        // been left running.
        Time.Run(6);
        EXPECT_EQ(events, 1);
        // The single stream shows that the executer did not connect again after its release.
        EXPECT_EQ(Server.Accept() - before, 1);
    }
}

} // namespace
} // namespace corvane
