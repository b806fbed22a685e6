/*
 * Keeps the game's connection to its server: it signs in, sends requests, hands out answers and
 * events, and settles failures. Init waits for a device identifier, then Connect builds the
 * connection and subscribes to it; before a session opens, the connection asks
 * CheckConnectionAllowed, which goes through the login service. Messages enter at OnResponse, and
 * whatever the handling throws joins the connection's own errors in OnError. There _allowRetry,
 * IsAnybodyWaiting and the kind of error choose between silence, a retry, a question and a
 * restart. The first login answer releases the start-up callback, while events queue until the
 * runner is initialized.
 */
#include "game/ground/connection/session/connection_manager.h"

#include "base/math/random.h"
#include "base/numbers.h"
#include "base/text.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/events_proxy.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/app/time/tempo.h"
#include "game/ground/connection/account/account_deletion_manager.h"
#include "game/ground/connection/events/session_events.h"
#include "game/ground/connection/requests/session_requests.h"
#include "game/ground/connection/session/auto_reconnect_timer.h"
#include "game/ground/connection/session/i_login_manager.h"
#include "game/ground/connection/session/server_config.h"
#include "game/ground/connection/session/server_status.h"
#include "game/ground/connection/session/user_id_manager.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/device/platform_tools.h"
#include "game/ground/foundation/dispatcher/main_thread.h"
#include "game/ground/foundation/dispatcher/observable_utils.h"
#include "game/ground/services/i_social_manager.h"
#include "game/ground/services/nuvra_manager.h"
#include "game/ground/windows/i_system_windows.h"

namespace corvane {
namespace {

using Keys = LocalizationKeysConfig;

const ServerConfig& Config() {
    return *ServerConfig::Instance();
}

// The text is put together only at the Debug level, but callers still evaluate the arguments
// themselves, so these should stay cheap and free of side effects.
template <class... Values>
void Debug(std::string_view format, const Values&... values) {
    if (Config().ManagerLogLevel == ServerLogLevel::Debug)
        Log::Info("[ConnectionManager]: {0}", Args(format, values...));
}

// A class derived from Kind matches too, so the order of the tests in OnError counts.
template <class Kind>
bool Is(const ServerException& error) {
    return dynamic_cast<const Kind*>(&error) != nullptr;
}

// What the sender does with its answer is no failure of the connection.
void Done(IRequest& request, const Ptr<RequestResponse>& answer) {
    // An exception that left here would reach OnResponse, be wrapped as a ServerException and end
    // in OnError as a failure of the connection, with a restart as the likely result.
    try {
        request.Done(answer);
    } catch (const std::exception& error) {
        Log::Error("[ConnectionManager]: Process request error: {0}\n{1}", error.what(), request.request);
    }
}

// The device's own id, unless this start must use a network and the player is signed in to it.
Connection::Login ChooseLogin(const std::string& deviceUserId, const Ref<ISocialManager>& social) {
    // OnLoginAnswer sets this back to Unknown, so the demand for a network lasts until one login
    // has succeeded.
    const SocialNetwork network = Runner::RequireSocialLogin;
    if (network != SocialNetwork::Unknown && social) {
        if (const std::optional<std::string> id = social->TryGetSocialId(network))
            return {network, *id};
    }
    return {.Id = deviceUserId};
}

// Makes every login of one connection. Only the session changes.
class LoginCreator final : public Object, public ILoginCreator {
public:
    // The udid may be empty: Init passes an empty string when the device gives none.
    LoginCreator(std::string userId, std::string udid) : _userId(std::move(userId)), _udid(std::move(udid)) {}

