/*
 * Runs one connection's transport: Init opens a SocketChannel, a failed attempt is repeated until
 * the retry count is used up, and Execute puts a length prefix before a payload and writes both as
 * one frame. The channel's reports come back through PostingTo, tied to the current _attempt, so a
 * report from a replaced channel finds no owner. Once _ready is set a failure is final: Dispatch
 * releases the channel first and raises ErrorEvent last.
 */
#include "game/server/connection/request_executer.h"

#include "game/foundation/dispatcher/main_thread.h"
#include "game/foundation/dispatcher/observable_utils.h"

namespace corvane {

void SlowResponseTimer::Start(float slowResponseTimeout) {
    // The wait counts from the first request since the timer last stopped. With a time-out of 5 s
    // and sends at 0 s and 3 s, the event comes at 5 s, not at 8 s.
    if (std::exchange(_running, true))
        return;
    _token = ObservableUtils::Timer(slowResponseTimeout, {this, [this] {
                                                              // Cleared before the event, so that a handler can
                                                              // start the timer again.
                                                              _running = false;
                                                              SlowResponseEvent();
                                                          }});
}

void SlowResponseTimer::Stop() {
    _running = false;
    _token.Dispose();
}

namespace {

bool IsThreaded(ServerTransport transport) {
    return transport == ServerTransport::ThreadedTcp || transport == ServerTransport::ThreadedSslTcp;
}

} // namespace

std::string_view RequestExecuter::NameFor(ServerTransport transport) {
    switch (transport) {
    case ServerTransport::Tcp: return "SocketRequestExecuter";
    case ServerTransport::SslTcp: return "SslSocketRequestExecuter";
    case ServerTransport::ThreadedTcp: return "ThreadedSocketRequestExecuter";
    case ServerTransport::ThreadedSslTcp: return "SslThreadedSocketRequestExecuter";
    default: return "";
    }
}

void RequestExecuter::Debug(std::string_view line) const {
    if (_connectionData.RequestExecuterLogLevel == ServerLogLevel::Debug)
        Log::Info("[SRX] {0}", line);
}

void RequestExecuter::Init(ServerAddress address, ServerConnectionData connectionData) {
    _address = std::move(address);
    _connectionData = connectionData;
    _slowResponseTimer->SlowResponseEvent.Add(this, [this] { SlowResponseEvent(); });
    Log::Info("[SRX] Server address: {0}", _address);
    Debug("Init executor");
    Connect();
}

void RequestExecuter::Connect() {
    using MainThread::PostingTo;
    // Replaced before emplace ends the old channel, so that whatever that one still posts is
    // dropped.
    _attempt = Make<Object>();
    StartConnectTimer();
    _channel.emplace(
        _address,
        SocketChannel::Kind{.Tls = UsesTls(_transport),
                            .Threaded = IsThreaded(_transport),
                            .Debug = _connectionData.RequestExecuterLogLevel == ServerLogLevel::Debug},
        _connectionData.TcpRequestLengthSize,
        SocketChannel::Listener{
            .Connected = PostingTo<>(Action(_attempt, [this] { StartConnectTimer(); })),
            .Opened = PostingTo<>(Action(_attempt, [this] { OnOpened(); })),
            .Received = PostingTo<Payload>({_attempt, [this](const Payload& payload) { OnReceived(payload); }}),
            // An error here would discard a last event that is still being decoded.
            .Ended = PostingTo<>(Action(_attempt, [this] { Debug("Read end of stream"); })),
            .Failed = PostingTo<std::string>({_attempt, [this](const std::string& error) { OnFailed(error); }})});
}

// Runs when an attempt begins and again on Connected, so each phase has the whole time-out: at 10
// s, lookup and connect may take 10 s and the TLS handshake another 10 s.
void RequestExecuter::StartConnectTimer() {
    _connectTimer.Dispose();
    _connectTimer = ObservableUtils::Timer(_connectionData.ConnectionTimeoutSeconds,
                                           {this, [this] { OnFailed("Connection timeout"); }});
}

void RequestExecuter::OnOpened() {
    // A ReadyEvent handler may drop the last reference to this object.
    const Ptr<Object> held = this;
    _connectTimer.Dispose();
    _ready = true;
    ReadyEvent();
}

void RequestExecuter::OnReceived(const Payload& payload) {
    Debug(Args("Received packet from server, {0} bytes", payload->Size()));
    _slowResponseTimer->Stop();
    ReceivedEvent(payload);
}

void RequestExecuter::OnFailed(const std::string& error) {
    if (_ready)
        return Dispatch(error);
    Log::Warning("[SRX] Connect error at try #{0}: {1}", _connectTryCount, error);
    // The limit counts attempts, not repeats: at 3, the third failure makes the count 3, 3 < 3 is
    // false and the error is dispatched. At 0 or 1 the first failure is final.
    if (++_connectTryCount < _connectionData.MaxConnectRetryCount)
        Connect();
    else
        Dispatch(error);
}

void RequestExecuter::Execute(ByteSpan payload) {
    if (payload.empty() || !_channel)
        return;
    if (!_ready)
        return Dispatch("Not connected");

    Bytes prefix;
    try {
        prefix = Framing::GetDataLengthData(payload.size(), _connectionData.TcpRequestLengthSize);
    } catch (const RangeError& error) {
        return Dispatch(error.what());
    }
    const auto size = static_cast<int>(prefix.size() + payload.size());
    if (size > FrameReader::MaxFrameSize)
        return Dispatch(Args("A frame of {0} bytes is too large to send", size));
    const Payload frame = Pooled(ByteDataPool::Get(size));
    std::ranges::copy(payload, std::ranges::copy(prefix, frame->Buffer().begin()).out);

    Debug(Args("Sending data {0} bytes...", size));
    _slowResponseTimer->Start(_connectionData.SlowResponceTimeout);
    _channel->Write(frame);
}

void RequestExecuter::Dispatch(const std::string& error) {
    const Ptr<Object> held = this;
    Log::Warning("[SRX] {0}", error);
    // Comes before the event, so that a handler finds the executer already closed.
    Release();
    ErrorEvent(error);
}

void RequestExecuter::Release() {
    if (!_channel)
        return;
    Debug("Release");
    _slowResponseTimer->Stop();
    _connectTimer.Dispose();
    // Dropped before the channel ends, as its threads may still post a failure while they are
    // waited for.
    _attempt = nullptr;
    _channel.reset();
}

} // namespace corvane
