/*
 * Speaks the game protocol to a local server over a socket of the test's own, using the client's
 * serializers, framing and compression. WiredPlayer logs in through a raw player, lays TLS over
 * the same socket where the transport asks for it, and exchanges length-prefixed zlib payloads.
 * Replies must be received in the order they arrive, events among them, because a skipped one
 * would be taken for the next answer. The ServerWire fixture gives each test one data folder, a
 * fixed clock and a view of the log.
 */
#include "game/ground/connection/events/carrier_events.h"
#include "game/ground/connection/events/session_events.h"
#include "game/ground/connection/link/compression.h"
#include "game/ground/connection/requests/session_requests.h"
#include "local_server/core/turn.h"
#include "support/client/other_threads.h"
#include "tools/local_server/server_fixture.h"

#include <openssl/ssl.h>
#include <poll.h>

namespace corvane {
namespace {

// The client's serializers over a raw socket, with or without verified TLS.
class WiredPlayer {
public:
    WiredPlayer(LocalServer& server, WireSetup wire) : _player(server.Port(), "ann"), _wire(wire) {
        _player.Connect();
        if (!UsesTls(wire.Transport))
            return;
        SSL_CTX_load_verify_file(_context.get(), server.Authority().c_str());
        _tls.reset(SSL_new(_context.get()));
        // With peer verification on, a certificate from another authority or for another host
        // makes SSL_connect fail, so the expectation below covers both checks.
        SSL_set_verify(_tls.get(), SSL_VERIFY_PEER, nullptr);
        SSL_set1_host(_tls.get(), ServerOptions::Address);
        SSL_set_fd(_tls.get(), _player.Socket->Descriptor());
        EXPECT_EQ(SSL_connect(_tls.get()), 1);
    }

    Ptr<LoginResponse> SignIn() {
        TarsilLoginRequest login;
        login.sid = _player.LoginData.at("session").as_string().c_str();
        Send(login);
        const Ptr<LoginResponse> answer = Receive().As<LoginResponse>();
        // A fresh login is followed by the raid logs.
        EXPECT_TRUE(Receive().Is<PvpLogsSummoryEventResponse>());
        return answer;
    }

    void Send(IRequest& request) {
        // The id is part of the serialized request, so it is set first. The length prefix counts
        // the compressed payload and not its own bytes.
        request.requestId = ++_player.LastRequestId;
        const ByteData payload = *_zlib.Encode(_serializer->Serialize(request).Content());
        Write(AsText(Framing::GetDataLengthData(payload.Size(), _wire.LengthSize)));
        Write(AsText(payload.Content()));
    }

    // Null once the connection has ended.
    Ptr<ResponseBase> Receive() {
        // The value of LengthSize is itself the number of bytes in the prefix.
        const int size = Framing::GetDataLengthFromData(AsBytes(Read(static_cast<size_t>(_wire.LengthSize))));
        return size == 0 ? nullptr : _serializer->Deserialize(_zlib.Decode(AsBytes(Read(size)))->Content()).Message;
    }

    void Write(std::string_view bytes) {
        if (_tls)
            SSL_write(_tls.get(), bytes.data(), static_cast<int>(bytes.size()));
        else
            _player.Socket->Write(bytes);
    }

    // Under TLS the peer announces its end with a closing alert, and this tells whether that alert
    // came. A plain connection has no such sign and passes.
    bool EndedCleanly() const { return !_tls || (SSL_get_shutdown(_tls.get()) & SSL_RECEIVED_SHUTDOWN); }

private:
    std::string Read(size_t count) {
        if (!_tls)
            return _player.Socket->Read(count);
        std::string bytes(count, 0);
        size_t filled = 0;
        // One call gives at most one record's bytes, so it is repeated until the count is reached.
        // An end or an error stops it early, and the result is then shorter than asked.
        for (size_t got = 0; filled < count && SSL_read_ex(_tls.get(), &bytes[filled], count - filled, &got);)
            filled += got;
        return bytes.substr(0, filled);
    }

    RawPlayer _player;
    WireSetup _wire;
    const IRequestCompressor& _zlib = *IRequestCompressor::For(CompressionType::ZLib);
    // Built from _wire, which therefore has to be declared above it: members are initialized in
    // the order of their declaration.
    std::unique_ptr<IRequestSerializer> _serializer = MakeRequestSerializer(_wire.Serializer);
    std::unique_ptr<SSL_CTX, void (*)(SSL_CTX*)> _context{SSL_CTX_new(TLS_client_method()), SSL_CTX_free};
    std::unique_ptr<SSL, void (*)(SSL*)> _tls{nullptr, SSL_free};
};

struct ServerWire : testing::Test {
    // Servers started one after another in a test share the folder, so a later one finds the
    // accounts an earlier one left.
    ServerOptions With(WireSetup wire) {
        return {.Package = BuildFolder() / "content", .DataDir = Folder.Path(), .Wire = wire};
    }

