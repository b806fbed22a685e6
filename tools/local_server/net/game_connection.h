#pragma once

#include "local_server/core/peer.h"
#include "local_server/net/sockets.h"
#include "local_server/server_options.h"

#include <boost/asio/ssl/stream.hpp>

namespace corvane {

class GameServer;

// The socket under one peer: TLS, frames and compression. Whatever is wrong with what arrives throws out of `Serve`,
// which ends this connection and no other.
class GameConnection final : public Peer, public std::enable_shared_from_this<GameConnection> {
public:
    // With its prefix, as for the client. Memory is taken as the bytes arrive, never on the word of a length.
    static constexpr size_t MaxFrameSize = 4 << 20;
    // A client that leaves this much unread is dropped.
    static constexpr size_t MaxQueuedSize = 16 << 20;

    static asio::awaitable<void> Serve(Socket socket, asio::ssl::context& tls, GameServer& server,
                                       const WireSetup& wire);

    GameConnection(Socket socket, asio::ssl::context& tls, GameServer& server, const WireSetup& wire);

    ~GameConnection() override;

    void Send(std::string_view message) override;
    void Close() override;
    void Reset() override;
    void SetHeld(bool held) override;

private:
    asio::awaitable<void> ReadRequests();
    // Gives fewer bytes if the stream ends first.
    asio::awaitable<std::string> Read(size_t count);

    void StartWriting();
    asio::awaitable<void> WriteQueued();
    void Fail(std::string_view reason);

    asio::ssl::stream<Socket> _stream; // Without TLS only its socket is used.
    GameServer& _server;
    const bool _usesTls;
    const RequestLengthSize _prefixWidth;
    std::string _queued;
    bool _isWriting = false;
    bool _isHeld = false;
    bool _isClosing = false;
};

} // namespace corvane