    Ptr<IRequest> CreateLoginRequest(const std::string& sid, uint32_t requestId) override {
        const auto login = Make<TarsilLoginRequest>(
            TarsilLoginRequest::Reply(this, [this](const Ptr<LoginResponse>&) { Callback(); }));
        login->requestId = requestId;
        login->sid = sid;
        login->language = _language;
        login->version = PlatformTools::Application().Version;
        login->udid = _udid;
        login->entryPoints->push_back({0, _userId});
        // The current user is read anew for each login, so one who has signed in since the last
        // login is sent along the next time. Without a user, or with an empty id, the list keeps
        // its single entry.
        if (const std::optional<NuvraUser>& user = NuvraManager::Instance().CurrentUser();
            user && !user->UserId.empty())
            login->entryPoints->push_back({static_cast<uint32_t>(SocialNetwork::NuvraId), user->UserId});
        return login;
    }

private:
    std::string _userId;
    std::string _udid;
    // Taken once, when the creator is made, so a language changed later does not show in the
    // logins of this connection.
    std::string _language = Args("{0}", StringSystem::Strings->CurrentLanguage());
};

} // namespace

// Start and end

void ConnectionManager::Declare(Dependencies& needs) {
    // The social manager is required but not kept as a member: Init looks it up once, to choose
    // the login.
    needs.Inject(_userIdManager, "_userIdManager");
    needs.Require<ISocialManager>();
    needs.Inject(_loginManager, "_loginManager");
    needs.Inject(_serverStatusProvider, "_serverStatusProvider");
}

// The ready callback is not called here. It is stored until the first login answer, and while it
// is held IsAnybodyWaiting is true, so a lost connection during start-up is not hidden.
void ConnectionManager::Init(IContainer& container, Action ready) {
    _eventProxy = container.Get<IEventsProxy>();
    _initCallback = std::move(ready);
    Runner::OnInitialized({this, &ConnectionManager::OnRunnerInitialized});
    const Connection::Login login = ChooseLogin(_userIdManager->Id(), container.TryGet<ISocialManager>());
    // The identifier arrives through a callback and _connection stays null until then, which is
    // why OnShutdown and the getters in the header test it.
    NuvraManager::Instance().GetUDID(
        {this, [this, login](const std::optional<std::string>& udid) { Connect(login, udid.value_or("")); }});
}

// The connection goes first, then the timers that would use it. Closing the window also gives back
// the pause it holds, and events still in the queue are dropped undelivered.
void ConnectionManager::OnShutdown() {
    if (_connection)
        _connection->Dispose();
    _pauseWatch.Dispose();
    _pingTimer.Dispose();
    CloseErrorWindow();
    _eventQueue.clear();
    _eventController->Clear();
}

// Connecting

void ConnectionManager::Connect(const Connection::Login& login, std::string udid) {
    _allowRetry = true;
    const ServerConfig& config = Config();
    _connection = Make<Connection>(
        Connection::Setup{.Transport = config.TransportType,
                          .Compression = config.UseCompression,
                          .Login = login,
                          .AllowConnectionCheck = {this, &ConnectionManager::CheckConnectionAllowed},
                          .ConnectionData = {.ConnectionTimeoutSeconds = config.ConnectionTimeoutSeconds,
                                             .MaxConnectRetryCount = config.MaxConnectRetryCount,
                                             .RequestExecuterLogLevel = config.RequestExecuterLogLevel,
                                             .RequestTimeoutSeconds = config.RequestTimeoutSeconds,
                                             .SkipSslErrors = config.SkipSslErrors,
                                             .SlowResponceTimeout = config.SlowResponceTimeout,
                                             .TcpRequestLengthSize = config.TcpRequestLengthSize},
                          .LoginCreator = Make<LoginCreator>(login.Id, std::move(udid))},
        MakeRequestSerializer(config.SerializerType, config.ManagerLogLevel == ServerLogLevel::Debug));
    // The handlers are in place before Connect is called below, so that the first answer or error
    // finds them.
    _connection->ResponseEvent.Add(this, &ConnectionManager::OnResponse);
    _connection->ErrorEvent.Add(this, &ConnectionManager::OnError);
    _connection->SlowResponseEvent.Add(this, [this] {
        // Remembered so that OnResponse raises the matching end event with the next message.
        _slowResponseAppeared = true;
        SlowResponseStartEvent();
    });
    _pauseWatch = ObservableUtils::EveryPause({this, &ConnectionManager::OnPause});
    _connection->Connect();
}

// Runs before a session is opened, and the connection waits for the answer: allowed or not, the
// address and the session. Login and answer are taken by value because the retry action keeps them
// and may run this method again much later, from the login error window.
void ConnectionManager::CheckConnectionAllowed(Connection::Login login, Connection::SessionRequestCallback answer) {
    const Action retry(this, [this, login, answer] { CheckConnectionAllowed(login, answer); });
    _loginManager->Login(login.Type, login.Id, !Runner::Initialized(),
                         {this, [this, answer, retry](const LoginData& data) { OnLoginData(data, answer, retry); }});
}

void ConnectionManager::OnLoginData(const LoginData& data, const Connection::SessionRequestCallback& answer,
                                    Action retry) {
    // An id that is not a number leaves the previous uid in place. The model of a later login
    // answer sets it again.
    if (const std::optional<int32_t> uid = TryParse<int32_t>(data.id))
        _uid = PlayerId(*uid);
    NuvraManager::Instance().Login(_uid.ToString(), _userIdManager->IsNewUser());

    // Reason 0 stands for no ban. A banned player gets the ban window in place of the login error
    // below, so the two do not lie over each other.
    const bool banned = data.banInfo.reasonId != 0;
    if (banned) {
        CloseConnection();
        ISystemWindows::Current->ShowBan(data.banInfo, data.id);
    }
    // A deletion is known from the login's model alone, and its manager shows the deletion's window at its start, which
    // only a restart takes down. So a sign-in that finds one pending comes behind that window, after a loss, for what
    // the connection keeps to send again, the restore's request among it: closing the connection here would drop that
    // request with the rest of the queue and lose the player's tap without a word, and open a second window over the
    // first. The connection goes on, as start-up waits behind the window all the same.
    const bool deleting = AppController::AccountDeletionManager()->IsInProgress();

    const ServerStatus status = ServerStatus::FromLoginData(data);
    // The error window is shown only if a request or start-up waits for the result; then the
    // answer stays open until the retry brings new login data. Otherwise the connection is refused
    // at once, with no address and no session. So a loss while the queue holds nothing important
    // passes without a window.
    if (!status.IsValid)
        return !banned && !deleting && IsAnybodyWaiting() ? _loginManager->ShowLoginError(std::move(retry))
                                                          : answer(false, {}, "");

    _serverStatusProvider->UpdateStatus(status);
    // Status, data and answer are captured by copy, since the start-up check may call this after
    // the login data has gone. A stopped server still gets an answer, but with false.
    const Action goOn(this, [=] { answer(!status.IsStopped(), data.gameServer.Address(), data.session); });
    // In a running game the answer goes out at once. During start-up the status window decides
    // when to go on.
    if (Runner::Initialized())
        goOn();
    else
        _serverStatusProvider->UI()->CheckInitStatus(status, goOn);
}

// The old session is cleaned up before the new login starts. Cleanup, unlike Dispose, leaves the
// connection object fit for the Connect that follows, with its handlers still attached.
void ConnectionManager::ReConnect(SocialNetwork loginType, std::string loginId, Callback<void(bool)> callback) {
    CloseConnection();
    _connection->Connect({loginType, std::move(loginId)}, {this, [callback](bool success) { callback(success); }});
}

void ConnectionManager::CloseConnection() {
    _pingTimer.Dispose();
    _connection->Cleanup();
}

// Going to the background drops the socket. Coming back lifts the connection's pause, unless a
// restart is awaited, and then queues a ping.
void ConnectionManager::OnPause(bool paused) {
    if (paused) {
        Debug("Application pause, disconnect and close socket. NowConnected = {0}", _connection->Connected());
        _connection->Disconnect();
    } else {
        Debug("Application un paused.");
    }
    // Signing in again would throw the other device out.
    _connection->Paused = paused || _waitForRestart;
    if (paused)
        return;
    // This way leads through SendRequest, which declines the ping while a restart is awaited.
    if (_isModelLoaded)
        return Ping(true, {});
    // Before the first model the ping goes straight to the connection, past the wait for a restart.
    const auto ping = Make<PingRequest>(PingRequest::Reply(this, [](const Ptr<PingResponse>&) {}));
    ping->SkipRequestError = true;
    ping->SkipOnReconnect = true;
    _connection->QueueRequest(ping);
}

// Requests and answers

void ConnectionManager::SendRequest(Ptr<IRequest> request) {
    // A declined request is dropped with a debug line and its reply does not run, so a sender must
    // not count on hearing back after another session has taken over.
    if (_waitForRestart)
        return Debug("Wait for restart, decline request {0}", *request);
    Debug("Schedule request {0}", *request);
    _connection->QueueRequest(std::move(request));
}

void ConnectionManager::OnResponse(const Ptr<IRequest>& request, const Ptr<ResponseBase>& message) {
    // The first message after a slow one ends the wait, be it an answer or an event. The exchange
    // lets the end event fire once for each slow spell.
    if (std::exchange(_slowResponseAppeared, false))
        SlowResponseEndEvent();
    try {
        // Events come without a request of their own; the rest is taken for the answer to the
        // given request.
        if (const Ptr<EventResponse> event = message.As<EventResponse>())
            ProcessEvent(event);
        else
            OnAnswer(request, message.As<RequestResponse>());
    } catch (const ServerException& error) {
        // Caught by reference ahead of the general case, so that the error keeps its type, which
        // OnError needs for its choice. Other exceptions get the plain type and end in the restart
        // question.
        OnError(error);
    } catch (const std::exception& error) {
        OnError(ServerException(error.what()));
    }
}

void ConnectionManager::OnAnswer(const Ptr<IRequest>& request, const Ptr<RequestResponse>& answer) {
    // These two are tested before SkipRequestError is looked at, so a request cannot silence them:
    // a ping with the flag set still leads to a new login or a restart.
    if (answer->Status == StatusCode::Unauthorized)
        throw UnauthorizedException(request, "Request not authorized");
    if (answer->Status == StatusCode::OutDatedModel)
        throw OutDatedModelException(request, "Out dated model.");
    if (answer->Status != StatusCode::Ok) {
        if (!request->SkipRequestError)
            throw RequestException(request, Args("{{ Error status={0} error={1} for request {2} }}", answer->Status,
                                                 answer->Error, *request));
        // A skipped error goes on to the reply below as a good answer does. Senders that set the
        // flag therefore have to look at the status or at the content themselves.
        Log::Warning("[ConnectionManager]: Skip request error status={0} error={1} for request {2}", answer->Status,
                     answer->Error, *request);
    }

    // Returns before _allowRetry is set. A login alone does not earn a new silent retry; otherwise
    // a server that accepts logins and then fails the same request would be retried without end
    // and without a question.
    if (const Ptr<LoginResponse> login = answer.As<LoginResponse>())
        return OnLoginAnswer(*request, login);
    Done(*request, answer);
    _allowRetry = true;
}

void ConnectionManager::OnLoginAnswer(IRequest& request, const Ptr<LoginResponse>& answer) {
    // A login may come without a model; then the data and the settings of the earlier one stay as
    // they are.
    if (answer->Model()) {
        const Ptr<ServerData>& model = answer->Response->Model;
        // First, since it throws for a model without a player.
        const NotificationSettings notifications =
            model->player.value().NotificationSettings.value_or(NotificationSettings());
        _data = model;
        _isModelLoaded = true;
        _uid = model->uid;
        Settings::Instance()->SetPushNotifyStart(notifications.From);
        Settings::Instance()->SetPushNotifyEnd(notifications.To);
        Settings::Instance()->SetEnabledNotifications(static_cast<uint32_t>(notifications.Mask));
    }
    Runner::RequireSocialLogin = SocialNetwork::Unknown;
    Done(request, answer);
    NuvraManager::Instance().SendMetrics(NuvraEvents::SuccessConnect, 1, 0, 0);
    // Taken out of the member as it is posted, so start-up is told once and later logins skip
    // this. Posting lets the present handler finish first.
    if (_initCallback)
        MainThread::Post(std::exchange(_initCallback, nullptr));
    StartPing();
}

// The reply turns a missing, refused or empty answer into null, so the callback needs one test.
void ConnectionManager::Ping(bool skipOnReconnect, Callback<void(Ptr<PingResponse>)> callback) {
    const auto ping = Make<PingRequest>(PingRequest::Reply(this, [callback](const Ptr<PingResponse>& answer) {
        callback(answer && answer->Status == StatusCode::Ok && answer->Response ? answer : nullptr);
    }));
    // Without this a refused ping would be thrown to OnError and not reach the reply above.
    ping->SkipRequestError = true;
    ping->SkipOnReconnect = skipOnReconnect;
    SendRequest(ping);
}

void ConnectionManager::StartPing() {
    // Every login comes through here, so the old timer has to go before a new one starts, and the
    // period counts from now.
    _pingTimer.Dispose();
    _pingTimer = ObservableUtils::PeriodTimer(Config().PingPeriodSeconds, {this, [this] { Ping(true, {}); }});
}

// Entry points

void ConnectionManager::ShowEntryPoints(SocialNetwork type, Callback<void(std::vector<EntryPoint>)> callback) {
    SendRequest(Make<ShowEntryPointsRequest>(
        type, ShowEntryPointsRequest::Reply(this, [this, callback](const Ptr<ShowEntryPointsResponse>& answer) {
            std::vector<EntryPoint> entryPoints;
            // The uid is this player's at the time of the answer, since the answer's items carry a
            // type and a user id here but no owner.
            for (const ShowEntryPointsResponse::Data& item : OrEmpty(answer->Response))
                entryPoints.push_back({item.Type, _uid, OrEmpty(item.UserId)});
            callback(entryPoints);
        })));
}

void ConnectionManager::CheckEntryPoint(SocialNetwork type, std::string id, Callback<void(PlayerId)> callback) {
    const auto request = Make<CheckEntryPointRequest>(
        type, std::move(id),
        CheckEntryPointRequest::Reply(
            this, [callback](const Ptr<CheckEntryPointResponse>& answer) { callback(PlayerId(answer->Uid)); }));
    // A refusal reaches the callback as well, with whatever uid the answer holds. Callers that act
    // on the owner test IsReal first, as RemoveEntryPoint does.
    request->SkipRequestError = true;
    SendRequest(request);
}

void ConnectionManager::AppendEntryPoint(SocialNetwork type, std::string id, bool force,
                                         Callback<void(PlayerId)> callback) {
    const AppendEntryPointRequest::Reply appended(
        this, [callback](const Ptr<AppendEntryPointResponse>& answer) { callback(PlayerId(answer->Uid())); });
    // Asks for the owner first and sends the append only when it is someone else or nobody. For
    // player 42, an owner of 42 is reported straight away; an owner of 7 leads to the append,
    // where force is passed on to the server.
    CheckEntryPoint(type, id, {this, [=, this](PlayerId owner) {
                                   if (owner == _uid)
                                       callback(owner);
                                   else
                                       SendRequest(Make<AppendEntryPointRequest>(type, id, force, appended));
                               }});
}

// Once the server has removed the entry point, a sign-in through it reaches an account that the login service makes
// anew, and the unlink's answer may be lost with the socket, so that the connection signs in again before it hears
// it. A connection that signs in through that entry point therefore moves to the device's own, when that opens this
// account too, before the unlink leaves. A refusal moves it back only while the network still opens this account: one
// that another device has untied already is refused too, and signing in through it would again reach a new account.
void ConnectionManager::RemoveEntryPoint(SocialNetwork network, std::string userId, Callback<void(bool)> callback) {
    // If the connection signs in some other way, removing this entry point cannot affect its next
    // login, so the request leaves directly and there is nothing to move back.
    if (!_connection || _connection->LoginType() != network || _connection->LoginId() != userId)
        return SendRemoveEntryPoint(network, std::move(userId), std::move(callback), false);
    const std::string device = _userIdManager->Id();
    CheckEntryPoint(SocialNetwork::Unknown, device, {this, [=, this](PlayerId owner) {
                                                         // IsReal matters beside the comparison: an owner
                                                         // that is not real could equal a uid that has not
                                                         // been set yet. If the device's id opens another
                                                         // account, the login stays where it is and the
                                                         // unlink is sent all the same.
                                                         const bool moved = owner.IsReal() && owner == _uid;
                                                         if (moved)
                                                             _connection->SetLogin({.Id = device});
                                                         SendRemoveEntryPoint(network, userId, callback, moved);
                                                     }});
}

// Sends the unlink and, when movedLogin is set and the server refuses, tries to restore the
// earlier login. For player 42 moved to the device's login, a refusal checks the network's id:
// owner 42 brings the old login back, while any other owner leaves the device's in place. The
// callback gets false in both cases, after that check.
void ConnectionManager::SendRemoveEntryPoint(SocialNetwork network, std::string userId, Callback<void(bool)> callback,
                                             bool movedLogin) {
    // Copied before userId is moved into the request below.
    const Connection::Login before{network, userId};
    const auto request = Make<RemoveEntryPointRequest>(
        network, std::move(userId),
        RemoveEntryPointRequest::Reply(
            this, [this, callback, before, movedLogin](const Ptr<RemoveEntryPointResponse>& answer) {
                const bool removed = answer->Status == StatusCode::Ok;
                if (removed || !movedLogin) {
                    if (callback)
                        callback(removed);
                    return;
                }
                CheckEntryPoint(before.Type, before.Id, {this, [this, callback, before](PlayerId owner) {
                                                             // The login type is tested again because a ReConnect
                                                             // may have chosen another network while the check
                                                             // was under way, and that choice must stand.
                                                             if (owner.IsReal() && owner == _uid && _connection &&
                                                                 _connection->LoginType() == SocialNetwork::Unknown)
                                                                 _connection->SetLogin(before);
                                                             if (callback)
                                                                 callback(false);
                                                         }});
            }));
    // Lets a refusal reach the reply, which reports it and restores the login. Otherwise OnAnswer
    // would throw and neither would happen.
    request->SkipRequestError = true;
    SendRequest(request);
}

// Events

void ConnectionManager::ProcessEvent(const Ptr<EventResponse>& response) {
    Debug("Got event: {0}", *response);
    if (response.Is<ReplaceConnectionEventResponse>()) {
        Log::Warning("[ConnectionManager] Duplicate session event");
        _connection->Disconnect();
        // Both are needed: the flag makes SendRequest decline and keeps OnPause from lifting the
        // connection's pause when the game returns to the front.
        _connection->Paused = _waitForRestart = true;
        _pingTimer.Dispose();
        AskToRestart(Localized(Keys::ServerAnotherSessionStartedError));
    } else if (response.Is<ReconnectGracefullyEventResponse>()) {
        // Only the time is noted here, for readers of NeedReconnectTime. With a maximum of 30 a
        // client may draw 12 and get the moment 12 seconds from now; another draws 25, so they do
        // not all return together.
        _needReconnectTime = AppController::Time()->SystemTimeUTC().AddSeconds(
            _reconnectSpread.Range(1.0f, Config().ReconnectDelaySecondsMax));
    }

    // The two kinds handled above go on to the listeners like other events.
    if (_sendEventsDirectly)
        DeliverEvent(response);
    else
        _eventQueue.push_back(response);
}

void ConnectionManager::OnRunnerInitialized() {
    // Set before the loop, so that an event raised by a listener is delivered directly and not put
    // in a queue that nobody would empty again. The queue is moved out first, which leaves the
    // loop a list that does not change under it.
    _sendEventsDirectly = true;
    for (const Ptr<EventResponse>& event : std::exchange(_eventQueue, {}))
        DeliverEvent(event);
}

void ConnectionManager::DeliverEvent(const Ptr<EventResponse>& event) {
    // Listeners registered on the controller hear of an event before the proxy gets it.
    _eventController->InvokeEvent(*event);
    _eventProxy->PushServerEvent(event);
}

// Failures

// Before the first login the queue is empty, yet start-up waits.
bool ConnectionManager::IsAnybodyWaiting() const {
    return _initCallback || _connection->HasImportantRequests();
}

void ConnectionManager::OnError(const ServerException& error) {
    // Pings stop at every error. They begin again with the next login, or below when the loss is
    // hidden.
    _pingTimer.Dispose();
    if (Is<OutDatedModelException>(error)) {
        _connection->Dispose();
        // An outdated model is not put to the player: the game restarts at once.
        return Runner::RestartApp(Runner::RestartReason());
    }
    Log::Warning("[ConnectionManager] {0}", error.ToString());

    const bool lost = Is<NetworkException>(error) || Is<RequestTimeoutException>(error);
    if (lost && !IsAnybodyWaiting()) {
        Debug("No important requests in queue, hide error");
        // Nobody noticed the loss, so it does not use up the silent retry. The restarted ping
        // timer will be the next to need the connection.
        _allowRetry = true;
        _connection->Disconnect();
        StartPing();
    } else if ((lost || Is<UnauthorizedException>(error)) && std::exchange(_allowRetry, false)) {
        // The exchange is reached only for a loss or a refused session, so other errors leave the
        // retry unspent. Say a request times out twice with no ordinary answer between: the first
        // time lands here and the second brings the slow connection question. A second
        // Unauthorized goes to the restart question.
        _connection->Disconnect();
        _connection->Retry();
    } else if (Is<NetworkException>(error)) {
        const AutoReconnectTimer::Reconnect reconnect(this, [this](const Callback<void(bool)>& report) {
            // The player may have answered the window already, and then the timer has nothing left
            // to do.
            if (!_errorWindow)
                return;
            // Closed before the retry, as ShowErrorWindow turns away a second window and a new
            // failure could otherwise not ask.
            CloseErrorWindow();
            _connection->Retry();
            // Tells the timer that the retry has begun, not that it succeeded. A failed retry
            // comes back through OnError, which makes a new timer.
            report(true);
        });
        AskToReconnect(Keys::ServerConnectionErrorReconnectOrExit,
                       Make<AutoReconnectTimer>(Config().AutoReconnectTimeout, reconnect));
    } else if (lost) {
        // Without a timer the question stays until the player answers.
        AskToReconnect(Keys::ServerSlowConnectionReconnectOrExit, nullptr);
    } else if (!Is<DisallowedException>(error)) {
        // A DisallowedException does not get here: it is logged and opens no window. For the rest
        // the connection is given up, and a restart is the way on.
        _connection->Dispose();
        // The player's uid is filled in, while the user id is masked so that it does not appear on
        // the screen.
        AskToRestart(Text::Replace(
            Text::Replace(Localized(Keys::ServerClientServerOutOfSync), "{uid}", _uid.ToString()), "{userId}", "***"));
    }
}

void ConnectionManager::AskToRestart(std::string message) {
    ShowErrorWindow(std::move(message), Keys::ServerBtnRestart, nullptr,
                    {this, [] { Runner::RestartApp(Runner::RestartReason()); }});
}

void ConnectionManager::AskToReconnect(std::string_view messageKey, Ptr<AutoReconnectTimer> timer) {
    ShowErrorWindow(Localized(messageKey), Keys::ServerBtnReconnect, std::move(timer),
                    {this, [this] { _connection->Retry(); }});
}

void ConnectionManager::ShowErrorWindow(std::string message, std::string_view okKey, Ptr<AutoReconnectTimer> timer,
                                        Action ok) {
    // One question at a time: the first stays, and the later message, timer and action are
    // dropped.
    if (_errorWindow)
        return Log::Warning("[ConnectionManager] Error window already shown!");
    Log::Warning("[ConnectionManager] Show error window");
    // Before the runner is initialized no pause is taken, and _pause then keeps CloseErrorWindow
    // from giving one back.
    _pause = Runner::Initialized() && Tempo::PushPause(0);
    _pausedAt = Tempo::Resets();
    _errorWindow =
        ISystemWindows::Current->ShowServerError(std::move(message), Localized(okKey), Localized(Keys::ServerBtnExit),
                                                 std::move(timer), {this, [this, ok](bool confirmed) {
                                                                        // Closed before the action, so that the game's pause
                                                                        // has ended and a retry that fails at once can open
                                                                        // a new window.
                                                                        CloseErrorWindow();
                                                                        confirmed ? ok() : Runner::Exit();
                                                                    }});
}

void ConnectionManager::CloseErrorWindow() {
    // If the window opened at reset count 3 and a scene load has made it 4, the pause is gone
    // already, and a pop would take away one that belongs to somebody else.
    if (std::exchange(_pause, false) && Tempo::Resets() == _pausedAt)
        Tempo::PopPause(0);
    // The member is emptied before Close, so a call that comes back in meanwhile finds no window,
    // and closing twice does nothing.
    if (const Ref<IServerErrorWindow> window = std::exchange(_errorWindow, nullptr))
        window->Close();
}

} // namespace corvane
