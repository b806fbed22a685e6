/*
 * Moves frames between a TCP or TLS socket and a Listener, in one of two ways behind
 * SocketChannel::Io. AsyncIo chains completions on the thread that runs its io_context: resolve,
 * connect, handshake, Opened, then one read after another, with writes taken in turn from _outbox.
 * ThreadedIo takes the same steps in sequence on its reading thread, while a second thread takes
 * frames from _requests once _opened is set. Both feed received bytes to a FrameReader, which
 * hands back a payload when a frame is whole, and both report a failure at most once.
 */
#include "game/server/connection/socket_channel.h"

#include "base/error.h"
#include "base/log.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace corvane {

namespace asio = boost::asio;
using asio::ip::tcp;
using ErrorCode = boost::system::error_code;

class SocketChannel::Io {
public:
    virtual ~Io() = default;
    virtual void Write(Payload frame) = 0;
};

namespace {

// Sets up a TLS stream that checks the chain, the validity period and the name, and names the host in the handshake.
// Nothing weakens this.
template <class Stream>
void SecureClient(std::optional<asio::ssl::context>& settings, std::optional<Stream>& stream, tcp::socket& socket,
                  const std::string& host) {
    // The stream is made from the settings and keeps a reference to the socket, and the checks and
    // the host name must be in place before the handshake. An asio call that fails here throws,
    // which both callers turn into Failed.
    settings.emplace(asio::ssl::context::tls_client);
    settings->set_default_verify_paths();
    stream.emplace(socket, *settings);
    stream->set_verify_mode(asio::ssl::verify_peer);
    stream->set_verify_callback(asio::ssl::host_name_verification(host));
    SSL_set_tlsext_host_name(stream->native_handle(), host.c_str());
}

// Reads and writes on one thread of its own, whose completions never block.
class AsyncIo final : public SocketChannel::Io {
public:
    using Listener = SocketChannel::Listener;

    AsyncIo(const ServerAddress& address, SocketChannel::Kind kind, RequestLengthSize width, Listener listener)
        : _host(address.Hostname),
          _usesTls(kind.Tls),
          _debug(kind.Debug),
          _frames(width),
          _listener(std::move(listener)) {
        _resolver.async_resolve(_host, std::to_string(address.Port),
                                Then([this](const tcp::resolver::results_type& found) { Connect(found); }));
        _thread = std::jthread([this] { _context.run(); });
    }

    // Stopping makes run return without waiting for pending operations. The thread, which goes
    // first among the members, is then joined.
    ~AsyncIo() override { _context.stop(); }

    void Write(Payload frame) override {
        // Posted, so that _outbox is touched on the context's thread alone and needs no lock.
        // Nothing here waits for the stream to open: the caller must hold its frames back until
        // Opened, as RequestExecuter does with _ready.
        asio::post(_context, [this, frame] {
            _outbox.push_back(frame);
            // A size of 1 means that no write is under way. While frame A is being written,
            // pushing B makes the size 2, and B is left to A's completion.
            if (_outbox.size() == 1)
                WriteNext();
        });
    }

private:
    // A completion handler that fails the channel for an error, and otherwise goes on.
    template <class Next>
    struct Handler {
        AsyncIo* Owner;
        Next GoOn;

