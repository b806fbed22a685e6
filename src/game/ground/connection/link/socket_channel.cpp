#include "game/ground/connection/link/socket_channel.h"

#include "base/error.h"
#include "base/log.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

namespace corvane {

namespace asio = boost::asio;
using asio::ip::tcp;
using ErrorCode = boost::system::error_code;

std::string WarningText(std::string_view message, std::source_location where) {
    return Args("{0}\n  at {1} ({2}:{3})", message, where.function_name(),
                std::filesystem::path(where.file_name()).filename().string(), where.line());
}

namespace {

// Sets up a TLS stream that checks the chain, the validity period and the name; a literal address is checked against
// the certificate's addresses. Only a host name goes into the handshake's name extension. Nothing weakens this.
template <class Stream>
void SecureClient(std::optional<asio::ssl::context>& settings, std::optional<Stream>& stream, tcp::socket& socket,
                  const std::string& host) {
    settings.emplace(asio::ssl::context::tls_client);
    settings->set_default_verify_paths();
    stream.emplace(socket, *settings);
    stream->set_verify_mode(asio::ssl::verify_peer);
    stream->set_verify_callback(asio::ssl::host_name_verification(host));
    ErrorCode notAnAddress;
    asio::ip::make_address(host, notAnAddress);
    if (notAnAddress)
        SSL_set_tlsext_host_name(stream->native_handle(), host.c_str());
}

// The address to connect to: an IPv6 one if the name has any, as the socket is made for the first family found.
tcp::endpoint Target(const tcp::resolver::results_type& endpoints, bool& ipv6) {
    ipv6 = std::ranges::any_of(endpoints, [](const auto& entry) { return entry.endpoint().address().is_v6(); });
    for (const auto& entry : endpoints) {
        if (entry.endpoint().address().is_v6() == ipv6)
            return entry.endpoint();
    }
    return endpoints.begin()->endpoint();
}

void SetSendTimeout(tcp::socket& socket, float seconds) {
    timeval timeout{};
    timeout.tv_sec = static_cast<time_t>(seconds);
    timeout.tv_usec = static_cast<suseconds_t>((seconds - static_cast<float>(timeout.tv_sec)) * 1e6f);
    ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
}

bool EndOfStream(const ErrorCode& error) {
    return error == asio::error::eof || error == asio::ssl::error::stream_truncated;
}

} // namespace

// Asynchronous

class AsyncSocket::Io {
public:
    Io(const ServerAddress& address, Settings settings, Listener listener)
        : _host(address.Hostname), _settings(settings), _frames(settings.Width), _listener(std::move(listener)) {
        _resolver.async_resolve(_host, std::to_string(address.Port),
                                Then([this](const tcp::resolver::results_type& found) { Connect(found); }));
        _thread = std::jthread([this] { _context.run(); });
    }

    ~Io() { _context.stop(); }

    void OpenStream(bool tls) {
        asio::post(_context, [this, tls] {
            if (!_failed)
                tls ? ShakeHands() : Open();
        });
    }

    void Write(Payload frame) {
        asio::post(_context, [this, frame] {
            _outbox.push_back(frame);
            if (_outbox.size() == 1)
                WriteNext();
        });
    }

private:
    // A completion handler that fails the socket for an error, and otherwise goes on.
    template <class Next>
    struct Handler {
        Io* Owner;
        Next GoOn;
        std::string_view Warning; // Logged before the failure, unless empty.

        void operator()(ErrorCode error, const auto&... result) const {
            if (error && !Owner->_failed && !Warning.empty())
                Log::Warning("[SRX({0})] {1}", gettid(), WarningText(Args("{0}{1}", Warning, error.message())));
            if (error)
                Owner->Fail(error.message());
            else if (!Owner->_failed)
                GoOn(result...);
        }
    };
    template <class Next>
    Handler<Next> Then(Next next, std::string_view warning = {}) {
        return {this, next, warning};
    }

    void Fail(const std::string& message) {
        if (!std::exchange(_failed, true))
            _listener.Failed(message);
    }

    void Connect(const tcp::resolver::results_type& endpoints) {
        bool ipv6 = false;
        const tcp::endpoint target = Target(endpoints, ipv6);
        Debug(Args("ipv6: {0}", ipv6 ? "True" : "False"));
        ErrorCode error;
        _socket.open(target.protocol(), error);
        if (error)
            return Fail(error.message());
        _socket.set_option(tcp::no_delay(true), error);
        _socket.set_option(tcp::socket::linger(true, 0), error);
        SetSendTimeout(_socket, _settings.SendTimeoutSeconds);
        _socket.async_connect(target, [this](ErrorCode failure) {
            if (!failure)
                return _listener.Connected();
            ErrorCode closing;
            _socket.close(closing);
            if (closing)
                Debug(Args("Client close ex={0}", closing.message()));
            Fail(failure.message());
        });
    }

