/*
 * Runs a WebSocket server on a free local port and a thread of its own, records each message it
 * receives, and replies with what the given answer function returns. It serves one connection at a
 * time: Accept() takes a client, a loop of reads serves it, and a failed read leads back to
 * Accept(). The mutex covers only the record, the count and the connected flag, which other
 * threads ask for.
 */
#include "support/autotest/orchestrator_stand_in.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>

namespace corvane {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

struct Session : std::enable_shared_from_this<Session> {
    explicit Session(tcp::socket socket) : Socket(std::move(socket)) {}

    websocket::stream<tcp::socket> Socket;
    beast::flat_buffer Buffer;
    std::vector<std::string> Outbox;
};

} // namespace

struct OrchestratorStandIn::Io {
    // Declared first because the acceptor is built on it and must be destroyed before it.
    asio::io_context Context;
    tcp::acceptor Acceptor{Context, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
    std::shared_ptr<Session> Current;
};

OrchestratorStandIn::OrchestratorStandIn(Answers answers) : _answers(std::move(answers)), _io(std::make_unique<Io>()) {
    // Binding to port 0 lets the system pick a free port, so the real number has to be read back
    // from the acceptor.
    _address = "ws://127.0.0.1:" + std::to_string(_io->Acceptor.local_endpoint().port()) + "/";
    // Queued before the thread starts, since run() returns at once when the context has no work.
    Accept();
    _thread = std::thread([this] { _io->Context.run(); });
}

OrchestratorStandIn::~OrchestratorStandIn() {
    // Makes run() return without waiting for pending reads; the join then keeps a running handler
    // from outliving the members it uses.
    _io->Context.stop();
    _thread.join();
}

std::vector<std::string> OrchestratorStandIn::Received() const {
    const std::lock_guard lock(_mutex);
    return _received;
}

int OrchestratorStandIn::Connections() const {
    const std::lock_guard lock(_mutex);
    return _connections;
}

bool OrchestratorStandIn::Connected() const {
    const std::lock_guard lock(_mutex);
    return _connected;
}

void OrchestratorStandIn::Accept() {
    _io->Acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
        if (error)
            return;
        const auto session = std::make_shared<Session>(std::move(socket));
        _io->Current = session;
        session->Socket.async_accept([this, session](beast::error_code handshake) {
            // A failed handshake is not counted as a connection, and the next client gets its
            // turn.
            if (handshake)
                return Accept();
            {
                const std::lock_guard lock(_mutex);
                ++_connections;
                _connected = true;
            }
            session->Socket.text(true);
            // Reads one message after another; answers go out before the next read.
            const auto read = std::make_shared<std::function<void()>>();
            // The loop holds itself only weakly, and each pending read strongly, so that a read left pending when the
            // stand-in stops goes with its handler.
            *read = [this, session, weak = std::weak_ptr<std::function<void()>>(read)] {
                const std::shared_ptr<std::function<void()>> read = weak.lock();
                if (!read)
                    return;
                session->Socket.async_read(session->Buffer, [this, session, read](beast::error_code failure, size_t) {
                    if (failure) {
                        {
                            const std::lock_guard lock(_mutex);
                            _connected = false;
                        }
                        *read = nullptr;
                        return Accept();
                    }
                    const std::string text = beast::buffers_to_string(session->Buffer.data());
                    // A read appends to the buffer: without this, "a" followed by "bc" would be
                    // recorded as "a" and "abc".
                    session->Buffer.consume(session->Buffer.size());
                    {
                        // The text is recorded, and the lock released, before _answers runs, so
                        // that function can call Received() and find it there.
                        const std::lock_guard lock(_mutex);
                        _received.push_back(text);
                    }
                    for (const std::string& answer : _answers ? _answers(text) : std::vector<std::string>()) {
                        beast::error_code ignored;
                        session->Socket.write(asio::buffer(answer), ignored);
                    }
                    (*read)();
                });
            };
            (*read)();
        });
    });
}

} // namespace corvane
