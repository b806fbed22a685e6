#include "game/server/connection/socket_channel.h"

#include "base/error.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>

#include <deque>
#include <thread>

namespace corvane {

namespace asio = boost::asio;
using asio::ip::tcp;
using ErrorCode = boost::system::error_code;

class SocketChannel::Io {
public:
    Io(const ServerAddress& address, bool tls, RequestLengthSize width, Listener listener)
        : _host(address.Hostname), _usesTls(tls), _frames(width), _listener(std::move(listener)) {
        _resolver.async_resolve(_host, std::to_string(address.Port),
                                Then([this](const tcp::resolver::results_type& found) { Connect(found); }));
        _thread = std::jthread([this] { _context.run(); });
    }

    ~Io() { _context.stop(); }

    void Write(Payload frame) {
        asio::post(_context, [this, frame] {
            _outbox.push_back(frame);
            if (_outbox.size() == 1)
                WriteNext();
        });
    }

private:
    // A completion handler that fails the channel for an error, and otherwise goes on.
    template <class Next>
    struct Handler {
        Io* Owner;
        Next GoOn;

        void operator()(ErrorCode error, const auto&... result) const {
            if (error)
                Owner->Fail(error.message());
            else if (!Owner->_failed)
                GoOn(result...);
        }
    };
    template <class Next>
    Handler<Next> Then(Next next) {
        return {this, next};
    }

    void Fail(const std::string& message) {
        if (!std::exchange(_failed, true))
            _listener.Failed(message);
    }

    void Connect(const tcp::resolver::results_type& endpoints) {
        asio::async_connect(_socket, endpoints, Then([this](const tcp::endpoint&) {
                                ErrorCode ignored;
                                _socket.set_option(tcp::no_delay(true), ignored);
                                _socket.set_option(tcp::socket::linger(true, 0), ignored);
                                _listener.Connected();
                                _usesTls ? ShakeHands() : Open();
                            }));
    }

    void ShakeHands() {
        try {
            _tlsSettings.emplace(asio::ssl::context::tls_client);
            _tlsSettings->set_default_verify_paths();
            _tls.emplace(_socket, *_tlsSettings);
            _tls->set_verify_mode(asio::ssl::verify_peer);
            _tls->set_verify_callback(asio::ssl::host_name_verification(_host));
        } catch (const std::exception& error) {
            return Fail(Args("Can't open socket stream: {0}", error.what()));
        }
        SSL_set_tlsext_host_name(_tls->native_handle(), _host.c_str());
        _tls->async_handshake(asio::ssl::stream_base::client, Then([this] { Open(); }));
    }

    void Open() {
        _listener.Opened();
        Read();
    }

    void Read() {
        const auto done = [this](ErrorCode error, size_t count) {
            if (error == asio::error::eof || error == asio::ssl::error::stream_truncated)
                _listener.Ended();
            else
                Then([this, count] { OnRead(count); })(error);
        };
        const std::span<uint8_t> missing = _frames.Missing();
        const asio::mutable_buffer buffer(missing.data(), missing.size());
        _tls ? _tls->async_read_some(buffer, done) : _socket.async_read_some(buffer, done);
    }

    void OnRead(size_t count) {
        try {
            if (const Payload payload = _frames.Advance(count))
                _listener.Received(payload);
        } catch (const FormatError& error) {
            return Fail(error.what());
        }
        Read();
    }

    void WriteNext() {
        const auto done = Then([this](size_t) {
            _outbox.pop_front();
            if (!_outbox.empty())
                WriteNext();
        });
        const ByteSpan frame = _outbox.front()->Content();
        const asio::const_buffer buffer(frame.data(), frame.size());
        _tls ? asio::async_write(*_tls, buffer, done) : asio::async_write(_socket, buffer, done);
    }

    std::string _host;
    bool _usesTls;
    FrameReader _frames;
    Listener _listener;
    bool _failed = false;
    std::deque<Payload> _outbox;

    asio::io_context _context;
    asio::executor_work_guard<asio::io_context::executor_type> _keepRunning = asio::make_work_guard(_context);
    tcp::resolver _resolver{_context};
    tcp::socket _socket{_context};
    std::optional<asio::ssl::context> _tlsSettings;
    std::optional<asio::ssl::stream<tcp::socket&>> _tls;
    std::jthread _thread; // Last, so that it has ended before the rest goes.
};

SocketChannel::SocketChannel(const ServerAddress& address, bool tls, RequestLengthSize width, Listener listener)
    : _io(std::make_unique<Io>(address, tls, width, std::move(listener))) {}

SocketChannel::~SocketChannel() = default;

void SocketChannel::Write(Payload frame) {
    _io->Write(std::move(frame));
}

} // namespace corvane