    void ShakeHands() {
        try {
            SecureClient(_tlsSettings, _tls, _socket, _host);
        } catch (const std::exception& error) {
            Log::Warning("[SRX({0})] Can't open socket stream: {1}", gettid(), error.what());
            return Fail(error.what());
        }
        _tls->async_handshake(asio::ssl::stream_base::client, Then([this] { Open(); }));
    }

    void Open() {
        _listener.Opened();
        Read();
    }

    void Read() {
        const auto done = [this](ErrorCode error, size_t count) {
            if (_failed)
                return;
            // An error here would discard a last event that is still being decoded.
            if (EndOfStream(error))
                return _listener.Ended();
            Then([this, count] { OnRead(count); }, "Stream end read error: ")(error);
        };
        if (_frames.ReadingLength() && _frames.Offset() == 0)
            Debug("Reading response length...");
        const std::span<uint8_t> missing = _frames.Missing();
        const asio::mutable_buffer buffer(missing.data(), missing.size());
        _tls ? _tls->async_read_some(buffer, done) : _socket.async_read_some(buffer, done);
    }

    void OnRead(size_t count) {
        const size_t offset = _frames.Offset(), missing = _frames.Missing().size();
        if (count > 0)
            Debug(Args("Read another {0} / {1} bytes up to {2} / {3} bytes...", count, missing, offset + count,
                       offset + missing));
        try {
            const bool wasLength = _frames.ReadingLength();
            const Payload payload = _frames.Advance(count);
            if (wasLength && (payload || !_frames.ReadingLength()))
                Debug("Reading response data...");
            if (payload) {
                Debug("Reading response data done");
                _listener.Received(payload);
            }
        } catch (const FormatError& error) {
            return Fail(error.what());
        }
        Read();
    }

    void WriteNext() {
        const auto done = Then(
            [this](size_t) {
                Debug("Sending data done");
                _outbox.pop_front();
                if (!_outbox.empty())
                    WriteNext();
            },
            "Stream end write error: ");
        const ByteSpan frame = _outbox.front()->Content();
        const asio::const_buffer buffer(frame.data(), frame.size());
        _tls ? asio::async_write(*_tls, buffer, done) : asio::async_write(_socket, buffer, done);
    }

    void Debug(std::string_view line) const {
        if (_settings.Debug)
            Log::Info("[SRX({0})] {1}", gettid(), line);
    }

    std::string _host;
    Settings _settings;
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

AsyncSocket::AsyncSocket(const ServerAddress& address, Settings settings, Listener listener)
    : _io(std::make_unique<Io>(address, settings, std::move(listener))) {}

AsyncSocket::~AsyncSocket() = default;

void AsyncSocket::OpenStream(bool tls) {
    _io->OpenStream(tls);
}

void AsyncSocket::Write(Payload frame) {
    _io->Write(std::move(frame));
}

// Threaded

// The socket is blocking but for the connect and the reads, and the reading thread polls it for 50 ms at a time, so
// that a stop is seen within that. Reading holds the stream's lock for one read that never blocks, and writing for one
// frame.
class ThreadedSocket::Io {
public:
    Io(ThreadedSocket& owner, const ServerAddress& address, Settings settings, Listener listener)
        : _owner(owner),
          _host(address.Hostname),
          _port(address.Port),
          _settings(settings),
          _frames(settings.Width),
          _listener(std::move(listener)) {}

    void Start() {
        _readThread = std::thread([this] { RunReading(); });
    }

    // The socket is shut down first, which wakes a thread that is blocked on it; the writing thread ends first.
    ~Io() {
        Stop();
        {
            const std::scoped_lock lock(_socketLock);
            if (_handle >= 0)
                ::shutdown(_handle, SHUT_RDWR);
        }
        if (_writeThread.joinable())
            _writeThread.join();
        _readThread.join();
        Close("Close stream exception: ", "Close client exception: ");
        ::close(_wake);
    }

