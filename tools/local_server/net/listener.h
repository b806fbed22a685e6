#pragma once

#include "local_server/net/sockets.h"

#include <functional>

namespace corvane {

// Accepts connections on a port of the loopback address, and runs a coroutine for each. What that throws ends its own
// connection and no other.
class Listener {
public:
    using Serve = std::function<asio::awaitable<void>(Socket)>;

    Listener(asio::io_context& io, Serve serve) : _acceptor(io), _serve(std::move(serve)) {}

    // 0 picks a free port. Throws if the port is taken.
    void Open(uint16_t port);
    // Connections that are open stay so.
    void Close();
    bool IsOpen() const { return _acceptor.is_open(); }
    // Still known after closing.
    uint16_t Port() const { return _port; }

private:
    asio::awaitable<void> Accept();

    asio::ip::tcp::acceptor _acceptor;
    Serve _serve;
    uint16_t _port = 0;
};

} // namespace corvane
