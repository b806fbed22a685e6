/*
 * Declares the state behind one server connection that lives through many sessions. The getters
 * read it from the connection or from the last login, and the private methods form the path from
 * login through answers to failures. A few flags carry decisions between them: whether start-up
 * still waits, whether a silent retry is left and whether a restart is awaited.
 */
#pragma once

#include "base/math/random.h"
#include "game/ground/connection/link/connection.h"
#include "game/ground/connection/session/i_connection_manager.h"

namespace corvane {

// Named only, which is enough for the references and pointers below. Connection is included in
// full because the inline getters call it.
class AutoReconnectTimer;
class IEventsProxy;
class ILoginManager;
class IServerErrorWindow;
class IServerStatusProvider;
class IUserIdManager;
struct LoginData;
struct LoginResponse;

// The members hold no lock. Callbacks are bound to this object, and the handlers change its state
// directly.
class ConnectionManager final : public Object, public IConnectionManager {
public:
    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    // Null until a login answer has brought a model.
    const Ptr<ServerData>& Data() const override { return _data; }
    // Set first from the login service's data and then from the model, so it can be known before
    // Data is.
    PlayerId Uid() const override { return _uid; }
    std::string SessionId() const override { return _connection ? _connection->SessionId() : std::string(); }
    SocialNetwork EntryType() const override { return _connection ? _connection->LoginType() : SocialNetwork::Unknown; }
    std::string UserId() const override { return _connection ? _connection->LoginId() : ""; }
    std::optional<DateTime> NeedReconnectTime() const override { return _needReconnectTime; }
    // A login answer with a model has come.
    bool IsModelLoaded() const { return _isModelLoaded; }

    void SendRequest(Ptr<IRequest> request) override;
    // A caller's ping passes false for skipOnReconnect, unlike the manager's own periodic pings.
    void Ping(Callback<void(Ptr<PingResponse>)> callback) override { Ping(false, std::move(callback)); }
    void ReConnect(SocialNetwork loginType, std::string loginId, Callback<void(bool)> callback) override;

    void ProcessEvent(const Ptr<EventResponse>& response) override;
    EventController& Events() override { return *_eventController; }

    void ShowEntryPoints(SocialNetwork type, Callback<void(std::vector<EntryPoint>)> callback) override;
    void CheckEntryPoint(SocialNetwork type, std::string id, Callback<void(PlayerId)> callback) override;
    void AppendEntryPoint(SocialNetwork type, std::string id, bool force, Callback<void(PlayerId)> callback) override;
    void RemoveEntryPoint(SocialNetwork network, std::string userId, Callback<void(bool)> callback) override;

private:
    void Connect(const Connection::Login& login, std::string udid);
    void CheckConnectionAllowed(Connection::Login login, Connection::SessionRequestCallback answer);
    void OnLoginData(const LoginData& data, const Connection::SessionRequestCallback& answer, Action retry);
    void CloseConnection();
    void OnPause(bool paused);
    void SendRemoveEntryPoint(SocialNetwork network, std::string userId, Callback<void(bool)> callback,
                              bool movedLogin);

    void OnResponse(const Ptr<IRequest>& request, const Ptr<ResponseBase>& message);
    void OnAnswer(const Ptr<IRequest>& request, const Ptr<RequestResponse>& answer);
    void OnLoginAnswer(IRequest& request, const Ptr<LoginResponse>& answer);
    void OnRunnerInitialized();
    void DeliverEvent(const Ptr<EventResponse>& event);

    void Ping(bool skipOnReconnect, Callback<void(Ptr<PingResponse>)> callback);
    void StartPing();

    void OnError(const ServerException& error);
    bool IsAnybodyWaiting() const;
    void AskToRestart(std::string message);
    void AskToReconnect(std::string_view messageKey, Ptr<AutoReconnectTimer> timer);
    void ShowErrorWindow(std::string message, std::string_view okKey, Ptr<AutoReconnectTimer> timer, Action ok);
    void CloseErrorWindow();

    Ref<IUserIdManager> _userIdManager;
    Ref<ILoginManager> _loginManager;
    Ref<IServerStatusProvider> _serverStatusProvider;
    Ref<IEventsProxy> _eventProxy;

    // Null between Init and the arrival of the device's identifier.
    Ptr<Connection> _connection;
    // Held until the first login answer; a set callback means that start-up is waiting.
    Action _initCallback;
    PlayerId _uid;
    Ptr<ServerData> _data;
    bool _isModelLoaded = false;
    std::optional<DateTime> _needReconnectTime;
    // Spreads the clients that the server asks to reconnect; a push that lands during a battle draws nothing that the
    // battle would have drawn.
    Random _reconnectSpread{Random::SystemSeed()};

    Ptr<EventController> _eventController = Make<EventController>();
    // Events that came before the runner was initialized, in order of arrival.
    std::vector<Ptr<EventResponse>> _eventQueue;
    bool _sendEventsDirectly = false;

    bool _allowRetry = true; // One failure after a success is retried silently.
    // Set when another session replaces this one. Nothing in this class clears it, so requests are
    // declined until the restart.
    bool _waitForRestart = false;
    bool _slowResponseAppeared = false;
    bool _pause = false;    // It holds one pause of the game while its window is open.
    uint64_t _pausedAt = 0; // The count of the game's resets then: a scene that loads meanwhile has ended the pause.
    // Set while a question is open, which keeps a second one from opening.
    Ref<IServerErrorWindow> _errorWindow;
    Token _pauseWatch;
    Token _pingTimer;
};

} // namespace corvane