    void Write(Payload frame) {
        if (_stopped)
            return;
        Debug("Write request to queue");
        {
            const std::scoped_lock lock(_queueLock);
            _requests.push_back(std::move(frame));
            if (!_writeThread.joinable()) {
                Debug("Start writing thread...");
                _writeThread = std::thread([this] { RunWriting(); });
            }
        }
        _writeDataEvent.notify_one();
    }

    void Expire(int deadline) {
        const std::scoped_lock lock(_socketLock);
        if (deadline != _deadline)
            return;
        _expired = true;
        // A handshake blocks on the socket, and a connect waits on the wake-up.
        if (_shakingHands && _handle >= 0)
            ::shutdown(_handle, SHUT_RDWR);
        Wake();
    }

    std::string OpenPlainStream() {
        Debug("Open NetworkStream...");
        return {};
    }

    // Blocking, with a time-out of its own that shuts the socket down.
    std::string ShakeHands() {
        try {
            SecureClient(_tlsSettings, _tls, _socket, _host);
        } catch (const std::exception& error) {
            Log::Warning("{0}", Header() + WarningText(Args("Can't open socket stream: {0}", error.what())));
            return error.what();
        }
        Arm(true);
        ErrorCode error;
        _tls->handshake(asio::ssl::stream_base::client, error);
        const bool expired = Disarm();
        if (!error && !expired)
            return {};
        const std::string message = expired ? "Connection timeout" : error.message();
        Log::Warning("{0}", Header() + WarningText(Args("Can't open socket stream: {0}", message)));
        return message;
    }

private:
    static constexpr int ReadTimeoutMs = 50;

    std::string Header() const { return Args("[TSRX(T={0}, S={1})] ", gettid(), std::max(_handle.load(), 0)); }

    template <class... Values>
    void Debug(std::string_view format, const Values&... values) const {
        if (_settings.Debug)
            Info(format, values...);
    }

    template <class... Values>
    void Info(std::string_view format, const Values&... values) const {
        Log::Info("{0}", Header() + Args(format, values...));
    }

    void Warning(std::string_view message) const { Log::Warning("{0}", Header() + WarningText(message)); }

    // From the thread that met the failure, which closes the stream and the socket.
    void Fail(const std::string& message) {
        Stop();
        if (_opened)
            Close("Stream close exception: ", "Client close exception: ");
        if (!_failed.exchange(true)) {
            Warning(message);
            _listener.Failed(message);
        }
    }

    // Under the queue's lock, so that the writing thread cannot miss its wake-up.
    void Stop() {
        {
            const std::scoped_lock lock(_queueLock);
            _stopped = true;
        }
        _writeDataEvent.notify_all();
        Wake();
    }

    void Wake() const {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(_wake, &one, sizeof one);
    }

    static void Name(const char* name) { pthread_setname_np(pthread_self(), name); }

    // Deadlines. Each wait asks for a deadline of its own; only the current one can expire.

    void Arm(bool handshake) {
        int deadline = 0;
        {
            const std::scoped_lock lock(_socketLock);
            deadline = ++_deadline;
            _expired = false;
            _shakingHands = handshake;
            uint64_t drained = 0;
            [[maybe_unused]] const ssize_t read = ::read(_wake, &drained, sizeof drained);
        }
        _listener.ArmDeadline(deadline, _settings.ConnectionTimeoutSeconds);
    }

    // Whether the deadline had expired.
    bool Disarm() {
        const std::scoped_lock lock(_socketLock);
        ++_deadline;
        _shakingHands = false;
        return _expired;
    }

    // Connect, with retries, and read

    void RunReading() {
        Name("TRX-ReadThread");
        try {
            while (!_stopped) {
                bool opening = false;
                const std::string error = ConnectOnce(opening);
                if (error.empty()) {
                    ReadFrames();
                    break;
                }
                Close({}, opening ? "Can't close client: " : "Client close ex=");
                if (_stopped)
                    break;
                Warning(Args("Connect error at try #{0}: {1}", _connectTryCount, error));
                if (++_connectTryCount < _settings.MaxConnectRetryCount)
                    continue;
                Fail(error);
            }
        } catch (const std::exception& error) {
            Fail(error.what());
        }
        Info("Exit read thread");
    }

