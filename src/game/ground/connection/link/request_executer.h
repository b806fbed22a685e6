#pragma once

#include "base/signal.h"
#include "game/ground/connection/link/socket_channel.h"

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

// The transport under one connection: it connects, with retries, and carries payloads as frames. Its events come on
// the main thread. After ErrorEvent it is finished; the connection then calls ClearEvents and Release.
class RequestExecuter : public Object {
public:
    Signal<const Payload&> ReceivedEvent;
    Signal<const std::string&> ErrorEvent;
    Signal<> ReadyEvent;
    Signal<> SlowResponseEvent;
    // The server closed the stream: nothing more will come on it.
    Signal<> EndedEvent;

    // Empty for a transport that has no executer.
    static std::string_view NameFor(ServerTransport transport);
    // Null for a transport that has no executer.
    static Ptr<RequestExecuter> Create(ServerTransport transport);

    // Starts connecting at once.
    virtual void Init(ServerAddress address, ServerConnectionData connectionData) = 0;
    virtual void Execute(ByteSpan payload) = 0;
    void ClearEvents();
    virtual void Release() = 0;

protected:
    // Stores the settings and lets the slow-answer timer raise SlowResponseEvent.
    void Setup(ServerAddress address, const ServerConnectionData& connectionData);
    // The frame that carries the payload, or null with the reason in `error`.
    Payload BuildFrame(ByteSpan payload, std::string& error) const;
    // Detaches from the slow-answer timer and stops it.
    void StopSlowResponseTimer();
    bool Debugging() const { return ConnectionData.RequestExecuterLogLevel == ServerLogLevel::Debug; }

    ServerAddress Address;
    ServerConnectionData ConnectionData;
    Ptr<SlowResponseTimer> _slowResponseTimer = Make<SlowResponseTimer>();
    int _dataLengthSize = 2;
};

// Connects, opens the stream and retries on the main thread, with the reads and writes on a socket thread whose results
// come back through the main thread's queue.
class SocketRequestExecuterBase : public RequestExecuter {
public:
    void Init(ServerAddress address, ServerConnectionData connectionData) override;
    void Execute(ByteSpan payload) override;
    void Release() override;

protected:
    // Turns the connected socket into the stream that frames travel on. The socket reports the stream open, or a
    // failure, which costs the attempt.
    virtual void OpenSocketStream(AsyncSocket& client) = 0;
    // A stage of the attempt that has a time-out of its own; running out fails the attempt with "Connection timeout".
    void StartConnectTimer();

private:
    void Connect();
    void OnOpened();
    void OnReceived(const Payload& payload);
    void OnFailed(const std::string& error);
    void OnConnectError(const std::string& error);
    void Dispatch(const std::string& error);
    void Stop();
    void Debug(std::string_view line) const;

    Token _connectTimer;
    int _connectTryCount = 0;
    bool _ready = false;
    bool _stopped = false;
    Ptr<Object> _attempt; // Owns the socket's reports, so that those of a dropped one come to nothing.
    std::optional<AsyncSocket> _client;
};

class SocketRequestExecuter final : public SocketRequestExecuterBase {
protected:
    void OpenSocketStream(AsyncSocket& client) override;
};

// The same frames inside TLS. The handshake gets a connect time-out of its own.
class SslSocketRequestExecuter final : public SocketRequestExecuterBase {
protected:
    void OpenSocketStream(AsyncSocket& client) override;
};

// A reading thread connects, retries, opens the stream and reads, and a writing thread writes; everything they report
// is posted to the main thread.
class ThreadedSocketRequestExecuter : public RequestExecuter {
public:
    ~ThreadedSocketRequestExecuter() override;

    void Init(ServerAddress address, ServerConnectionData connectionData) override;
    void Execute(ByteSpan payload) override;
    // Leaves the subscribers; waits until both threads have ended.
    void Release() override;

protected:
    // On the reading thread, over the connected socket: an error, or nothing once the stream is open.
    virtual std::string OpenSocketStream(ThreadedSocket& client) const;
    // Ends both threads while the override is still there.
    void Stop();

private:
    void Dispatch(const std::string& error);

    bool _stopped = false;
    Token _connectTimer;
    Ptr<Object> _attempt;
    std::unique_ptr<ThreadedSocket> _client;
};

class SslThreadedSocketRequestExecuter final : public ThreadedSocketRequestExecuter {
public:
    ~SslThreadedSocketRequestExecuter() override { Stop(); }

protected:
    std::string OpenSocketStream(ThreadedSocket& client) const override;
};

} // namespace corvane
