#pragma once

#include "game/ground/connection/link/connection_worker.h"
#include "game/ground/connection/link/request_executer.h"
#include "game/ground/connection/protocol/server_errors.h"
#include "game/ground/services/social_network.h"

namespace corvane {

class ILoginCreator {
public:
    // The answer to a login request has been handed to it.
    Signal<> Callback;

    virtual ~ILoginCreator() = default;
    virtual Ptr<IRequest> CreateLoginRequest(const std::string& sid, uint32_t requestId) = 0;
};

// One logical connection to the game server. It sends its queue one request at a time, and matches each answer to the
// request in flight. Whenever it has something to send and no socket, it asks its owner for a session, connects, and
// logs in first. A failure drops the socket and keeps the important requests; whether to retry is the owner's matter.
//
// The owner may disconnect or dispose it inside any of its events.
class Connection final : public Object {
public:
    struct Login {
        SocialNetwork Type = SocialNetwork::Unknown;
        std::string Id;
    };

    using SessionRequestCallback = Callback<void(bool allowed, ServerAddress address, std::string sid)>;

    struct Setup {
        ServerTransport Transport = ServerTransport::Tcp;
        CompressionType Compression = CompressionType::ZLib;
        bool SkipUnknownEvents = false;
        Connection::Login Login;
        Callback<void(Connection::Login, SessionRequestCallback)> AllowConnectionCheck;
        ServerConnectionData ConnectionData;
        Ptr<ILoginCreator> LoginCreator;
    };

    // With an answer, its request; with an event, the request in flight, if any.
    Signal<const Ptr<IRequest>&, const Ptr<ResponseBase>&> ResponseEvent;
    Signal<const ServerException&> ErrorEvent;
    Signal<> SlowResponseEvent;

    // Nothing connects and nothing is sent.
    bool Paused = false;

    Connection(Setup setup, std::unique_ptr<IRequestSerializer> serializer);

    void QueueRequest(Ptr<IRequest> request);
    void Connect();
    // The callback hears of the login's answer, or of the failure to connect.
    void Connect(const Login& login, Callback<void(bool success)> callback);
    // Sends the request that failed again, under its old id.
    void Retry();
    // Every sign-in from the next one on uses this login; the socket in hand stays as it is.
    void SetLogin(Login login) { _setup.Login = std::move(login); }

    // Keeps the ids and the important requests.
    void Disconnect();
    // Keeps nothing.
    void Cleanup();
    void Dispose();

    bool HasImportantRequests() const;
    // Their callbacks are never called.
    void ClearSkippableRequests();

    bool Connected() const { return _connected; }
    // The id of the session that the last login used.
    const std::string& SessionId() const { return _sid; }
    const Ptr<IRequest>& CurrentRequest() const { return _currentRequest; }
    SocialNetwork LoginType() const { return _setup.Login.Type; }
    const std::string& LoginId() const { return _setup.Login.Id; }

private:
    using Tag = ConnectionWorker::Tag;

    void OnSession(const Login& login, const ServerAddress& address);
    void OnReady();
    void PutCurrentBack();
    void SendFromQueue();
    void OnSerialized(const Payload& payload, Tag tag);
    void OnDeserialized(const DecodedResponse& decoded, Tag tag);
    void OnStreamEnded(Tag tag);
    void OnEvent(const Ptr<EventResponse>& event);
    void OnAnswer(const Ptr<RequestResponse>& answer);
    void OnTimeout();
    void PostResponse(const Ptr<IRequest>& request, const Ptr<ResponseBase>& message);
    void PostError(const ServerException& error);
    void Fail(const ServerException& error);
    void FailTransport(const std::string& message);

    Setup _setup;
    std::string _sid;
    bool _disposed = false;
    bool _connecting = false;
    bool _connected = false;
    bool _sending = false;
    Callback<void(bool)> _connectionCallback;

    std::deque<Ptr<IRequest>> _requestQueue;
    Ptr<IRequest> _currentRequest; // In flight, or failed and waiting for a retry.
    std::vector<uint32_t> _confirmRequests;
    uint32_t _nextRequestId = 0;
    uint64_t _lastEventId = 0;

    Tag _attempt = 0; // Moves on at every drop, so that late results of the one before are known.
    Token _sendTimeoutTimer;
    Ptr<RequestExecuter> _requestExecutor;
    ConnectionWorker _worker;
};

} // namespace corvane