    // Nothing once the stream is open, else the attempt's error.
    std::string ConnectOnce(bool& opening) {
        Debug("Create client...");
        ErrorCode error;
        tcp::resolver resolver(_context);
        const auto endpoints = resolver.resolve(_host, std::to_string(_port), error);
        if (error)
            return error.message();
        bool ipv6 = false;
        const tcp::endpoint target = Target(endpoints, ipv6);
        {
            const std::scoped_lock lock(_socketLock);
            _socket.open(target.protocol(), error);
            if (error)
                return error.message();
            _handle = _socket.native_handle();
        }
        _socket.set_option(tcp::no_delay(true), error);
        _socket.set_option(tcp::socket::linger(true, 0), error);
        SetSendTimeout(_socket, _settings.SendTimeoutSeconds);

        Debug("Try connect to server...");
        _socket.non_blocking(true, error);
        Arm(false);
        // Not through the socket's own connect, which would wait for the end of it.
        if (::connect(_handle, target.data(), static_cast<socklen_t>(target.size())) != 0)
            error.assign(errno, boost::system::system_category());
        if (error == asio::error::in_progress || error == asio::error::would_block) {
            error.clear();
            pollfd watch[] = {{_handle, POLLOUT, 0}, {_wake, POLLIN, 0}};
            while (!_stopped && !_expired && (watch[0].revents & (POLLOUT | POLLHUP | POLLERR)) == 0)
                ::poll(watch, 2, -1);
            if (!_stopped && !_expired) {
                Debug("Async callback, try call EndConnect");
                int code = 0;
                socklen_t length = sizeof code;
                ::getsockopt(_handle, SOL_SOCKET, SO_ERROR, &code, &length);
                error.assign(code, boost::system::system_category());
                if (error)
                    Log::Warning("{0}EndConnect exception: {1}", Header(), error.message());
            }
        }
        if (Disarm() || _stopped) {
            Debug("Connection timeout");
            return std::system_category().message(ETIMEDOUT);
        }
        Debug("Connection waiting done");
        if (error) {
            Debug("Client NOT connected");
            return error.message();
        }
        Debug("Client connected");
        _socket.non_blocking(false, error);

        if (_stopped)
            return "Stopped";
        opening = true;
        if (std::string failure = _listener.OpenStream(_owner); !failure.empty()) {
            Debug("Stream is NULL");
            return failure;
        }
        if (_stopped)
            return "Stopped";
        Debug("Stream open");
        _connectTryCount = 0;
        Debug("Dispatch ready event");
        {
            const std::scoped_lock lock(_queueLock);
            _opened = true;
        }
        _writeDataEvent.notify_all();
        _listener.Opened();
        return {};
    }

    // Closes and forgets the stream and then the socket, under both locks, logging a failure with these words.
    void Close(std::string_view streamWords, std::string_view clientWords) {
        {
            // Wakes a write that blocks with the stream's lock held.
            const std::scoped_lock lock(_socketLock);
            if (_handle >= 0 && _stopped)
                ::shutdown(_handle, SHUT_RDWR);
        }
        const std::scoped_lock lock(_streamLock, _socketLock);
        ErrorCode error;
        if (_tls && _opened) {
            _tls->next_layer().non_blocking(true, error);
            _tls->shutdown(error);
            if (error && error != asio::error::would_block && !EndOfStream(error) && !streamWords.empty())
                Debug("{0}{1}", streamWords, error.message());
        }
        _tls.reset();
        error.clear();
        if (_socket.is_open())
            _socket.close(error);
        if (error)
            Debug("{0}{1}", clientWords, error.message());
        _handle = -1;
    }

    // Whether the socket is ready for this within one read time-out.
    bool Ready(short events) const {
        pollfd watch{_handle.load(), events, 0};
        const int ready = ::poll(&watch, 1, ReadTimeoutMs);
        return ready > 0 && (watch.revents & (events | POLLHUP | POLLERR)) != 0;
    }

