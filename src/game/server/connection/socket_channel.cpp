#include "game/server/connection/socket_channel.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>

#include <deque>
#include <thread>

namespace corvane {

namespace asio = boost::asio;
using asio::ip::tcp;
using ErrorCode = boost::system::error_code;

Payload Pooled(ByteData data) {
    return {new ByteData(std::move(data)), [](ByteData* held) {
                held->Dispose();
                delete held;
            }};
}

class SocketChannel::Io {
public:
    Io(const ServerAddress& address, bool tls, RequestLengthSize width, Listener listener)
        : _host(address.Hostname), _usesTls(tls), _prefix(static_cast<size_t>(width)), _listener(std::move(listener)) {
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
        ReadLength();
    }

    void Read(std::span<uint8_t> into, std::function<void()> next) {
        const auto done = [this, next](ErrorCode error, size_t) {
            if (error == asio::error::eof || error == asio::ssl::error::stream_truncated)
                _listener.Ended();
            else
                Then(next)(error);
        };
        const asio::mutable_buffer buffer(into.data(), into.size());
        _tls ? asio::async_read(*_tls, buffer, done) : asio::async_read(_socket, buffer, done);
    }

    void ReadLength() {
        Read(_prefix, [this] {
            const int32_t length = Framing::GetDataLengthFromData(_prefix);
            if (length < 0 || length > MaxFrameSize - std::ssize(_prefix))
                return Fail(Args("A frame announces {0} bytes", length));
            const Payload payload = Pooled(ByteDataPool::Get(length));
            Read(payload->Buffer().first(length), [this, payload] {
                _listener.Received(payload);
                ReadLength();
            });
        });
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
    Bytes _prefix;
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