    LogWatch Watch;
    LogCapture Lines;
    ManualWallClock Clock{TimeUtils::FromUnixTime(ServerFixture::Start)};
    TempDir Folder;
};

TEST_F(ServerWire, OneAccountIsTheSameOverEveryTransportAndSerializer) {
    const WireSetup setups[] = {
        {ServerTransport::Tcp, RequestLengthSize::Half, RequestSerializer::Json},
        {ServerTransport::SslTcp, RequestLengthSize::Half, RequestSerializer::GeneratedJson},
        {ServerTransport::ThreadedTcp, RequestLengthSize::Full, RequestSerializer::GeneratedBinary},
        {ServerTransport::ThreadedSslTcp, RequestLengthSize::Full, RequestSerializer::GeneratedBinaryWithTypeId},
    };
    // Collects each round's model as text; equal texts fall together, so a single element at the
    // end means that all four rounds saw the same account.
    std::set<std::string> models;
    for (const WireSetup& wire : setups) {
        SCOPED_TRACE(ToString(wire.Serializer));
        ServerOptions options = With(wire);
        options.ShapeNewAccount = [](ServerData& model) { model.player->Level = 30; };
        LocalServer server(options);
        WiredPlayer ann(server, wire);
        const Ptr<ServerData> model = ann.SignIn()->Response.value().Model;
        // Events of the earlier rounds move this number on, so it is levelled out before the
        // models are compared.
        model->lastEvent = 0;
        models.insert(model->ToString());

        SetCountryRequest request;
        ann.Send(request);
        // The change to the player is told before the answer to the request that caused it.
        EXPECT_EQ(ann.Receive().As<PlayerChangedEventResponse>()->Data.value().Level, 30);
        EXPECT_EQ(ann.Receive().As<SetCountryResponse>()->Status, StatusCode::Ok);

        server.Kick(model->uid.Id);
        EXPECT_TRUE(ann.Receive().Is<KickedEventEventResponse>());
        // After the kick's event nothing more may come: the null means that the connection has
        // ended, and the next check that it was closed in due form.
        EXPECT_FALSE(ann.Receive());
        EXPECT_TRUE(ann.EndedCleanly());
    }
    EXPECT_EQ(models.size(), 1u);
}

TEST_F(ServerWire, AnOversizedFrameOrABombEndsItsConnection) {
    const WireSetup wire{.LengthSize = RequestLengthSize::Full};
    LocalServer server(With(wire));
    // One byte over the limit once unpacked, yet small while compressed, so the frame's length
    // gives no sign of it and only the unpacking can refuse it.
    const ByteData bomb =
        *IRequestCompressor::For(CompressionType::ZLib)->Encode(Bytes(IRequestCompressor::MaxBodySize + 1));
    const std::string bombFrame =
        std::string(AsText(Framing::GetDataLengthData(bomb.Size(), wire.LengthSize))).append(AsText(bomb.Content()));
    Watch.Expect("larger than 64 MiB");
    // 4 MiB and 1 byte with the prefix, then with the payload alone.
    for (const std::string& bytes :
         {std::string("\xFD\xFF\x3F\0", 4), std::string("\1\0\x40\0", 4), std::string(4, '\xff'), bombFrame}) {
        WiredPlayer bad(server, wire);
        bad.Write(bytes);
        // Each bad connection must end without an answer, and the count below expects one log line
        // for each of the four.
        EXPECT_FALSE(bad.Receive());
    }
    EXPECT_EQ(Lines.Count("A connection ended"), 4);
    // A new player can still sign in, so the bad frames cost only their own connections.
    EXPECT_EQ(WiredPlayer(server, wire).SignIn()->Status, StatusCode::Ok);
}

TEST_F(ServerWire, ATurnThatFailsLeavesNoTraceAndAHeldAnswerWaits) {
    LocalServer server(With({}));
    RawPlayer ann(server.Port(), "ann");
    ann.SignIn();
    // Changes the avatar and pushes an event before the unknown account raises the Refusal, so
    // there is something of both kinds to be undone.
    const auto halfDone = [](Turn& turn) {
        turn.Me().Player().Avatar = 9;
        turn.Me().PushPlayer();
        turn.AccountOf(404);
    };
    EXPECT_THROW(server.Change(ann.Uid(), halfDone), Refusal);

    server.Plan("Ping", Fault::Hold);
    // Written straight to the socket, since waiting for the answer here would block on the very
    // answer that is being held.
    ann.Socket->Write(ann.Compose("Ping"));
    // Without this wait the poll below, which returns at once, could find silence merely because
    // the server hadn't got to the ping yet.
    WaitForOtherThreads();
    pollfd arrival{ann.Socket->Descriptor(), POLLIN};
    // Zero means that nothing at all is readable: neither the held answer nor the event pushed by
    // the failed turn.
    EXPECT_EQ(poll(&arrival, 1, 0), 0);
    server.ReleaseHeld();
    EXPECT_EQ(ann.Receive().at("status"), "ok");

    const RawPlayer::Json model = ann.Restart();
    EXPECT_EQ(model.at("lastEvent"), 3) << "the welcome mail, and the first set of the event mode that runs on the "
                                           "day (the survey's wait for its week) and the raid logs that followed the "
                                           "first login";
    // Still 0 rather than the 9 set in the failed turn, and read from a new login rather than from
    // the old session.
    EXPECT_EQ(model.at_pointer("/player/avatar"), 0);
}

} // namespace
} // namespace corvane
