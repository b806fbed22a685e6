/*
 * Carries messages between one client's socket and the GameServer, each as a length prefix and a
 * compressed payload. Serve owns the reading side, which decodes frames and passes them on until
 * the stream ends or something throws. Send only appends to a queue, which a single writer
 * coroutine drains and which a hold can pause. Close lets that queue drain before ending the
 * stream, while Reset drops it. The shared flags have no lock, so calls must not run at the same
 * time.
 */
#include "local_server/net/game_connection.h"

#include "base/log.h"
#include "game/ground/connection/link/compression.h"
#include "local_server/core/game_server.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/write.hpp>

namespace corvane {
namespace {

ByteData Decompress(ByteSpan payload) {
    // The first byte names the compression, and Decode gets the payload with that byte still in
    // front.
    const IRequestCompressor* compressor =
        payload.empty() ? nullptr : IRequestCompressor::For(CompressionType(payload[0]));
    std::optional<ByteData> body = compressor ? compressor->Decode(payload) : std::nullopt;
    if (!body)
        throw FormatError("A payload is empty or wrongly compressed");
    return std::move(*body);
}

} // namespace

asio::awaitable<void> GameConnection::Serve(Socket socket, asio::ssl::context& tls, GameServer& server,
                                            const WireSetup& wire) {
    const auto connection = std::make_shared<GameConnection>(std::move(socket), tls, server, wire);
    try {
        co_await connection->ReadRequests();
    } catch (const std::exception& failure) {
        connection->Fail(failure.what());
    }
    connection->Close();
}

GameConnection::GameConnection(Socket socket, asio::ssl::context& tls, GameServer& server, const WireSetup& wire)
    : _stream(std::move(socket), tls),
      _server(server),
      _usesTls(UsesTls(wire.Transport)),
      _prefixWidth(wire.LengthSize) {
    // No shared_ptr owns the object yet, so a Send from inside this call would fail in
    // shared_from_this.
    _server.OnConnected(*this);
}

GameConnection::~GameConnection() {
    _server.OnLeft(*this);
}

// A closing connection reads on and ignores it all: to close a socket with unread bytes would reset it, and could cost
// the client the last message.
asio::awaitable<void> GameConnection::ReadRequests() {
    if (_usesTls)
        co_await _stream.async_handshake(asio::ssl::stream_base::server, asio::use_awaitable);
    const auto width = static_cast<size_t>(_prefixWidth);
    for (;;) {
        const std::string prefix = co_await Read(width);
        // Nothing at all means that the stream ended between two frames, which is the normal end.
        if (prefix.empty())
            co_return;
        const auto size = static_cast<uint32_t>(Framing::GetDataLengthFromData(AsBytes(prefix)));
        // Subtracting the width avoids an overflow in the sum: with a width of 4, the largest
        // payload is 4194300 bytes.
        if (size > MaxFrameSize - width)
            throw RangeError(Args("A frame of {0} bytes is too large", size));
        const std::string payload = co_await Read(size);
        if (prefix.size() < width || payload.size() < size)
            throw FormatError("A frame is cut short");
        if (!_isClosing)
            _server.OnMessage(*this, Decompress(AsBytes(payload)).Content());
    }
}

asio::awaitable<std::string> GameConnection::Read(size_t count) {
    std::string bytes;
    boost::system::error_code ended;
    // A read error ends up in `ended` instead of being thrown, so callers judge by how many bytes
    // they got.
    auto token = asio::redirect_error(asio::use_awaitable, ended);
    if (_usesTls)
        co_await asio::async_read(_stream, asio::dynamic_buffer(bytes, count), token);
    else
        co_await asio::async_read(_stream.next_layer(), asio::dynamic_buffer(bytes, count), token);
    co_return bytes;
}

void GameConnection::Send(std::string_view message) {
    if (_isClosing)
        return;
    try {
        // Encoding comes before the queue is touched, so a failure leaves no prefix without its
        // payload.
        const ByteData payload = IRequestCompressor::For(CompressionType::ZLib)->Encode(AsBytes(message)).value();
        _queued += AsText(Framing::GetDataLengthData(payload.Size(), _prefixWidth));
        _queued += AsText(payload.Content());
    } catch (const std::exception& failure) {
        return Fail(failure.what());
    }
    // Counts what waits, including messages piled up during a hold, but not the batch being
    // written.
    if (_queued.size() > MaxQueuedSize)
        return Fail("The client does not read");
    StartWriting();
}

void GameConnection::Close() {
    Uid = 0;
    // Only the first call lifts the hold. That starts a writer even for an empty queue, since the
    // writer is what ends the stream; one already running sees the flag when it finishes.
    if (!std::exchange(_isClosing, true))
        SetHeld(false);
}

void GameConnection::Reset() {
    Uid = 0;
    _isClosing = true;
    _queued.clear();
    boost::system::error_code ignored;
    // A zero linger makes the close below discard unsent data and reset the connection, so it has
    // to be set first.
    _stream.next_layer().set_option(Socket::linger(true, 0), ignored);
    _stream.next_layer().close(ignored);
}

void GameConnection::SetHeld(bool held) {
    _isHeld = held;
    StartWriting();
}

void GameConnection::Fail(std::string_view reason) {
    // Reset closes the socket, which may cut a frame short and bring the reader here again; that
    // second failure is not logged.
    if (_stream.next_layer().is_open())
        Log::Warning("[Server] A connection ended: {0}", reason);
    Reset();
}

void GameConnection::StartWriting() {
    // The hold is tested first: setting `_isWriting` while held would keep any writer from
    // starting on release.
    if (_isHeld || std::exchange(_isWriting, true))
        return;
    // The handler's `self` keeps the connection alive while WriteQueued runs on a plain `this`.
    asio::co_spawn(_stream.get_executor(), WriteQueued(), [self = shared_from_this()](std::exception_ptr failure) {
        if (failure)
            self->Reset();
    });
}

asio::awaitable<void> GameConnection::WriteQueued() {
    while (!_queued.empty() && !_isHeld) {
        // Send may append during the write, so the batch is moved out and its buffer stays put.
        const std::string frames = std::exchange(_queued, {});
        if (_usesTls)
            co_await asio::async_write(_stream, asio::buffer(frames), asio::use_awaitable);
        else
            co_await asio::async_write(_stream.next_layer(), asio::buffer(frames), asio::use_awaitable);
    }
    // Nothing suspends between the loop's last test and this, so no message slips in unseen. When
    // closing, `_isWriting` stays set and no second writer can start.
    if (!_isClosing)
        _isWriting = false;
    else if (_usesTls)
        co_await _stream.async_shutdown(asio::use_awaitable);
    else
        _stream.next_layer().shutdown(Socket::shutdown_send);
}

} // namespace corvane
