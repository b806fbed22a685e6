#pragma once

#include "base/signal.h"
#include "game/server/connection/socket_channel.h"

namespace corvane {

// Tells once that nothing has come for a while after a request went out.
class SlowResponseTimer final : public Object {
public:
    Signal<> SlowResponseEvent;

    // One that is running goes on as it is.
    void Start(float slowResponseTimeout);
    void Stop();

private:
    Token _token;
    bool _running = false;
};

// The transport under one connection: it connects, with retries, and carries payloads as frames. Its events come on the
// main thread. After an error it is finished; dropping it ends the socket at once.
//
// All four socket transports are this class. Its socket is always off the main thread, so the threaded kinds differ
// only in their name.
class RequestExecuter final : public Object {
public:
    Signal<> ReadyEvent;
    Signal<const Payload&> ReceivedEvent;
    Signal<const std::string&> ErrorEvent;
    Signal<> SlowResponseEvent;

    // Empty for a transport that has no executer.
    static std::string_view NameFor(ServerTransport transport);

    explicit RequestExecuter(ServerTransport transport) : _transport(transport) {}

    void Init(ServerAddress address, ServerConnectionData connectionData);
    void Execute(ByteSpan payload);
    void Release();

private:
    void Connect();
    void StartConnectTimer();
    void OnOpened();
    void OnReceived(const Payload& payload);
    void OnFailed(const std::string& error);
    void Dispatch(const std::string& error);
    void Debug(std::string_view line) const;

    ServerTransport _transport;
    ServerAddress _address;
    ServerConnectionData _connectionData;
    Ptr<SlowResponseTimer> _slowResponseTimer = Make<SlowResponseTimer>();

    int _connectTryCount = 0;
    bool _ready = false;
    Token _connectTimer;
    Ptr<Object> _attempt; // Owns the channel's reports, so that those of a dropped one come to nothing.
    std::optional<SocketChannel> _channel;
};

} // namespace corvane