        // Whatever follows the error code is passed on, so one type serves a handshake, which has
        // no result, and a write, which has a byte count. Once _failed is set, completions still
        // to come are dropped, which also stops the read and write chains.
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
                                // With a linger time of 0, closing sends a reset and discards
                                // unsent data instead of waiting for it.
                                _socket.set_option(tcp::socket::linger(true, 0), ignored);
                                _listener.Connected();
                                _usesTls ? ShakeHands() : Open();
                            }));
    }

    void ShakeHands() {
        try {
            SecureClient(_tlsSettings, _tls, _socket, _host);
        } catch (const std::exception& error) {
            return Fail(Args("Can't open socket stream: {0}", error.what()));
        }
        _tls->async_handshake(asio::ssl::stream_base::client, Then([this] { Open(); }));
    }

    void Open() {
        _listener.Opened();
        Read();
    }

    void Read() {
        const auto done = [this](ErrorCode error, size_t count) {
            // The end of the stream goes to Ended, not to Fail, and starts no further read. On
            // TLS, stream_truncated is the same end without the closing message.
            if (error == asio::error::eof || error == asio::ssl::error::stream_truncated)
                _listener.Ended();
            else
                Then([this, count] { OnRead(count); })(error);
        };
        if (_frames.ReadingLength() && _frames.Offset() == 0)
            Debug("Reading response length...");
        const std::span<uint8_t> missing = _frames.Missing();
        const asio::mutable_buffer buffer(missing.data(), missing.size());
        _tls ? _tls->async_read_some(buffer, done) : _socket.async_read_some(buffer, done);
    }

    void OnRead(size_t count) {
        // Taken before Advance moves them. With 10 of 100 bytes held and 30 just read, the line
        // says 30 / 90 and 40 / 100.
        const size_t offset = _frames.Offset(), missing = _frames.Missing().size();
        if (_debug)
            Debug(Args("Read another {0} / {1} bytes up to {2} / {3} bytes...", count, missing, offset + count,
                       offset + missing));
        try {
            const bool wasLength = _frames.ReadingLength();
            const Payload payload = _frames.Advance(count);
            // The length step can end in two ways: data is now due, or Advance has returned a
            // payload at once and is back at the next length. The payload test catches the second.
            if (wasLength && (payload || !_frames.ReadingLength()))
                Debug("Reading response data...");
            if (payload) {
                Debug("Reading response data done");
                _listener.Received(payload);
            }
        } catch (const FormatError& error) {
            // Returning without Read ends the chain, since after a malformed frame the start of
            // the next cannot be told.
            return Fail(error.what());
        }
        Read();
    }

    void WriteNext() {
        const auto done = Then([this](size_t) {
            Debug("Sending data done");
            _outbox.pop_front();
            if (!_outbox.empty())
                WriteNext();
        });
        // The buffer does not own its bytes, so the frame stays at the front of _outbox until the
        // completion pops it. That comes when the whole frame is written or an error ends the
        // write.
        const ByteSpan frame = _outbox.front()->Content();
        const asio::const_buffer buffer(frame.data(), frame.size());
        _tls ? asio::async_write(*_tls, buffer, done) : asio::async_write(_socket, buffer, done);
    }

    void Debug(std::string_view line) const {
        if (_debug)
            Log::Info("[SRX] {0}", line);
    }

    std::string _host;
    bool _usesTls;
    bool _debug;
    FrameReader _frames;
    Listener _listener;
    bool _failed = false;
    std::deque<Payload> _outbox;

    asio::io_context _context;
    // Keeps run from returning while no operation is pending, as after the end of the stream, so
    // that a posted write still gets its turn.
    asio::executor_work_guard<asio::io_context::executor_type> _keepRunning = asio::make_work_guard(_context);
    tcp::resolver _resolver{_context};
    tcp::socket _socket{_context};
    std::optional<asio::ssl::context> _tlsSettings;
    // Refers to _socket and is made from _tlsSettings, so it is declared after both and goes
    // before them. Empty for plain TCP, which is how reading and writing choose their path.
    std::optional<asio::ssl::stream<tcp::socket&>> _tls;
    std::jthread _thread; // Last, so that it has ended before the rest goes.
};

// Two threads of their own, which block. The socket is blocking but for the connect, and the reading thread polls it
// for 50 ms at a time, so that a stop is seen within that. Reading and writing hold the stream's lock only while data
// is there to move.
class ThreadedIo final : public SocketChannel::Io {
public:
    using Listener = SocketChannel::Listener;

    ThreadedIo(const ServerAddress& address, SocketChannel::Kind kind, RequestLengthSize width, Listener listener)
        : _host(address.Hostname), _port(address.Port), _kind(kind), _frames(width), _listener(std::move(listener)) {
        _readThread = std::thread([this] { RunReading(); });
    }

    // The socket is shut down first, which wakes a thread that is blocked on it; the writing thread ends first.
    ~ThreadedIo() override {
        // Comes before the shutdown, so that ReadFrames and WriteFrames see _stopped when the
        // shutdown breaks their calls, and return without reporting an error.
        Stop();
        if (const int handle = _handle.load(); handle >= 0)
            ::shutdown(handle, SHUT_RDWR);
        if (_writeThread.joinable())
            _writeThread.join();
        _readThread.join();
    }

