/*
 * Carries framed requests over a socket and reports back through events, in an asynchronous and a
 * threaded form, each plain or with TLS. Init stores the settings and opens the socket, ReadyEvent
 * tells that Execute may be used, and Execute frames a payload, writes it and starts the timer for
 * slow answers. Socket callbacks are tied to the _attempt object and, but for the opening of a
 * threaded stream, posted to the main thread. An error that ends the connection goes through
 * Dispatch, which stops everything before it raises ErrorEvent.
 */
#include "game/ground/connection/link/request_executer.h"

#include "base/error.h"
#include "base/log.h"
#include "game/ground/foundation/dispatcher/main_thread.h"
#include "game/ground/foundation/dispatcher/observable_utils.h"

#include <unistd.h>

namespace corvane {

using MainThread::PostingTo;

void SlowResponseTimer::Start(float slowResponseTimeout) {
    // A timer already running is left alone, so further requests don't postpone the report: the
    // time counts from the first one still unanswered.
    if (std::exchange(_running, true))
        return;
    _token = ObservableUtils::Timer(slowResponseTimeout, {this, [this] {
                                                              // Cleared before the event, so that a handler which
                                                              // sends again can start the timer anew.
                                                              _running = false;
                                                              SlowResponseEvent();
                                                          }});
}

void SlowResponseTimer::Stop() {
    _running = false;
    _token.Dispose();
}

// The contract

std::string_view RequestExecuter::NameFor(ServerTransport transport) {
    switch (transport) {
    case ServerTransport::Tcp: return "SocketRequestExecuter";
    case ServerTransport::SslTcp: return "SslSocketRequestExecuter";
    case ServerTransport::ThreadedTcp: return "ThreadedSocketRequestExecuter";
    case ServerTransport::ThreadedSslTcp: return "SslThreadedSocketRequestExecuter";
    default: return "";
    }
}

Ptr<RequestExecuter> RequestExecuter::Create(ServerTransport transport) {
    // Http and unlisted values give null, which the caller has to check for.
    switch (transport) {
    case ServerTransport::Tcp: return Make<SocketRequestExecuter>();
    case ServerTransport::SslTcp: return Make<SslSocketRequestExecuter>();
    case ServerTransport::ThreadedTcp: return Make<ThreadedSocketRequestExecuter>();
    case ServerTransport::ThreadedSslTcp: return Make<SslThreadedSocketRequestExecuter>();
    default: return nullptr;
    }
}

void RequestExecuter::ClearEvents() {
    ReceivedEvent.Clear();
    ErrorEvent.Clear();
    ReadyEvent.Clear();
    SlowResponseEvent.Clear();
    EndedEvent.Clear();
}

void RequestExecuter::Setup(ServerAddress address, const ServerConnectionData& connectionData) {
    MainThread::Initialize();
    Address = std::move(address);
    ConnectionData = connectionData;
    _dataLengthSize = static_cast<int>(connectionData.TcpRequestLengthSize);
    // StopSlowResponseTimer removes this handler again, by the same owner.
    _slowResponseTimer->SlowResponseEvent.Add(this, [this] { SlowResponseEvent(); });
}

void RequestExecuter::StopSlowResponseTimer() {
    _slowResponseTimer->SlowResponseEvent.RemoveAll(this);
    _slowResponseTimer->Stop();
}

// Gives null and fills error when the payload doesn't fit the prefix or the whole frame exceeds
// the limit; otherwise error stays as it was.
Payload RequestExecuter::BuildFrame(ByteSpan payload, std::string& error) const {
    Bytes prefix;
    try {
        prefix = Framing::GetDataLengthData(payload.size(), ConnectionData.TcpRequestLengthSize);
    } catch (const RangeError& failure) {
        error = failure.what();
        return nullptr;
    }
    const auto size = static_cast<int>(prefix.size() + payload.size());
    // The same limit as FrameReader applies to received frames, prefix included. A two-byte prefix
    // cannot reach it, as its largest frame has 65537 bytes.
    if (size > FrameReader::MaxFrameSize) {
        error = Args("A frame of {0} bytes is too large to send", size);
        return nullptr;
    }
    const Payload frame = Pooled(ByteDataPool::Get(size));
    // The inner copy returns the place just after the prefix, where the payload then begins. A
    // payload of 300 bytes with a two-byte prefix makes a frame of 302.
    std::ranges::copy(payload, std::ranges::copy(prefix, frame->Buffer().begin()).out);
    return frame;
}

// Asynchronous

void SocketRequestExecuterBase::Debug(std::string_view line) const {
    if (Debugging())
        Log::Info("[SRX({0})] {1}", gettid(), line);
}

void SocketRequestExecuterBase::Init(ServerAddress address, ServerConnectionData connectionData) {
    Setup(std::move(address), connectionData);
    // Undoes an earlier Stop; while _stopped is set, OnConnectError would not try again.
    _stopped = false;
    _connectTryCount = 0;
    Log::Info("[SRX({0})] Server address: {1}:{2}", gettid(), Address.Hostname, Address.Port);
    Debug("Init executor");
    Connect();
}

void SocketRequestExecuterBase::Connect() {
    // A fresh owner for each attempt ties the callbacks below to this socket alone. Results still
    // on their way from the previous socket belong to the old owner.
    _attempt = Make<Object>();
    // Runs before the socket is created, so the limit covers the whole of connecting.
    StartConnectTimer();
    _client.emplace(
        Address,
        AsyncSocket::Settings{.Debug = Debugging(),
                              .Width = ConnectionData.TcpRequestLengthSize,
                              .SendTimeoutSeconds = ConnectionData.RequestTimeoutSeconds},
        AsyncSocket::Listener{
            .Connected = PostingTo<>(Action(_attempt,
                                            [this] {
                                                // The limit for connecting ends here. The TLS
                                                // variant starts it afresh for its handshake, while
                                                // a plain stream opens without one.
                                                _connectTimer.Dispose();
                                                OpenSocketStream(*_client);
                                            })),
            .Opened = PostingTo<>(Action(_attempt, [this] { OnOpened(); })),
            .Received = PostingTo<Payload>({_attempt, [this](const Payload& payload) { OnReceived(payload); }}),
            .Ended = PostingTo<>(Action(_attempt,
                                        [this] {
                                            Debug("Read end of stream");
                                            EndedEvent();
                                        })),
            .Failed = PostingTo<std::string>({_attempt, [this](const std::string& error) { OnFailed(error); }})});
}

void SocketRequestExecuterBase::StartConnectTimer() {
    _connectTimer.Dispose();
    _connectTimer = ObservableUtils::Timer(ConnectionData.ConnectionTimeoutSeconds,
                                           {this, [this] { OnFailed("Connection timeout"); }});
}

// The stream can be used from here on, and a later failure is final instead of leading to another
// try.
void SocketRequestExecuterBase::OnOpened() {
    _connectTimer.Dispose();
    _connectTryCount = 0;
    // Set before the event, because a handler may call Execute at once, which refuses to send
    // until this is true.
    _ready = true;
    // A handler may let go of the last reference to this object; this one keeps it alive until the
    // event has returned.
    const Ptr<Object> held = this;
    ReadyEvent();
}

void SocketRequestExecuterBase::OnReceived(const Payload& payload) {
    Debug(Args("Received packet from server, {0} bytes", payload->Size()));
    // Whatever arrives counts as a sign of life, be it an answer or a pushed event. The next
    // Execute starts the timer again.
    _slowResponseTimer->Stop();
    ReceivedEvent(payload);
}

void SocketRequestExecuterBase::OnFailed(const std::string& error) {
    // Before the stream is open a failure costs one try; afterwards requests may be under way, so
    // it is reported without reconnecting.
    if (_ready)
        return Dispatch(error);
    // The attempt's socket goes with its reports; a late result of it comes to nothing.
    _connectTimer.Dispose();
    _attempt = nullptr;
    _client.reset();
    OnConnectError(error);
}

void SocketRequestExecuterBase::OnConnectError(const std::string& error) {
    if (_stopped)
        return;
    Log::Warning("[SRX({0})] {1}", gettid(),
                 WarningText(Args("Connect error at try #{0}: {1}", _connectTryCount, error)));
    // With a limit of 3, the tries logged as #0, #1 and #2 are made, and the third failure raises
    // the count to 3 and is reported. A limit of 0 or 1 still allows the first try.
    if (++_connectTryCount < ConnectionData.MaxConnectRetryCount)
        Connect();
    else
        Dispatch(error);
}

void SocketRequestExecuterBase::Execute(ByteSpan payload) {
    // Nothing to send or no socket is passed over in silence, whereas a socket that isn't open yet
    // counts as an error and ends the connection.
    if (payload.empty() || !_client)
        return;
    if (!_ready || _stopped)
        return Dispatch("Not connected");
    std::string error;
    const Payload frame = BuildFrame(payload, error);
    if (!frame)
        return Dispatch(error);
    Debug(Args("Sending data {0} bytes...", frame->Size()));
    // Started only once the frame is built, so a payload that is too large never starts it.
    _slowResponseTimer->Start(ConnectionData.SlowResponceTimeout);
    _client->Write(frame);
}

// Nothing is raised after this but the error itself.
void SocketRequestExecuterBase::Dispatch(const std::string& error) {
    const Ptr<Object> held = this;
    _slowResponseTimer->Stop();
    Log::Warning("[SRX({0})] {1}", gettid(), WarningText(error));
    // Stopping comes before the event, so a handler that calls Init again keeps its new socket.
    Stop();
    ErrorEvent(error);
}

// Drops the socket and the owner of its callbacks but leaves the event handlers, so Init can be
// called again. Calling it twice does no harm.
void SocketRequestExecuterBase::Stop() {
    _stopped = true;
    _ready = false;
    _connectTryCount = 0;
    _connectTimer.Dispose();
    _attempt = nullptr;
    _client.reset();
}

void SocketRequestExecuterBase::Release() {
    // Handlers are removed first, so nothing that happens while the rest is torn down reaches
    // them.
    ClearEvents();
    StopSlowResponseTimer();
    Stop();
    Debug("Release");
}

void SocketRequestExecuter::OpenSocketStream(AsyncSocket& client) {
    client.OpenStream(false);
}

void SslSocketRequestExecuter::OpenSocketStream(AsyncSocket& client) {
    // The handshake gets the full connection timeout for itself: with 10 seconds, connecting and
    // shaking hands may take up to 10 each. Running out counts as a failed try.
    StartConnectTimer();
    client.OpenStream(true);
}

// Threaded

ThreadedSocketRequestExecuter::~ThreadedSocketRequestExecuter() {
    // Drops the timer and the socket even when Release was not called; after a Release there is
    // nothing left to drop.
    Stop();
}

// Unlike the asynchronous form, this one doesn't count tries itself: the retry limit and the
// timeouts go to the socket, and a failure it reports is final.
void ThreadedSocketRequestExecuter::Init(ServerAddress address, ServerConnectionData connectionData) {
    Setup(std::move(address), connectionData);
    _stopped = false;
    _attempt = Make<Object>();
    Log::Info("[TSRX(T={0}, S=0)] Server address: {1}:{2}", gettid(), Address.Hostname, Address.Port);
    _client = std::make_unique<ThreadedSocket>(
        Address,
        ThreadedSocket::Settings{.Debug = Debugging(),
                                 .Width = ConnectionData.TcpRequestLengthSize,
                                 .MaxConnectRetryCount = ConnectionData.MaxConnectRetryCount,
                                 .ConnectionTimeoutSeconds = ConnectionData.ConnectionTimeoutSeconds,
                                 .SendTimeoutSeconds = ConnectionData.RequestTimeoutSeconds},
        ThreadedSocket::Listener{
            .ArmDeadline = PostingTo<int, float>({_attempt,
                                                  [this](int deadline, float seconds) {
                                                      // The socket asks for its deadlines, but the timer
                                                      // is created on the main thread. When it runs out,
                                                      // the socket gets back the number it gave.
                                                      _connectTimer = ObservableUtils::Timer(
                                                          seconds, {_attempt, [this, deadline] {
                                                                        // Stop may have dropped the socket in the meantime.
                                                                        if (_client)
                                                                            _client->Expire(deadline);
                                                                    }});
                                                  }}),
            .OpenStream = [this](ThreadedSocket& client) { return OpenSocketStream(client); },
            .Opened = PostingTo<>(Action(_attempt,
                                         [this] {
                                             _connectTimer.Dispose();
                                             // Keeps the object alive should a handler release it
                                             // during the event.
                                             const Ptr<Object> held = this;
                                             ReadyEvent();
                                         })),
            .Received = PostingTo<Payload>({_attempt,
                                            [this](const Payload& payload) {
                                                _slowResponseTimer->Stop();
                                                ReceivedEvent(payload);
                                            }}),
            // The reading thread has logged it, and reads no more; the connection decides what the end means.
            .Ended = PostingTo<>(Action(_attempt, [this] { EndedEvent(); })),
            .Failed = PostingTo<std::string>({_attempt, [this](const std::string& error) { Dispatch(error); }})});
}

std::string ThreadedSocketRequestExecuter::OpenSocketStream(ThreadedSocket& client) const {
    // Handed to the socket as a direct call rather than a posted one, because the socket needs the
    // result. It therefore runs on the thread the socket calls from and must not touch state of
    // the main thread.
    return client.OpenPlainStream();
}

void ThreadedSocketRequestExecuter::Execute(ByteSpan payload) {
    // After a stop this returns without an error, since the failure that caused it has already
    // been reported by Dispatch.
    if (_stopped || payload.empty() || !_client)
        return;
    std::string error;
    const Payload frame = BuildFrame(payload, error);
    if (!frame) {
        Log::Warning("[TSRX(T={0}, S=0)] {1}", gettid(), WarningText(error));
        // A frame that cannot be built ends the connection like a socket error does.
        return Dispatch(error);
    }
    _client->Write(frame);
    _slowResponseTimer->Start(ConnectionData.SlowResponceTimeout);
}

void ThreadedSocketRequestExecuter::Dispatch(const std::string& error) {
    const Ptr<Object> held = this;
    _slowResponseTimer->Stop();
    // As in the asynchronous form, the old socket is gone before handlers hear of the error, so
    // they may call Init from there.
    Stop();
    ErrorEvent(error);
}

void ThreadedSocketRequestExecuter::Stop() {
    _stopped = true;
    _connectTimer.Dispose();
    // Letting go of the owner cuts off reports that the socket's threads have posted but the main
    // thread hasn't run yet.
    _attempt = nullptr;
    _client.reset();
}

void ThreadedSocketRequestExecuter::Release() {
    if (Debugging())
        Log::Info("[TSRX(T={0}, S=0)] Release", gettid());
    StopSlowResponseTimer();
    Stop();
}

std::string SslThreadedSocketRequestExecuter::OpenSocketStream(ThreadedSocket& client) const {
    // Replaces the plain opening with the TLS handshake, under the same rule about threads; the
    // rest of the threaded form is shared.
    return client.ShakeHands();
}

} // namespace corvane
