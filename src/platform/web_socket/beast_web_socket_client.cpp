/*
 * Runs one WebSocket connection on an io_context. The caller's thread does the blocking connect
 * and handshake, then Connect starts a thread that runs the context from there on. On that thread
 * Read chains one asynchronous read to the next, while Send and CloseAsync post their work to it.
 * Send waits for the result of its write, whereas CloseAsync returns at once. The atomic _state
 * carries the phase between the threads, and the Ended promise tells the destructor that reading
 * is over.
 */
#include "platform/web_socket/beast_web_socket_client.h"

#include "base/error.h"
#include "base/format.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <future>

namespace corvane {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

struct Address {
    std::string Host;
    std::string Port;
    std::string Target;
};

// "ws://host[:port][/path]"; anything else is refused.
Address Parse(const std::string& url) {
    constexpr std::string_view scheme = "ws://";
    if (!url.starts_with(scheme))
        throw ArgumentError(Args("'{0}' is no WebSocket address", url));
    const std::string rest = url.substr(scheme.size());
    const size_t slash = rest.find('/');
    const std::string authority = rest.substr(0, slash);
    Address address{.Host = authority, .Port = "80", .Target = slash == std::string::npos ? "/" : rest.substr(slash)};
    if (const size_t colon = authority.rfind(':'); colon != std::string::npos) {
        address.Host = authority.substr(0, colon);
        address.Port = authority.substr(colon + 1);
    }
    if (address.Host.empty() || address.Port.empty())
        throw ArgumentError(Args("'{0}' is no WebSocket address", url));
    return address;
}

// How long the destructor lets a close take before it drops the connection.
constexpr auto CloseGrace = std::chrono::milliseconds(500);

} // namespace

struct BeastWebSocketClient::Connection {
    // Declared first and so destroyed last, since the socket and the work guard both refer to it.
    asio::io_context Io;
    websocket::stream<tcp::socket> Socket{Io};
    // Keeps the thread until the client goes, so that a send after the peer's close still gets its answer.
    asio::executor_work_guard<asio::io_context::executor_type> Work = asio::make_work_guard(Io);
    beast::flat_buffer Buffer;
    // Set when reading has ended.
    std::promise<void> Ended;
};

BeastWebSocketClient::BeastWebSocketClient(std::string url) : _url(std::move(url)) {
    // The result is dropped: a malformed address is to throw here, not first in Connect.
    Parse(_url);
}

BeastWebSocketClient::~BeastWebSocketClient() {
    SetHandlers({});
    if (!_thread.joinable())
        return;
    CloseAsync();
    // Connect sets _ended before it starts the thread, so a joinable thread means a valid future.
    // The stop that follows makes run() return in spite of the work guard, without which the join
    // would not end.
    _ended.wait_for(CloseGrace);
    _connection->Io.stop();
    _thread.join();
}

void BeastWebSocketClient::SetHandlers(Handlers handlers) {
    const std::lock_guard lock(_handlersMutex);
    _handlers = std::move(handlers);
}

IWebSocketClient::Handlers BeastWebSocketClient::CurrentHandlers() {
    const std::lock_guard lock(_handlersMutex);
    // A copy, so that handlers run without the mutex held and may call SetHandlers themselves.
    return _handlers;
}

void BeastWebSocketClient::Connect() {
    // _connection stays set after a failed attempt too, so a second call throws either way.
    if (_connection)
        throw StateError("The WebSocket client connects once");
    const Address address = Parse(_url);
    _connection = std::make_unique<Connection>();
    try {
        tcp::resolver resolver(_connection->Io);
        asio::connect(beast::get_lowest_layer(_connection->Socket), resolver.resolve(address.Host, address.Port));
        _connection->Socket.text(true);
        _connection->Socket.handshake(address.Host + ":" + address.Port, address.Target);
    } catch (...) {
        // A failed attempt reaches the caller as the exception alone; no handler is called for it.
        _state = WebSocketState::Closed;
        throw;
    }
    _state = WebSocketState::Open;
    // Runs on the caller's thread before the first read starts, so Open comes before any Message
    // or Close.
    if (const Handlers handlers = CurrentHandlers(); handlers.Open)
        handlers.Open();
    _ended = _connection->Ended.get_future();
    Read();
    _thread = std::thread([this] { _connection->Io.run(); });
}

void BeastWebSocketClient::Read() {
    _connection->Socket.async_read(_connection->Buffer, [this](beast::error_code error, size_t) {
        if (error) {
            const bool closed = error == websocket::error::closed;
            const Handlers handlers = CurrentHandlers();
            // An end that either side asked for is no error. Close is called in every case, after
            // _state has become Closed.
            if (!closed && _state != WebSocketState::Closing && handlers.Error)
                handlers.Error(error.message(), TypeName(typeid(beast::system_error)));
            _state = WebSocketState::Closed;
            if (handlers.Close)
                handlers.Close(std::string(_connection->Socket.reason().reason.c_str()));
            _connection->Ended.set_value();
            return;
        }
        const std::string text = beast::buffers_to_string(_connection->Buffer.data());
        // Without this the next message would be appended to this one.
        _connection->Buffer.consume(_connection->Buffer.size());
        const Handlers handlers = CurrentHandlers();
        if (handlers.Message) {
            try {
                // An exception leaving this lambda would come out of Io.run() and end the program,
                // so it goes to the Error handler and reading continues.
                handlers.Message(text);
            } catch (const std::exception& failure) {
                if (handlers.Error)
                    handlers.Error("The message handler failed", failure.what());
            }
        }
        Read();
    });
}

void BeastWebSocketClient::Send(const std::string& text) {
    if (_state != WebSocketState::Open)
        throw StateError("The WebSocket is not open");
    // Held until the write is done, because a Beast stream allows one write at a time.
    const std::lock_guard lock(_sendMutex);
    std::promise<beast::error_code> written;
    std::future<beast::error_code> done = written.get_future();
    // Capturing text and written by reference works because done.get() below keeps this call's
    // frame alive until the write has completed.
    asio::post(_connection->Io, [this, &text, &written] {
        _connection->Socket.async_write(asio::buffer(text),
                                        [&written](beast::error_code error, size_t) { written.set_value(error); });
    });
    if (const beast::error_code error = done.get())
        throw beast::system_error(error);
}

void BeastWebSocketClient::CloseAsync() {
    if (!_connection || _state != WebSocketState::Open)
        return;
    // Set before the post, so that Send refuses from here on and Read takes the coming end for a
    // wanted one.
    _state = WebSocketState::Closing;
    asio::post(_connection->Io,
               [this] { _connection->Socket.async_close(websocket::close_code::normal, [](beast::error_code) {}); });
}

} // namespace corvane