    void Write(Payload frame) override {
        if (_stopped)
            return;
        Debug("Write request to queue");
        {
            const std::scoped_lock lock(_queueLock);
            _requests.push_back(std::move(frame));
            // The first write may come before the stream is open. The new thread then waits in
            // NextFrame until _opened is set.
            if (!_writeThread.joinable()) {
                Debug("Start writing thread...");
                _writeThread = std::thread([this] { RunWriting(); });
            }
        }
        _wake.notify_one();
    }

private:
    static constexpr int ReadTimeoutMs = 50;

    template <class... Values>
    void Debug(std::string_view format, const Values&... values) const {
        if (_kind.Debug)
            Info(format, values...);
    }

    template <class... Values>
    void Info(std::string_view format, const Values&... values) const {
        Log::Info("[TSRX(T={0}, S={1})] {2}", ::gettid(), std::max(_handle.load(), 0), Args(format, values...));
    }

    // Either thread may come here, even both at once, and the exchange lets the first one report.
    // Stop makes the other thread leave its loop.
    void Fail(const std::string& message) {
        Stop();
        if (!_failed.exchange(true))
            _listener.Failed(message);
    }

    // Under the queue's lock, so that the writing thread cannot miss its wake-up.
    void Stop() {
        {
            const std::scoped_lock lock(_queueLock);
            _stopped = true;
        }
        _wake.notify_all();
    }

    // Linux takes at most 15 characters and refuses a longer name. "TRX-WriteThread" has exactly
    // 15.
    static void Name(const char* name) { pthread_setname_np(pthread_self(), name); }

    // Connect, handshake and read

    void RunReading() {
        Name("TRX-ReadThread");
        try {
            if (Connect() && OpenStream())
                ReadFrames();
        } catch (const std::exception& error) {
            Fail(error.what());
        }
        Info("Exit read thread");
    }

    bool Connect() {
        Debug("Create client...");
        ErrorCode error;
        tcp::resolver resolver(_context);
        const auto endpoints = resolver.resolve(_host, std::to_string(_port), error);
        if (error)
            return Fail(error.message()), false;
        // An IPv6 address is preferred: from v4 A, v6 B and v6 C this picks B. If there is none,
        // the first address is taken. No other address is tried in this attempt.
        const bool ipv6 =
            std::ranges::any_of(endpoints, [](const auto& entry) { return entry.endpoint().address().is_v6(); });
        tcp::endpoint target = endpoints.begin()->endpoint();
        for (const auto& entry : endpoints) {
            if (entry.endpoint().address().is_v6() == ipv6) {
                target = entry.endpoint();
                break;
            }
        }
        _socket.open(target.protocol(), error);
        if (error)
            return Fail(error.message()), false;
        // From here on the destructor can shut the socket down from its own thread. The -1 held
        // before tells it that there is none yet.
        _handle = _socket.native_handle();
        _socket.set_option(tcp::no_delay(true), error);
        _socket.set_option(tcp::socket::linger(true, 0), error);

        // Without blocking, so that a stop ends the wait. The attempt's time-out is the executer's.
        Debug("Try connect to server...");
        _socket.non_blocking(true, error);
        _socket.connect(target, error);
        if (error == asio::error::in_progress || error == asio::error::would_block) {
            while (!_stopped && !Ready(POLLOUT)) {
            }
            if (_stopped)
                return false;
            // Polling tells that the connect has settled, not how. SO_ERROR holds the outcome: 0
            // leaves the error clear, and a code such as ECONNREFUSED becomes the failure.
            int code = 0;
            socklen_t length = sizeof(code);
            ::getsockopt(_handle, SOL_SOCKET, SO_ERROR, &code, &length);
            error.assign(code, boost::system::system_category());
        }
        Debug("Connection waiting done");
        if (error) {
            Debug("Client NOT connected");
            return Fail(error.message()), false;
        }
        Debug("Client connected");
        // The handshake and the writes count on a blocking socket.
        _socket.non_blocking(false, error);
        _listener.Connected();
        return true;
    }

    // Whether the socket is ready for this within one read time-out.
    bool Ready(short events) const {
        pollfd watch{_handle.load(), events, 0};
        const int ready = ::poll(&watch, 1, ReadTimeoutMs);
        // A hang-up or an error counts as ready, so that the caller goes on to its next socket
        // call and learns the cause there.
        return ready > 0 && (watch.revents & (events | POLLHUP | POLLERR)) != 0;
    }