    void ReadFrames() {
        Info("Start reading requests...");
        while (!_stopped) {
            const std::span<uint8_t> missing = _frames.Missing();
            ErrorCode error;
            size_t count = 0;
            {
                // A record that holds no data, such as a session ticket, must not leave the read waiting with the
                // lock held, so reading never blocks. Writing does, and the lock keeps the two apart.
                const std::scoped_lock lock(_streamLock);
                const asio::mutable_buffer buffer(missing.data(), missing.size());
                ErrorCode ignored;
                _socket.non_blocking(true, ignored);
                count = _tls ? _tls->read_some(buffer, error) : _socket.read_some(buffer, error);
                _socket.non_blocking(false, ignored);
            }
            if (_stopped)
                return;
            // The TLS layer may hold whole records that the socket no longer shows, so the socket is waited for
            // only once a read has found nothing.
            if (error == asio::error::would_block || error == asio::error::timed_out) {
                Ready(POLLIN);
                continue;
            }
            // An error here would discard a last event that is still being decoded.
            if (EndOfStream(error)) {
                Debug("Read end of stream");
                if (!_failed)
                    _listener.Ended();
                return;
            }
            if (error) {
                Debug("Read exception: {0}", error.message());
                return Fail(error.message());
            }
            try {
                const bool wasLength = _frames.ReadingLength();
                const Payload payload = _frames.Advance(count);
                if (wasLength && (payload || !_frames.ReadingLength()))
                    Debug("Got data header, size={0}", payload ? payload->Size() : _frames.Missing().size());
                if (payload) {
                    Debug("Got data {0} bytes", payload->Size());
                    Debug("Received packet from server, {0} bytes", payload->Size());
                    Debug("Dispatch received event");
                    _listener.Received(payload);
                } else if (!_frames.ReadingLength()) {
                    Debug("received part data {0} of {1} bytes", _frames.Offset(),
                          _frames.Offset() + _frames.Missing().size());
                }
            } catch (const FormatError& failure) {
                Debug("Read exception: {0}", failure.what());
                return Fail(failure.what());
            }
        }
    }

    // Write

    void RunWriting() {
        Name("TRX-WriteThread");
        Info("Start writing requests...");
        try {
            WriteFrames();
        } catch (const std::exception& error) {
            Debug("Write thread exception: {0}", error.what());
            Fail(error.what());
        }
        Info("Exit write thread");
    }

    void WriteFrames() {
        while (const Payload frame = NextFrame()) {
            ErrorCode error;
            {
                const ByteSpan bytes = frame->Content();
                const std::scoped_lock lock(_streamLock);
                const asio::const_buffer buffer(bytes.data(), bytes.size());
                _tls ? asio::write(*_tls, buffer, error) : asio::write(_socket, buffer, error);
            }
            if (_stopped)
                return;
            if (error) {
                Debug("Write exception: {0}", error.message());
                return Fail(error.message());
            }
            Debug("Data wrote");
            Debug("Send packet to server, {0} bytes", frame->Size());
        }
    }

    // Null once stopped. Frames wait until the stream is open.
    Payload NextFrame() {
        std::unique_lock lock(_queueLock);
        Debug("Wait for write signal...");
        _writeDataEvent.wait(lock, [this] { return _stopped || (_opened && !_requests.empty()); });
        if (_stopped)
            return nullptr;
        Debug("Got write signal");
        Debug("Got write data");
        Payload frame = std::move(_requests.front());
        _requests.pop_front();
        return frame;
    }

    ThreadedSocket& _owner;
    std::string _host;
    uint16_t _port;
    Settings _settings;
    FrameReader _frames; // The reading thread's alone.
    Listener _listener;
    int _connectTryCount = 0; // The reading thread's alone.
    std::atomic<bool> _stopped = false;
    std::atomic<bool> _opened = false;
    std::atomic<bool> _failed = false; // Only the first failure is reported.
    std::atomic<int> _handle = -1;

    // Guards the socket's opening and closing against Expire and the end, and the deadline.
    std::mutex _socketLock;
    int _deadline = 0;
    std::atomic<bool> _expired = false;
    bool _shakingHands = false;
    int _wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK); // Ends the wait for a connect.

    std::mutex _queueLock;
    std::condition_variable _writeDataEvent;
    std::deque<Payload> _requests;

    std::mutex _streamLock; // One TLS stream must not be used by two threads at once.
    asio::io_context _context;
    tcp::socket _socket{_context};
    std::optional<asio::ssl::context> _tlsSettings;
    std::optional<asio::ssl::stream<tcp::socket&>> _tls;
    std::thread _readThread;
    std::thread _writeThread;
};

ThreadedSocket::ThreadedSocket(const ServerAddress& address, Settings settings, Listener listener)
    : _io(std::make_unique<Io>(*this, address, settings, std::move(listener))) {
    _io->Start();
}

ThreadedSocket::~ThreadedSocket() = default;

void ThreadedSocket::Write(Payload frame) {
    _io->Write(std::move(frame));
}

void ThreadedSocket::Expire(int deadline) {
    _io->Expire(deadline);
}

std::string ThreadedSocket::OpenPlainStream() {
    return _io->OpenPlainStream();
}

std::string ThreadedSocket::ShakeHands() {
    return _io->ShakeHands();
}

} // namespace corvane
