#include "local_server/net/listener.h"

#include "base/error.h"
#include "base/log.h"
#include "local_server/server_options.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace corvane {
namespace {

// Accepting fails when the process is out of descriptors, and would fail again at once.
constexpr std::chrono::milliseconds PauseAfterFailure{100};

// A program that this process starts must not hold the server's sockets: a port that the server has closed would
// still take connections that nobody reads, and a connection that it has ended would stay open for the client. So each
// is opened close-on-exec in the call that makes it, leaving no moment in which another thread's child could take it.

// What accept4 gives when nothing is waiting after all, or the connection went before it was taken: wait again.
bool NothingToTake(int error) {
    switch (error) {
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    case EINTR:
    case ECONNABORTED:
    case EPROTO:
    case ENETDOWN:
    case ENOPROTOOPT:
    case EHOSTDOWN:
    case ENONET:
    case EHOSTUNREACH:
    case EOPNOTSUPP:
    case ENETUNREACH: return true;
    default: return false;
    }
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
    acceptor.non_blocking(true); // Readiness is waited for, and a connection may go before it is taken.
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
    const asio::ip::tcp protocol = _acceptor.local_endpoint().protocol();
    while (IsOpen()) {
        boost::system::error_code error;
        co_await _acceptor.async_wait(asio::socket_base::wait_read, asio::redirect_error(asio::use_awaitable, error));
        if (error == asio::error::operation_aborted || !IsOpen())
            co_return;
        Socket socket(_acceptor.get_executor());
        if (!error) {
            const int descriptor = accept4(_acceptor.native_handle(), nullptr, nullptr, SOCK_CLOEXEC);
            if (descriptor < 0 && NothingToTake(errno))
                continue;
            if (descriptor < 0)
                error.assign(errno, boost::system::system_category());
            else if (socket.assign(protocol, descriptor, error))
                close(descriptor);
        }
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