    bool OpenStream() {
        if (!_kind.Tls) {
            Debug("Open NetworkStream...");
        } else {
            try {
                SecureClient(_tlsSettings, _tls, _socket, _host);
            } catch (const std::exception& error) {
                Log::Warning("[TSRX] Can't open socket stream: {0}", error.what());
                return Fail(Args("Can't open socket stream: {0}", error.what())), false;
            }
            // Blocking; a stop shuts the socket down, which ends it.
            if (_stopped)
                return false;
            ErrorCode error;
            // Needs no stream lock, because the writing thread leaves the stream alone until
            // _opened is set below.
            _tls->handshake(asio::ssl::stream_base::client, error);
            if (error) {
                Log::Warning("[TSRX] Can't open socket stream: {0}", error.message());
                Debug("Stream is NULL");
                return Fail(error.message()), false;
            }
        }
        if (_stopped)
            return false;
        Debug("Stream open");
        Debug("Dispatch ready event");
        {
            // As in Stop, the lock keeps the writing thread from missing its wake-up between its
            // test and its wait. It also makes the stream set up on this thread visible to that
            // one.
            const std::scoped_lock lock(_queueLock);
            _opened = true;
        }
        _wake.notify_all();
        _listener.Opened();
        return true;
    }

    // Whether decrypted bytes wait that the socket no longer shows.
    bool Pending() {
        // A write may be using the same TLS object, so this waits until the frame being written is
        // out.
        const std::scoped_lock lock(_streamLock);
        return _tls && SSL_pending(_tls->native_handle()) > 0;
    }

    void ReadFrames() {
        Info("Start reading requests...");
        while (!_stopped) {
            // Pending is asked first: TLS may have decrypted more than the last read took, which
            // poll does not show, so those bytes would lie there until more arrived. Ready waits
            // without the lock, which lets the writing thread in.
            if (!Pending() && !Ready(POLLIN))
                continue;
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
            // No data could be handed over yet, for instance because a TLS record is incomplete.
            // The frame reader has not moved, so the same space is offered again.
            if (error == asio::error::would_block)
                continue;
            // An error here would discard a last event that is still being decoded.
            if (error == asio::error::eof || error == asio::ssl::error::stream_truncated) {
                Debug("Read end of stream");
                // Only this thread ends. _stopped stays unset, so the writing thread goes on until
                // a failure or the destructor.
                return _listener.Ended();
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
                    Debug("Dispatch received event");
                    _listener.Received(payload);
                } else {
                    Debug("received part data {0} bytes", count);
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
        _wake.wait(lock, [this] { return _stopped || (_opened && !_requests.empty()); });
        // A stop goes before waiting frames: those still queued are not sent.
        if (_stopped)
            return nullptr;
        Debug("Got write signal");
        Debug("Got write data");
        // Taken out under the lock but written after its release, so that a caller of Write does
        // not wait for the network.
        Payload frame = std::move(_requests.front());
        _requests.pop_front();
        return frame;
    }

    std::string _host;
    uint16_t _port;
    SocketChannel::Kind _kind;
    FrameReader _frames; // The reading thread's alone.
    Listener _listener;
    std::atomic<bool> _stopped = false;
    std::atomic<bool> _opened = false;
    std::atomic<int> _handle = -1;
    std::atomic<bool> _failed = false; // Only the first failure is reported.

    std::mutex _queueLock;
    std::condition_variable _wake;
    std::deque<Payload> _requests;

    std::mutex _streamLock; // One TLS stream must not be used by two threads at once.
    asio::io_context _context;
    tcp::socket _socket{_context};
    std::optional<asio::ssl::context> _tlsSettings;
    std::optional<asio::ssl::stream<tcp::socket&>> _tls;
    std::thread _readThread;
    std::thread _writeThread;
};

} // namespace

// Either kind starts its first thread in its constructor, so the listener may be called before
// this one returns.
SocketChannel::SocketChannel(const ServerAddress& address, Kind kind, RequestLengthSize width, Listener listener) {
    if (kind.Threaded)
        _io = std::make_unique<ThreadedIo>(address, kind, width, std::move(listener));
    else
        _io = std::make_unique<AsyncIo>(address, kind, width, std::move(listener));
}

// Defined here because the unique_ptr needs the complete Io to delete it, and the header only
// declares that class.
SocketChannel::~SocketChannel() = default;

void SocketChannel::Write(Payload frame) {
    _io->Write(std::move(frame));
}

} // namespace corvane
