#include "local_server/net/listener.h"

#include "base/error.h"
#include "base/log.h"
#include "local_server/server_options.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>

namespace corvane {
namespace {

// Accepting fails when the process is out of descriptors, and would fail again at once.
constexpr std::chrono::milliseconds PauseAfterFailure{100};

void LogFailure(const std::exception_ptr& failure) {
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const std::exception& reason) {
        Log::Warning("[Server] A connection ended: {0}", reason.what());
    }
}

} // namespace

void Listener::Open(uint16_t port) {
    try {
        _acceptor =
            asio::ip::tcp::acceptor(_acceptor.get_executor(), {asio::ip::make_address(ServerOptions::Address), port});
    } catch (const boost::system::system_error& failure) {
        if (failure.code() != asio::error::address_in_use)
            throw;
        throw StateError(Args("The port {0} of {1} is already in use by another program. Stop that one, or choose "
                              "another port (0 picks a free one).",
                              port, ServerOptions::Address));
    }
    _port = _acceptor.local_endpoint().port();
    asio::co_spawn(_acceptor.get_executor(), Accept(), LogFailure);
}

void Listener::Close() {
    _acceptor.close();
}

asio::awaitable<void> Listener::Accept() {
    while (IsOpen()) {
        boost::system::error_code error;
        Socket socket = co_await _acceptor.async_accept(asio::redirect_error(asio::use_awaitable, error));
        if (error == asio::error::operation_aborted)
            co_return;
        if (error) {
            Log::Warning("[Server] Cannot accept a connection: {0}", error.message());
            asio::steady_timer pause(_acceptor.get_executor(), PauseAfterFailure);
            co_await pause.async_wait(asio::use_awaitable);
            continue;
        }
        socket.set_option(asio::ip::tcp::no_delay(true), error);
        asio::co_spawn(_acceptor.get_executor(), _serve(std::move(socket)), LogFailure);
    }
}

} // namespace corvane
