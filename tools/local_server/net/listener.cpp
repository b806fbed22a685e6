#include "local_server/net/listener.h"

#include "base/error.h"
#include "base/log.h"
#include "local_server/server_options.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace corvane {
namespace {

// Accepting fails when the process is out of descriptors, and would fail again at once.
constexpr std::chrono::milliseconds PauseAfterFailure{100};

// A program that this process starts must not hold the server's sockets: a port that the server has closed would
// still take connections that nobody reads, and a connection that it has ended would stay open for the client.
void KeepFromChildren(int descriptor) {
    if (const int flags = fcntl(descriptor, F_GETFD); flags >= 0)
        fcntl(descriptor, F_SETFD, flags | FD_CLOEXEC);
}

asio::ip::tcp::acceptor OpenAcceptor(const asio::any_io_executor& executor, const asio::ip::tcp::endpoint& where) {
    const int descriptor = socket(where.protocol().family(), SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        throw boost::system::system_error(errno, boost::system::system_category());
    asio::ip::tcp::acceptor acceptor(executor);
    boost::system::error_code error;
    if (acceptor.assign(where.protocol(), descriptor, error)) {
        close(descriptor);
        throw boost::system::system_error(error);
    }
    acceptor.set_option(asio::socket_base::reuse_address(true));
    acceptor.bind(where);
    acceptor.listen();
    return acceptor;
}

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
        _acceptor = OpenAcceptor(_acceptor.get_executor(), {asio::ip::make_address(ServerOptions::Address), port});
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
        KeepFromChildren(socket.native_handle());
        socket.set_option(asio::ip::tcp::no_delay(true), error);
        asio::co_spawn(_acceptor.get_executor(), _serve(std::move(socket)), LogFailure);
    }
}

} // namespace corvane
