/*
 * Takes a game through its handshake: StartGame resets what the last game left and announces the
 * player and the match, then SetReady and Play each set a local flag and raise their event once
 * both sides count as done. An absent partner does not hold the handshake up, so a lone player
 * passes at once. Listeners run inside these calls and may exit or start another game; ResetState
 * counts _game up so that a call can notice this and stop.
 */
#include "game/coop/network/network_manager.h"

#include "base/error.h"
#include "base/log.h"
#include "game/app/container/container.h"
#include "game/app/manager_types.h"

namespace corvane {

namespace {

// How long each side of the handshake waits for the partner, in seconds of real time.
constexpr double EventsTimeout = 30;

} // namespace

NetworkManager::NetworkManager() {
    _messageCache.reserve(1000);
}

// The relay's settings come from the login data and the configs; a game alone reads neither.
void NetworkManager::Declare(Dependencies& needs) {
    INetworkManager::Declare(needs);
    needs.Require<IServerManager, IAssetManager>();
}

void NetworkManager::Init(IContainer&, Action ready) {
    ready();
}

void NetworkManager::OnShutdown() {
    _started = false;
    for (auto* event :
         {&JoinedEvent, &ReadyEvent, &MatchedEvent, &PlayEvent, &RemoteLeaveWarningEvent, &RemoteRestoreEvent})
        event->Clear();
    PlayerEvent.Clear();
    LeaveEvent.Clear();
    ReceivedEvent.Clear();
    DisconnectedEvent.Clear();
    if (const Ptr<ObjectsManager> objects = std::exchange(_objectsManager, nullptr))
        objects->Release();
}

// Created on first use, so it also serves before any game. StartGame and Exit replace the registry
// with a new one, so fetch it again for each game instead of keeping the reference.
IObjectsManager& NetworkManager::Objects() {
    if (!_objectsManager)
        _objectsManager = Make<ObjectsManager>(*this);
    return *_objectsManager;
}

// The processor answers true for a message it has dealt with, which removes it; the others stay in
// order for a later pass.
void NetworkManager::ProcessMessagesFromCache(const Callback<bool(const MessageBase&)>& processor) {
    std::erase_if(_messageCache, [&](const std::unique_ptr<MessageBase>& message) { return processor(*message); });
}

void NetworkManager::Send(const MessageBase&) {
    // Without a room there is nobody to hear it; alone there never is one.
}

void NetworkManager::StartGame(const StartParameters& parameters) {
    // Listeners may drop the last reference to this manager while the call still runs.
    const Ptr<NetworkManager> hold(this);
    Log::Info("[NM] StartGame(): {0}", parameters.ToString());
    _parameters = parameters;
    ResetState();
    const uint64_t game = _game;
    _waitTimer = Make<WaitTimer>();
    _isStarted = true;
    _roomName = parameters.RoomName;
    _isMaster = parameters.IsMaster;
    if (!parameters.SinglePlayer)
        NotBuilt("the relay connection of a co-op game");
    // Alone, and a co-op game that cannot connect, go on alone.
    TakePathAlone();
    // A listener may have called Exit meanwhile, and the flag must not then mark a game that is
    // over.
    if (StillIn(game))
        _started = true;
}

// The ready and play steps are here for a local side that asked for them before its events went
// out. If a MatchedEvent listener calls SetReady, ReadyEvent is raised inside that call, and
// _readyEventSend makes this path skip the step.
void NetworkManager::TakePathAlone() {
    const uint64_t game = _game;
    if (!_playerEventSend) {
        _playerEventSend = true;
        PlayerEvent(nullptr);
        if (!StillIn(game))
            return;
    }
    if (!_matchedEventSend) {
        _matchedEventSend = true;
        MatchedEvent();
        if (!StillIn(game))
            return;
    }
    if (!_readyEventSend && _localPlayerReady) {
        CheckReady();
        if (!StillIn(game))
            return;
    }
    if (!_playEventSend && _localPlayerPlay)
        CheckPlay();
}

// Works once a game, since the flag stays set until the next reset. The wait starts before
// CheckReady because a completed check stops it; alone, it starts and stops within this call.
void NetworkManager::SetReady() {
    if (_localPlayerReady)
        return;
    const Ptr<NetworkManager> hold(this);
    Log::Info("[NM] SetReady");
    _localPlayerReady = true;
    StartWait("READY");
    Send(PlayerReadyMessage());
    CheckReady();
}

void NetworkManager::CheckReady() {
    if (!_parameters.SinglePlayer && _localPlayerReady && !_remotePlayerReady) {
        Log::Info("[NM] Ready to play but room players count < 2, force second player ready");
        _remotePlayerReady = true;
    }
    if (_remoteLeave && !_remotePlayerReady) {
        Log::Info("[NM] Ready to play but remote leave room, ready");
        _remotePlayerReady = true;
    }
    // Alone, the partner's flag is not asked for. The last condition keeps a repeated check from
    // raising the event twice.
    if (!_localPlayerReady || (!_parameters.SinglePlayer && !_remotePlayerReady) || _readyEventSend) {
        Log::Info("[NM] CheckReady - NotReady");
        return;
    }
    Log::Info("[NM] CheckReady - Ready");
    // Flag and timer are settled before the event, and nothing follows it, since a listener may
    // call Play or reset the game.
    _readyEventSend = true;
    StopWait("READY");
    ReadyEvent();
}

void NetworkManager::Play() {
    if (_localPlayerPlay)
        return;
    // Play may only follow a completed ready step; alone, the local SetReady is enough.
    if (!_localPlayerReady || (!_parameters.SinglePlayer && !_remotePlayerReady))
        throw StateError("Players not ready");
    const Ptr<NetworkManager> hold(this);
    Log::Info("[NM] Send Play Msg");
    _localPlayerPlay = true;
    StartWait("PLAY");
    Send(PlayMessage());
    CheckPlay();
}

// Same course as CheckReady with the play flags. _isPlaying is set before the event, so listeners
// already find the game playing.
void NetworkManager::CheckPlay() {
    if (!_parameters.SinglePlayer && _localPlayerPlay && !_remotePlayerPlay) {
        Log::Info("[NM] Ready to play but room players count < 2, set RemotePlayerPlay=true");
        _remotePlayerPlay = true;
    }
    if (_remoteLeave && !_remotePlayerPlay) {
        Log::Info("[NM] Ready to play but remote leave room, set RemotePlayerPlay=true");
        _remotePlayerPlay = true;
    }
    if (!_localPlayerPlay || (!_parameters.SinglePlayer && !_remotePlayerPlay) || _playEventSend) {
        Log::Info("[NM] CheckPlay - NotPlay");
        return;
    }
    Log::Info("[NM] CheckPlay - Play");
    _playEventSend = true;
    StopWait("PLAY");
    _isPlaying = true;
    PlayEvent();
}

// Starting again replaces the wait in progress, so READY and PLAY share one timer and at most one
// wait runs.
void NetworkManager::StartWait(std::string_view event) {
    if (!_waitTimer)
        return;
    Log::Info("[NM] Start wait timer at event {0} to {1} seconds...", event, EventsTimeout);
    _waitTimer->Start(EventsTimeout, {this, [this] {
                                          Log::Info("[NM] WaitTimer callback! Skip network initialization, got "
                                                    "singlePlayer");
                                          MoveAlone();
                                      }});
}

void NetworkManager::StopWait(std::string_view event) {
    if (!_waitTimer || !_waitTimer->IsStarted())
        return;
    Log::Info("[NM] Stop wait timer by event: {0}", event);
    _waitTimer->Stop();
}

void NetworkManager::MoveAlone() {
    // Only a game that is connected to a room and not yet playing has anywhere to move from.
}

void NetworkManager::ForceDisconnect() {
    // Only a game that is connected to a room can be disconnected.
}

void NetworkManager::Exit() {
    const Ptr<NetworkManager> hold(this);
    Log::Info("[NM] Exit");
    CleanUp();
}

void NetworkManager::CleanUp() {
    Log::Info("[NM] CleanUp");
    _started = false;
    if (const Ptr<WaitTimer> timer = std::exchange(_waitTimer, nullptr))
        timer->Stop();
    ResetState();
}

void NetworkManager::ResetState() {
    Log::Info("[NM] ResetState");
    // Counted first, so a call further up the stack that still holds the old number finds StillIn
    // false once it resumes.
    ++_game;
    _messageCache.clear();
    if (_objectsManager)
        _objectsManager->Release();
    // The old registry stays alive for a call that is still running on it; the next game gets a fresh one.
    _objectsManager = Make<ObjectsManager>(*this);
    _remoteLeave = _isEndMissionReceived = _isPlaying = _isStarted = false;
    _playerEventSend = _matchedEventSend = _readyEventSend = _playEventSend = false;
    _localPlayerReady = _remotePlayerReady = _localPlayerPlay = _remotePlayerPlay = false;
    if (const Ptr<WaitTimer> timer = std::exchange(_waitTimer, nullptr))
        timer->Stop();
}

} // namespace corvane
