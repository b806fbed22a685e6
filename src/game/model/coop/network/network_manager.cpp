/*
 * Runs the connection of a co-op game from StartGame to Exit, including the retries after a loss
 * and the fallback to playing alone. OnUpdate services the relay client, whose signals lead to the
 * state, response and event handlers, while a second thread sends acknowledgements. Nearly every
 * way of losing the connection ends in HandleDisconnect, which either plans a retry or closes the
 * connection for good. Listeners may end or restart the game from inside an event, so the code
 * notes _game beforehand and asks StillIn before it touches the state again.
 */
#include "game/model/coop/network/network_manager.h"

#include "base/error.h"
#include "base/log.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/app/manager_types.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_login_manager.h"
#include "game/ground/foundation/dispatcher/observable_utils.h"
#include "game/model/coop/network/message_factory.h"
#include "game/model/coop/network/network_manager_config.h"
#include "game/model/coop/network/network_manager_log.h"
#include "game/model/coop/relay/i_relay_client.h"

#include <chrono>
#include <sstream>

namespace corvane {

using network_log::Config;
using network_log::Fail;
using network_log::Info;

namespace {

// A return from the background longer ago than this no longer counts as the start of a lost connection.
constexpr double PauseRestoreGrace = 10.0;
// In seconds, as is the pause below.
constexpr float JoinRetryDelay = 1.0f;
constexpr float ReconnectPause = 1.0f;
constexpr auto AcknowledgementPeriod = std::chrono::milliseconds(100);

// The clock behind the disconnect and pause time stamps, in seconds; a stamp of -1 means not set.
double Now() {
    return Time::Real();
}

const char* StateName(RelayState state) {
    switch (state) {
    case RelayState::Initial: return "Initial";
    case RelayState::ConnectingToMaster: return "ConnectingToMaster";
    case RelayState::JoinedLobby: return "JoinedLobby";
    case RelayState::Joining: return "Joining";
    case RelayState::Joined: return "Joined";
    case RelayState::Leaving: return "Leaving";
    case RelayState::Disconnecting: return "Disconnecting";
    case RelayState::Disconnected: return "Disconnected";
    }
    return "Unknown";
}

const char* CauseName(RelayDisconnectCause cause) {
    switch (cause) {
    case RelayDisconnectCause::None: return "None";
    case RelayDisconnectCause::Timeout: return "Timeout";
    case RelayDisconnectCause::DisconnectByServer: return "DisconnectByServer";
    case RelayDisconnectCause::Other: return "Other";
    }
    return "Other";
}

const char* ReasonName(DisconnectReason reason) {
    switch (reason) {
    case DisconnectReason::User: return "User";
    case DisconnectReason::Timeout: return "Timeout";
    case DisconnectReason::Error: return "Error";
    }
    return "Error";
}

// Empty pieces are dropped: "a;;b;" gives a and b, and an empty text gives an empty list.
std::vector<std::string> SplitRegions(const std::string& text) {
    std::vector<std::string> regions;
    std::stringstream stream(text);
    for (std::string region; std::getline(stream, region, ';');) {
        if (!region.empty())
            regions.push_back(region);
    }
    return regions;
}

} // namespace

// The thread may run before the constructor returns, so the mutex, the condition and the stop flag
// have to be declared ahead of _thread. It keeps references to the client and the pause flag, and
// both must outlive it.
NetworkManager::AcknowledgementThread::AcknowledgementThread(IRelayClient& client, const std::atomic<bool>& pause)
    : _thread([this, &client, &pause] { Run(client, pause); }) {}

// Blocks until a send in progress has returned; the sleep between two sends is cut short by Stop.
NetworkManager::AcknowledgementThread::~AcknowledgementThread() {
    Stop();
    if (_thread.joinable())
        _thread.join();
}

void NetworkManager::AcknowledgementThread::Stop() {
    {
        // The flag changes under the mutex, so the thread cannot miss the wake-up between testing
        // the flag and falling asleep.
        const std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
}

// Ends on Stop or when the client reports Disconnected. While the application is paused it keeps
// waking but sends nothing.
void NetworkManager::AcknowledgementThread::Run(IRelayClient& client, const std::atomic<bool>& pause) {
    Info("/TR/ client connected, start thread");
    std::unique_lock lock(_mutex);
    while (!_stop && client.State() != RelayState::Disconnected) {
        if (!pause) {
            // The client is called without the lock, so that Stop does not have to wait for a send
            // to finish.
            lock.unlock();
            try {
                // An exception leaving the thread's function would end the process, so it is
                // logged and the loop goes on.
                client.SendAcknowledgementsOnly();
            } catch (const std::exception& error) {
                Log::Exception(error);
            }
            lock.lock();
        }
        _wake.wait_for(lock, AcknowledgementPeriod, [this] { return _stop; });
    }
    Info("/TR/ client disconnected, exit thread");
}

namespace {

// More bodies than a battle has hurt at once, each with its change waiting to be summed and sent.
constexpr size_t MostPendingHitpointChanges = 512;

} // namespace

NetworkManager::NetworkManager() {
    _messageCache.reserve(1000);
    // Room for the hit point changes of every body that a busy battle hurts within one wait, so that a hit never
    // asks the heap for more in play.
    _hitpointsChangedMessages.reserve(MostPendingHitpointChanges);
}

NetworkManager::~NetworkManager() {
    // The thread must not outlive the client that it serves.
    _sendThread.reset();
    if (_registeredForPause)
        Global::Unregister(this);
}

// The relay's settings come from the login data and the configs; a game alone reads neither.
void NetworkManager::Declare(Dependencies& needs) {
    INetworkManager::Declare(needs);
    needs.Require<IServerManager, IAssetManager>();
}

void NetworkManager::Init(IContainer&, Action ready) {
    // ResetState leaves the limit alone, so it carries over from one game to the next.
    _pauseLimit = Config().LimitAppPauseInGame;
    LoopManager::Register(this);
    ready();
}

void NetworkManager::OnShutdown() {
    const Ptr<NetworkManager> hold(this);
    LoopManager::Unregister(this);
    if (_registeredForPause)
        Global::Unregister(this);
    _registeredForPause = false;
    CancelTimers();
    _started = false;
    // The listeners go before the client does, so nothing that its release sets off reaches them.
    for (auto* event :
         {&JoinedEvent, &ReadyEvent, &MatchedEvent, &PlayEvent, &RemoteLeaveWarningEvent, &RemoteRestoreEvent})
        event->Clear();
    PlayerEvent.Clear();
    LeaveEvent.Clear();
    ReceivedEvent.Clear();
    DisconnectedEvent.Clear();
    ReleaseClient();
    // The member is emptied first, so a call that comes back during the release does not meet the
    // registry being released.
    if (const Ptr<ObjectsManager> objects = std::exchange(_objectsManager, nullptr))
        objects->Release();
}

IObjectsManager& NetworkManager::Objects() {
    if (!_objectsManager)
        _objectsManager = Make<ObjectsManager>(*this);
    return *_objectsManager;
}

// Returns an owning pointer, which keeps the registry alive through a call in which a listener
// starts the next game and ResetState replaces it. Objects() is called to make one if there is
// none.
Ptr<ObjectsManager> NetworkManager::Registry() {
    Objects();
    return _objectsManager;
}

bool NetworkManager::IsPrimaryPlayer() const {
    if (!_client || !_client->InRoom())
        return false;
    const RelayPlayer* player = _client->LocalPlayer();
    return player && player->IsMasterClient;
}

bool NetworkManager::IsRemotePlayerConnected() const {
    // Once PlayerLeave has set _remoteLeave the answer is false, whatever the room's player count
    // says.
    if (!_client || !_client->InRoom() || _remoteLeave)
        return false;
    const RelayRoom* room = _client->CurrentRoom();
    return room && room->PlayerCount == 2;
}

bool NetworkManager::IsConnected() const {
    return _client && _client->IsConnected() && _client->InRoom();
}

void NetworkManager::ProcessMessagesFromCache(const Callback<bool(const MessageBase&)>& processor) {
    // A processor may add to the cache or walk it again: the walk goes over a copy.
    const std::vector<std::shared_ptr<MessageBase>> walk = _messageCache;
    // Messages added during the walk are not visited. One that a nested walk removed is still
    // offered here, and stays alive because the copy shares it; erasing it a second time does
    // nothing.
    for (const std::shared_ptr<MessageBase>& message : walk) {
        if (processor(*message))
            std::erase(_messageCache, message);
    }
}

// Starting and ending a game

void NetworkManager::StartGame(const StartParameters& parameters) {
    const Ptr<NetworkManager> hold(this);
    Info("StartGame(): {0}", parameters.ToString());
    // A game started without an exit from the last, as from a listener, must not hear that game's relay or timers.
    ReleaseClient();
    CancelTimers();
    _parameters = parameters;
    MessageType::Reset();
    _hitpointsChangedMessages.clear();
    // Stops the old wait timer and clears the flags and counters, so what the new game sets has to
    // come after it.
    ResetState();
    // Read after ResetState, which has just counted it up; an earlier reading would be the number
    // of the last game.
    const uint64_t game = _game;
    _waitTimer = Make<WaitTimer>();
    _pauseAppCount = 0;
    _pause = false;
    if (!_registeredForPause)
        Global::Register(this);
    _registeredForPause = true;
    _isStarted = true;
    _roomName = parameters.RoomName;
    _isMaster = parameters.IsMaster;
    // Both paths can raise events before they return, so the room name, the role and the
    // parameters are already in place.
    if (parameters.SinglePlayer)
        TakePathAlone();
    else
        Connect();
    // If a listener has exited or started another game meanwhile, _started belongs to that game
    // and is left as it is.
    if (StillIn(game))
        _started = true;
}

void NetworkManager::Exit() {
    const Ptr<NetworkManager> hold(this);
    Info("Exit");
    CleanUp();
}

void NetworkManager::CleanUp() {
    Info("CleanUp");
    // Cleared first: when a listener exits from inside the client's service call, OnUpdate tests
    // this flag again afterwards and skips its flush.
    _started = false;
    // Comes before the reset so that queued messages still go out over the live connection.
    ReleaseClient();
    if (const Ptr<WaitTimer> timer = std::exchange(_waitTimer, nullptr))
        timer->Stop();
    CancelTimers();
    if (_registeredForPause)
        Global::Unregister(this);
    _registeredForPause = false;
    _pause = false;
    if (_objectsManager)
        _objectsManager->Release();
    ResetState();
}

// StartGame, CleanUp and OnShutdown rely on this to silence the last game's timers, so a new timer
// token has to be added here. The wait timer is separate and is stopped by ResetState.
void NetworkManager::CancelTimers() {
    _waitRoomToken.Dispose();
    _reconnectPauseToken.Dispose();
    _waitRemoteReconnectToken.Dispose();
    _joinWaitToken.Dispose();
}

void NetworkManager::ResetState() {
    Info("ResetState");
    // Makes StillIn fail for calls that are still running in the game before. Exit comes through
    // here too, so leaving a game counts as a change just as starting one does.
    ++_game;
    _messageCache.clear();
    _messageCacheFull = false;
    _hitpointsChangedMessages.clear();
    if (_objectsManager)
        _objectsManager->Release();
    // The old registry stays alive for a call that is still running on it; the next game gets a fresh one.
    _objectsManager = Make<ObjectsManager>(*this);
    // All three are unset, so the first loss of the new game opens its own reconnect window.
    _disconnectTime = _pauseStartTime = _pauseRestoreTime = -1;
    _pauseAppCount = 0;
    _remoteLeave = _isEndMissionReceived = _versionCheckDone = _isPlaying = _isStarted = false;
    _playerEventSend = _matchedEventSend = _readyEventSend = _playEventSend = false;
    _localPlayerReady = _remotePlayerReady = _localPlayerPlay = _remotePlayerPlay = false;
    _hpChangeTimeout = Config().HpChangeTimeout;
    if (const Ptr<WaitTimer> timer = std::exchange(_waitTimer, nullptr))
        timer->Stop();
}

// The connection

void NetworkManager::Connect() {
    Info("Connect");
    const NetworkManagerConfig& config = Config();
    LoginData::GameServer::RealtimeServer record;
    if (const Ref<ILoginManager> login = AppController::Login())
        record = login->Data().gameServer.realtimeServer;
    const std::string cloudId = record.CoopCloudApplicationId().value_or("");
    // A login record marked for use decides alone, and otherwise the config does. A record that
    // asks for the cloud without a cloud id therefore gives false, and its own address is used.
    const bool useCloud =
        record.use ? record.cloud && !cloudId.empty() : config.UseCloud && !config.ApplicationId.value_or("").empty();
    RelayClientSettings settings;
    settings.ApplicationId = record.use ? cloudId : config.ApplicationId.value_or("");
    settings.MasterAddress = record.use ? record.address : config.LobbyServerAddress.value_or("");
    Info("Use cloud: {0}, master address: {1}", useCloud, useCloud ? std::string() : settings.MasterAddress);
    // The cloud is reached by application id with no address. A lobby server is reached by
    // address, and its application name comes from the config even when the address came from the
    // login data.
    if (useCloud)
        settings.MasterAddress.clear();
    else
        settings.ApplicationId = config.LobbyServerApplicationName.value_or("");
    settings.ApplicationVersion = config.ApplicationVersion.value_or("");
    // The relay admits the players of the room's flight by their id and their session, whose id stays in memory.
    if (const Ref<IConnectionManager> connection = AppContainerHolder::GetOptional<IConnectionManager>()) {
        settings.PlayerId = connection->Uid().Id;
        settings.SessionId = connection->SessionId();
    }
    // Kept for JoinOrCreate, which compares it with the current session before each join.
    _sessionId = settings.SessionId;

    // A new client takes the place of one that was lost.
    ReleaseClient();
    if (!IRelayClient::Create) {
        // No relay client is plugged in: the game goes on alone, as after a refused connect.
        Log::Error("[NetworkManager] No relay client is plugged in, so the relay connection of a co-op game cannot "
                   "be made; the game goes on alone");
        if (_isPlaying)
            HandleDisconnect(std::nullopt, true);
        else
            TakePathAlone();
        return;
    }
    _client = IRelayClient::Create(settings);
    bool connecting = false;
    if (_client) {
        // Subscribed before connecting, so that a state change during the connect call is not
        // missed.
        _clientTokens.push_back(_client->StateChanged.Subscribe(this, &NetworkManager::OnStateChanged));
        _clientTokens.push_back(_client->EventReceived.Subscribe(this, &NetworkManager::OnRelayEvent));
        _clientTokens.push_back(_client->OperationResponse.Subscribe(this, &NetworkManager::OnOperationResponse));
        connecting = useCloud ? _client->ConnectToRegionMaster(SplitRegions(config.CloudRegionIds()))
                              : _client->ConnectToMaster();
    }
    if (connecting) {
        // Started once the connect has been accepted, because the thread ends as soon as it sees
        // the client disconnected.
        _sendThread = std::make_unique<AcknowledgementThread>(*_client, _pause);
        Info("Connecting...");
        return;
    }
    Fail("Can't connect to server: {0}\nFallback into singleplayer mode",
         CauseName(_client ? _client->DisconnectedCause() : RelayDisconnectCause::Other));
    ObservableUtils::ReleaseTokens(_clientTokens);
    // This can run inside the service call of the client before it, as when a session change is
    // found on entering the lobby. A client dropped at such a time is parked until OnUpdate is out
    // of the service call.
    if (_client) {
        if (_servicing)
            _releasedClients.push_back(std::move(_client));
        _client.reset();
    }
    // During play a refused connect is one more failed attempt: the retries go on while the window is open, and the
    // partner's ship goes when it closes.
    if (_isPlaying)
        HandleDisconnect(std::nullopt, true);
    else
        TakePathAlone();
}

void NetworkManager::OnStateChanged(RelayState state) {
    const Ptr<NetworkManager> hold(this);
    Info("Client state changed: {0}", StateName(state));
    switch (state) {
    case RelayState::Disconnected:
        if (_client && _client->DisconnectedCause() != RelayDisconnectCause::None &&
            _client->DisconnectedCause() != RelayDisconnectCause::DisconnectByServer)
            Fail("Disconnect DisconnectedCause {0}", CauseName(_client->DisconnectedCause()));
        // No reason is forced, so a final disconnect takes its reason from the client's cause.
        HandleDisconnect(std::nullopt, true);
        break;
    case RelayState::Joined: OnJoinedRoom(); break;
    case RelayState::JoinedLobby:
        Info("Join or create room");
        JoinOrCreate();
        break;
    default: break;
    }
}

void NetworkManager::JoinOrCreate() {
    // Also reached from the retry timer, and by then the client may be gone or in another state.
    if (!_client || _client->State() != RelayState::JoinedLobby)
        return;
    _joinWaitToken.Dispose();
    // The game signed in again since the client was made, as after a cut of its own connection: the relay would
    // refuse every join that carries the session before, so a client of the current one takes its place.
    if (const Ref<IConnectionManager> connection = AppContainerHolder::GetOptional<IConnectionManager>()) {
        if (const std::string session = connection->SessionId(); !session.empty() && session != _sessionId) {
            Info("The game's session has changed since the relay connection was made: connect again");
            Connect();
            return;
        }
    }
    if (_isPlaying) {
        if (!ReconnectAllowed()) {
            Info("Reconnect timeout, exit game");
            HandleDisconnect(DisconnectReason::Timeout, false);
            return;
        }
        // A reconnecting player always joins, even the room's creator.
    } else if (_isMaster) {
        Info("Create room: {0}...", _roomName);
        // One time serves both as how long a lost player's place is kept and as how long an empty
        // room lives on, so a room that both players dropped out of can still be rejoined within
        // it.
        const int32_t ttl = Config().PlayerTtl;
        const RelayRoomOptions options{.IsVisible = false,
                                       .IsOpen = true,
                                       .MaxPlayers = 2,
                                       .PlayerTtl = ttl,
                                       .EmptyRoomTtl = ttl,
                                       .CleanupCacheOnLeave = true};
        if (!_client->JoinOrCreateRoom(_roomName, options)) {
            Fail("Can't create room");
            // Nothing is retried, but the wait for the partner is still bounded.
            StartRoomTimer();
        }
        return;
    }
    Info("Try to join room {0}...", _roomName);
    // A timer already running is kept, so repeated tries share one deadline.
    StartRoomTimer();
    _client->JoinRoom(_roomName);
}

void NetworkManager::OnOperationResponse(const RelayOperationResponse& response) {
    const Ptr<NetworkManager> hold(this);
    // A successful join is handled through the Joined state instead. A refused one is tried again
    // after the delay, until the room timer ends the attempts.
    if (response.OperationCode != RelayOperation::Join || response.ReturnCode == 0)
        return;
    Info("Can't join room (code={0}), wait some time...", response.ReturnCode);
    StartRoomTimer();
    _joinWaitToken.Dispose();
    _joinWaitToken = ObservableUtils::Timer(JoinRetryDelay, {this, [this] {
                                                                 // The fired timer's token is given up first, because
                                                                 // JoinOrCreate disposes the token and may lead to a
                                                                 // new timer being stored in it.
                                                                 _joinWaitToken = {};
                                                                 JoinOrCreate();
                                                             }});
}

void NetworkManager::StartRoomTimer() {
    // Restarting it on each retry would push the deadline back without end.
    if (_waitRoomToken)
        return;
    const int32_t timeout = Config().WaitRoomTimeout;
    Info("Start room timeout timer ({0}ms)...", timeout);
    // The setting is in milliseconds and the timer takes seconds: 30000 becomes 30.
    _waitRoomToken = ObservableUtils::Timer(static_cast<float>(timeout) / 1000, {this, &NetworkManager::OnRoomTimeout});
}

void NetworkManager::OnRoomTimeout() {
    const Ptr<NetworkManager> hold(this);
    _waitRoomToken = {};
    _joinWaitToken.Dispose();
    Info("Second player room not found. Stop game");
    // With no retry allowed, a game that has not begun to play goes on alone, and one in play
    // loses the partner's objects.
    HandleDisconnect(DisconnectReason::Timeout, false);
}

void NetworkManager::OnJoinedRoom() {
    const RelayRoom* room = _client ? _client->CurrentRoom() : nullptr;
    Info("OnJoinedToRoom: room={0}", room ? room->ToString() : std::string());
    _waitRoomToken.Dispose();
    _joinWaitToken.Dispose();
    // The loss is over; the next one starts a fresh reconnect window.
    _disconnectTime = -1;
    if (!_isPlaying) {
        JoinedEvent();
        return;
    }
    const uint64_t game = _game;
    // Joining during play is a return after a loss, so the partner is sent this side's objects
    // again before listeners hear of the restore.
    Registry()->SendSyncLocalObjectMsg();
    if (StillIn(game))
        RemoteRestoreEvent();
}

void NetworkManager::OnRelayEvent(const RelayEvent& event) {
    const Ptr<NetworkManager> hold(this);
    // A handler's failure stops here and does not travel up through the client that raised the
    // event.
    try {
        if (event.Code == RelayEventCode::Leave)
            OnLeaveEvent(event);
        else if (event.Code == RelayEventCode::Join)
            OnJoinEvent();
        else
            OnMessageEvent(event);
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

void NetworkManager::OnJoinEvent() {
    _joinWaitToken.Dispose();
    const RelayRoom* room = _client ? _client->CurrentRoom() : nullptr;
    Info("Event: join, room: {0}", room ? room->ToString() : std::string());
    if (_isPlaying) {
        const uint64_t game = _game;
        Registry()->SendSyncLocalObjectMsg();
        if (!StillIn(game))
            return;
        RemoteRestoreEvent();
        if (!StillIn(game))
            return;
        // Stops the countdown that would remove the returned partner. It stands after the StillIn
        // checks because the tokens would otherwise be those of a newer game.
        _waitRemoteReconnectToken.Dispose();
        _waitRoomToken.Dispose();
        return;
    }
    // Nothing is sent while the room has 1 of its 2 players; the join that fills it starts the
    // exchange of version and setup.
    if (!room || room->PlayerCount != room->MaxPlayers)
        return;
    _waitRoomToken.Dispose();
    Info("SendSetupMessage");
    Send(VersionCheckMessage(Config().Version));
    Send(SetupMessage(_parameters.CurrentPower, _parameters.MaxPower));
}

void NetworkManager::OnLeaveEvent(const RelayEvent& event) {
    const RelayPlayer* local = _client ? _client->LocalPlayer() : nullptr;
    const int32_t localActor = local ? local->ActorNumber : 0;
    Info("Event: leave eventData={0}, actorNumber={1}, _client.LocalPlayer.ID={2}", event.Code, event.ActorNumber,
         localActor);
    if (local && event.ActorNumber == localActor) {
        Info("Local player leve, dispatch event");
        PlayerLeave(true);
        return;
    }
    _waitRemoteReconnectToken.Dispose();
    // Before play there is nothing to come back to: the connection closes and the game goes on
    // alone.
    if (!_isPlaying) {
        HandleDisconnect(DisconnectReason::Error, false);
        return;
    }
    // The partner's battle is already over, so its return is not waited for.
    if (_isEndMissionReceived) {
        Info("Dispatch remote leave message");
        PlayerLeave(false);
        return;
    }
    const uint64_t game = _game;
    RemoteLeaveWarningEvent();
    if (!StillIn(game))
        return;
    Info("Remote player leave, start reconnect timer...");
    // The partner's objects stay until this runs out or OnJoinEvent disposes it. The setting is in
    // milliseconds.
    _waitRemoteReconnectToken =
        ObservableUtils::RealTimer(static_cast<double>(Config().ReconnectWaitTimeout) / 1000,
                                   {this, [this] {
                                        const Ptr<NetworkManager> hold(this);
                                        _waitRemoteReconnectToken = {};
                                        Info("Reconnect timeout expired, kill remote player objects, dispatch leave");
                                        PlayerLeave(false);
                                    }});
}

// Counts the missing partner as ready and playing, so a handshake that was waiting for it can
// complete. Either check may raise events, hence the StillIn test after each.
void NetworkManager::PlayerLeave(bool local) {
    const uint64_t game = _game;
    // Set first, so that listeners called from here on see the partner as not connected.
    _remoteLeave = true;
    if (!_remotePlayerReady) {
        _remotePlayerReady = true;
        CheckReady();
        if (!StillIn(game))
            return;
    }
    if (!_remotePlayerPlay) {
        _remotePlayerPlay = true;
        CheckPlay();
        if (!StillIn(game))
            return;
    }
    // Raised before the partner's objects are destroyed, so listeners can still find them.
    LeaveEvent(local);
    if (StillIn(game))
        Registry()->DestroyRemoteObjects();
}

// The window runs from the first loss: with a retry timeout of 30000 and a loss at 100 s, tries
// are allowed until just before 130 s. A pause count equal to the limit still passes, and a
// negative limit switches that test off.
bool NetworkManager::ReconnectAllowed() const {
    return _isPlaying && Now() - _disconnectTime < static_cast<double>(Config().ReconnectRetryTimeout) / 1000 &&
           (_pauseLimit < 0 || _pauseAppCount <= _pauseLimit) && _parameters.AllowReconnect;
}

void NetworkManager::HandleDisconnect(std::optional<DisconnectReason> forced, bool mayReconnect) {
    StopWait("DISCONNECT");
    const double now = Now();
    if (_pauseRestoreTime > 0 && now - _pauseRestoreTime > PauseRestoreGrace)
        _pauseStartTime = -1;
    // Later failures keep the first time, so retrying does not lengthen the window. If the
    // application was in the background from 50 to 58 s and the loss shows at 60 s, the window
    // starts at 50. Had it returned at 45 s, more than the grace before, it would start at 60.
    if (_disconnectTime < 0)
        _disconnectTime = _pauseStartTime > 0 && _pauseStartTime < now ? _pauseStartTime : now;

    const uint64_t game = _game;
    if (mayReconnect && ReconnectAllowed()) {
        RemoteLeaveWarningEvent();
        // A retry already planned is left to run, so several failures in a row lead to one
        // attempt.
        if (!StillIn(game) || _reconnectPauseToken)
            return;
        _reconnectPauseToken = ObservableUtils::Timer(ReconnectPause, {this, &NetworkManager::OnReconnectPause});
        return;
    }

    // The connection ends, and nothing that was waiting for it may end it again.
    _waitRoomToken.Dispose();
    _joinWaitToken.Dispose();
    _reconnectPauseToken.Dispose();
    // A forced reason wins. Otherwise a timeout stays a timeout, no cause counts as the user's
    // doing and the rest, a disconnect by the server included, is an error. Without a client the
    // reason remains User.
    DisconnectReason reason = DisconnectReason::User;
    if (forced)
        reason = *forced;
    else if (_client) {
        switch (_client->DisconnectedCause()) {
        case RelayDisconnectCause::Timeout: reason = DisconnectReason::Timeout; break;
        case RelayDisconnectCause::None: reason = DisconnectReason::User; break;
        default: reason = DisconnectReason::Error; break;
        }
    }
    if (_client)
        Info("disconnect: {0}, {1}", CauseName(_client->DisconnectedCause()), ReasonName(reason));
    else
        Info("disconnect: {0}", ReasonName(reason));
    // Comes after the cause has been read, since it takes the client away.
    ReleaseClient();
    // In play the battle continues without the partner's objects; before play the game switches to
    // the path for one player.
    if (_isPlaying)
        Registry()->DestroyRemoteObjects();
    else
        TakePathAlone();
    // Told last, when the manager is already in its new state, and not at all if the steps above
    // led to another game.
    if (StillIn(game))
        DisconnectedEvent(reason);
}

void NetworkManager::OnReconnectPause() {
    const Ptr<NetworkManager> hold(this);
    _reconnectPauseToken = {};
    // Asked again because the window may have closed during the pause; HandleDisconnect then finds
    // the same and takes its final path.
    if (ReconnectAllowed()) {
        Info("Try reconnect to coop server...");
        Connect();
    } else {
        HandleDisconnect(std::nullopt, true);
    }
}

void NetworkManager::ReleaseClient() {
    if (!_client)
        return;
    Info("ReleaseClient");
    ObservableUtils::ReleaseTokens(_clientTokens);
    // Inside the client's own service call the thread may be waiting for that call to end: it is joined once the call
    // has returned, and the client lives until then.
    if (_sendThread) {
        _sendThread->Stop();
        if (_servicing)
            _releasedThreads.push_back(std::move(_sendThread));
        _sendThread.reset();
    }
    // Moved out before the last service call, so that a nested ReleaseClient finds no client and
    // returns.
    std::unique_ptr<IRelayClient> client = std::move(_client);
    if (client->IsConnected()) {
        Info("Disconnect client");
        // Nothing reaches this manager any more: this call only sends what is queued, such as an end of mission.
        client->Service();
        client->Disconnect();
    }
    // A listener may release the client from inside its service call, which still runs on it.
    if (_servicing)
        _releasedClients.push_back(std::move(client));
}

void NetworkManager::OnUpdate(float deltaTime) {
    if (!_started)
        return;
    const Ptr<NetworkManager> hold(this);
    if (_client) {
        // The handlers may replace _client during the call, so the call runs on this pointer; a
        // client released meanwhile is parked and stays valid.
        IRelayClient* client = _client.get();
        // A count and not a flag, so that after a nested update the parked objects are freed by
        // the outermost one.
        ++_servicing;
        try {
            client->Service();
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
        if (--_servicing == 0) {
            // Threads go before clients: destroying a thread joins it, and until then it may still
            // use its client.
            _releasedThreads.clear();
            _releasedClients.clear();
        }
    }
    // Tested again because the service call may have ended the game.
    if (_started)
        FlushHitpoints(deltaTime);
}

void NetworkManager::OnPause(bool pause) {
    const Ptr<NetworkManager> hold(this);
    const double now = Now();
    if (pause) {
        // The acknowledgement thread reads this flag and stops sending while it is set.
        _pause = true;
        _pauseStartTime = now;
        return;
    }
    _pause = false;
    // Counted at the return. With a limit of 2, the second return is allowed and the third
    // disconnects.
    ++_pauseAppCount;
    _pauseRestoreTime = now;
    if (_parameters.SinglePlayer)
        return;
    // A background period that began before this game, when nothing listened, is none that the game knows of: it
    // would otherwise count from the application's start.
    if (_pauseStartTime >= 0 && now - _pauseStartTime >= static_cast<double>(Config().PlayerBackgroundTimeout) / 1000)
        Info("Background timeout reached, disconnect");
    else if (_pauseLimit >= 0 && _pauseAppCount > _pauseLimit)
        Info("Pause limit reached ({0}/{1}), disconnect", _pauseAppCount, _pauseLimit);
    else
        return;
    if (_client && _client->IsConnected()) {
        // Sent before the disconnect, whose release of the client services it once more and so
        // gets this message out. The flags tell the partner that this side left early and that its
        // own battle must not complete because of it.
        Send(EndMissionMessage(false, true, true));
        HandleDisconnect(DisconnectReason::Error, false);
    }
}

void NetworkManager::MoveAlone() {
    const Ptr<NetworkManager> hold(this);
    // Works before play, where HandleDisconnect leads to the path for one player; during play or
    // without a room it does nothing.
    if (!_isPlaying && IsConnected())
        HandleDisconnect(DisconnectReason::Timeout, false);
}

void NetworkManager::ForceDisconnect() {
    const Ptr<NetworkManager> hold(this);
    // Unlike MoveAlone this also works during play, where the partner's objects are removed and no
    // reconnect follows.
    if (IsConnected())
        HandleDisconnect(DisconnectReason::User, false);
}

} // namespace corvane
