/*
 * Runs the start handshake of a co-op game and carries the battle's messages to and from the
 * partner. The handshake has two steps, ready and play; each waits for both players, and a missing
 * partner is counted as having agreed. Incoming events are decoded, checked, handed to the handler
 * of their kind and then passed to the ReceivedEvent listeners. Outgoing messages leave at once,
 * except hit-point changes, which wait in a list until FlushHitpoints finds them due. A callback
 * may end the game, so methods remember _game and go on only while StillIn accepts it.
 */
#include "base/error.h"
#include "base/log.h"
#include "game/model/coop/network/message_factory.h"
#include "game/model/coop/network/network_manager.h"
#include "game/model/coop/network/network_manager_log.h"
#include "game/model/coop/relay/i_relay_client.h"

namespace corvane {

using network_log::Config;
using network_log::Fail;
using network_log::Info;

namespace {

// Bonus messages kept for objects that do not exist yet; a battle holds a few hundred at most.
constexpr size_t MessageCacheLimit = 4096;

// Null for an event whose code names no kind of message, and for one that is dropped. Throws when the content does not
// decode. A kind that the cache does not keep is decoded into the message that it was decoded into last, once nothing
// else holds that one, so that its lists and bytes keep their room from message to message.
std::shared_ptr<MessageBase> Decode(const RelayEvent& event, std::shared_ptr<MessageBase>& kept) {
    const MessageType& kind = MessageType::GetById(event.Code);
    if (kind == MessageType::Invalid)
        return nullptr;
    std::shared_ptr<MessageBase> message;
    // A count above 1 means that an earlier message of this kind is still in use, perhaps further
    // up the call stack; writing into it would change it under its reader, so a fresh one is made.
    // Empty content also takes the second branch, where the result may be null.
    if (kept && kept.use_count() == 1 && !event.Content.empty()) {
        kept->SetData(event.Content);
        message = kept;
    } else {
        // Kinds that go to the cache never enter the kept slot, since the cache holds on to each
        // message as it was received.
        message = Shared(MessageFactory::Create(kind, event.Content));
        if (message && !message->SaveToCache())
            kept = message;
    }
    if (!message) {
        Log::Error("[NM] An event of the kind {0} came without content; dropped", kind.Name());
        return nullptr;
    }
    // The partner's numbers reach positions, powers and hit points: one that is not finite is not let in.
    if (message->HasNonFinite()) {
        Log::Error("[NM] A {0} message holds a number that is not finite; dropped", kind.Name());
        return nullptr;
    }
    return message;
}

} // namespace

// The handshake

void NetworkManager::TakePathAlone() {
    // A listener of any event below may end this game, and the steps that remain must not then run
    // in the next one.
    const uint64_t game = _game;
    // The flag goes up before the event is raised, so that a nested call from a listener does not
    // raise it again. A null setup tells the listeners that no partner's message stands behind the
    // event.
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
    // Steps that the local player has not reached are left alone here: SetReady and Play run the
    // same checks when their time comes.
    if (!_readyEventSend && _localPlayerReady) {
        CheckReady();
        if (!StillIn(game))
            return;
    }
    if (!_playEventSend && _localPlayerPlay)
        CheckPlay();
}

// Only an equal version passes: with 5 here, both 4 and 6 end the connection. Success sets the
// flag without which OnSetup refuses the partner.
void NetworkManager::OnVersionCheck(const VersionCheckMessage& message) {
    const int32_t own = Config().Version;
    if (message.Version == own) {
        _versionCheckDone = true;
        return;
    }
    Fail("Remote player version not match: got {0}, required {1}", message.Version, own);
    HandleDisconnect(DisconnectReason::Error, false);
}

void NetworkManager::OnSetup(const SetupMessage& message) {
    Info("OnSetupMessage");
    // The battle scene is loaded once: a setup after the match is old news.
    if (_playerEventSend)
        return;
    // The version check has to arrive before the setup; a partner who skips it is treated like one
    // with the wrong version.
    if (!_versionCheckDone) {
        Fail("Got Setup msg, but no version check msg, remote client too old");
        HandleDisconnect(DisconnectReason::Error, false);
        return;
    }
    const uint64_t game = _game;
    // Both flags are set before the first event, so a second setup, or TakePathAlone called by a
    // listener, finds the match already announced.
    _playerEventSend = _matchedEventSend = true;
    PlayerEvent(&message);
    if (StillIn(game))
        MatchedEvent();
}

void NetworkManager::SetReady() {
    if (_localPlayerReady)
        return;
    // Sending or raising an event may release the last outside reference to the manager; this one
    // keeps it alive until the method returns.
    const Ptr<NetworkManager> hold(this);
    Info("SetReady");
    _localPlayerReady = true;
    // The timer starts before the check, because CheckReady stops it at once when the partner was
    // ready first.
    StartWait("READY");
    const uint64_t game = _game;
    Send(PlayerReadyMessage());
    if (StillIn(game))
        CheckReady();
}

void NetworkManager::OnPlayerReady() {
    if (_remotePlayerReady)
        return;
    Info("OnPlayerReadyMessage");
    _remotePlayerReady = true;
    CheckReady();
}

// Called whenever either side's state changes, so the order of arrival does not matter. If the
// partner is ready first, this call ends at NotReady, and the later SetReady completes the pair
// and raises the event.
void NetworkManager::CheckReady() {
    if (!_parameters.SinglePlayer && _localPlayerReady && !IsRemotePlayerConnected() && !_remotePlayerReady) {
        Info("Ready to play but room players count < 2, force second player ready");
        _remotePlayerReady = true;
    }
    // This can mark an absent partner ready before the local player is; the test below still waits
    // for the local player.
    if (_remoteLeave && !_remotePlayerReady) {
        Info("Ready to play but remote leave room, ready");
        _remotePlayerReady = true;
    }
    if (!_localPlayerReady || (!_parameters.SinglePlayer && !_remotePlayerReady) || _readyEventSend) {
        Info("CheckReady - NotReady");
        return;
    }
    Info("CheckReady - Ready");
    // Set before ReadyEvent, whose listeners may call back into the handshake. The event comes
    // last, so nothing here touches the state after a listener has changed it.
    _readyEventSend = true;
    StopWait("READY");
    ReadyEvent();
}

void NetworkManager::Play() {
    if (_localPlayerPlay)
        return;
    // Calling Play before both sides are ready is a caller's mistake and throws; a repeated call
    // has already returned quietly above. In single player the partner's flag does not count.
    if (!_localPlayerReady || (!_parameters.SinglePlayer && !_remotePlayerReady))
        throw StateError("Players not ready");
    const Ptr<NetworkManager> hold(this);
    Info("Send Play Msg");
    _localPlayerPlay = true;
    StartWait("PLAY");
    const uint64_t game = _game;
    Send(PlayMessage());
    if (StillIn(game))
        CheckPlay();
}

void NetworkManager::OnPlayerPlay() {
    if (_remotePlayerPlay)
        return;
    Info("OnPlayerPlayMessage");
    _remotePlayerPlay = true;
    CheckPlay();
}

// The second step follows the rules of CheckReady, with the play flags in place of the ready ones.
void NetworkManager::CheckPlay() {
    if (!_parameters.SinglePlayer && _localPlayerPlay && !IsRemotePlayerConnected() && !_remotePlayerPlay) {
        Info("Ready to play but room players count < 2, set RemotePlayerPlay=true");
        _remotePlayerPlay = true;
    }
    if (_remoteLeave && !_remotePlayerPlay) {
        Info("Ready to play but remote leave room, set RemotePlayerPlay=true");
        _remotePlayerPlay = true;
    }
    if (!_localPlayerPlay || (!_parameters.SinglePlayer && !_remotePlayerPlay) || _playEventSend) {
        Info("CheckPlay - NotPlay");
        return;
    }
    Info("CheckPlay - Play");
    _playEventSend = true;
    StopWait("PLAY");
    // Set before the event, so that its listeners already see the game as playing.
    _isPlaying = true;
    PlayEvent();
}

void NetworkManager::StartWait(std::string_view event) {
    if (!_waitTimer)
        return;
    // Converted before the division to keep fractions: 2500 milliseconds give 2.5 seconds, not 2.
    const double timeout = static_cast<double>(Config().EventsTimeout) / 1000;
    Info("Start wait timer at event {0} to {1} seconds...", event, timeout);
    _waitTimer->Start(timeout, {this, [this] {
                                    Info("WaitTimer callback! Skip network initialization, got singlePlayer");
                                    MoveAlone();
                                }});
}

// Both steps share one timer, and the name serves the log alone: a stop ends whichever wait is
// running.
void NetworkManager::StopWait(std::string_view event) {
    if (!_waitTimer || !_waitTimer->IsStarted())
        return;
    Info("Stop wait timer by event: {0}", event);
    _waitTimer->Stop();
}

// The traffic

void NetworkManager::Send(const MessageBase& message) {
    const MessageType& kind = message.Type();
    // Changes to one object add up while they wait: -10 followed by -5 leaves as a single message
    // of -15.
    if (kind == MessageType::HitPointsChanged) {
        const auto& change = static_cast<const HitpointsChangedMessage&>(message);
        for (HitpointsChangedMessage& pending : _hitpointsChangedMessages) {
            if (pending.ObjectId == change.ObjectId) {
                // The pending change keeps its age: the sum leaves when the first of its parts is due.
                pending.Value += change.Value;
                return;
            }
        }
        _hitpointsChangedMessages.push_back(change);
        _hitpointsChangedMessages.back().Time = 0;
        return;
    }
    // Changes still waiting for an object that is going away are dropped, or they would reach the
    // partner after the message that removes it.
    if (kind == MessageType::BeforeDestroyObject || kind == MessageType::DestroyObject) {
        const uint64_t id = static_cast<const ObjectMessageBase&>(message).ObjectId;
        std::erase_if(_hitpointsChangedMessages,
                      [id](const HitpointsChangedMessage& pending) { return pending.ObjectId == id; });
    }
    SendAtOnce(message);
}

// Without a connection the message is dropped, not queued, so nothing sent here is repeated after
// a reconnect.
void NetworkManager::SendAtOnce(const MessageBase& message) {
    if (_parameters.SinglePlayer || !IsConnected())
        return;
    const uint8_t code = message.Type().GetIdForSend();
    message.GetData(_sendBuffer);
    _client->RaiseEvent(code, _sendBuffer, message.Reliable);
}

void NetworkManager::FlushHitpoints(float deltaTime) {
    // Walked by index, so that what leaves keeps the list's order.
    for (size_t i = 0; i < _hitpointsChangedMessages.size();) {
        HitpointsChangedMessage& pending = _hitpointsChangedMessages[i];
        pending.Time += deltaTime;
        // With a window of 0.1 and frames of 0.04 seconds, a change waits at 0.04 and 0.08 and
        // leaves in the third frame, at 0.12.
        if (pending.Time < _hpChangeTimeout) {
            ++i;
            continue;
        }
        // Copied because the erase ends the reference. The index stays put afterwards, as the next
        // entry has moved into this place.
        const HitpointsChangedMessage message = pending;
        _hitpointsChangedMessages.erase(_hitpointsChangedMessages.begin() + static_cast<ptrdiff_t>(i));
        SendAtOnce(message);
    }
}

void NetworkManager::OnMessageEvent(const RelayEvent& event) {
    std::shared_ptr<MessageBase> message;
    try {
        message = Decode(event, _decoded[MessageType::GetById(event.Code).Id()]);
    } catch (const std::exception& error) {
        Log::Exception(error);
        HandleDisconnect(DisconnectReason::Error, false);
        return;
    }
    // Outside the try block, so that an exception from a handler is not mistaken for content that
    // failed to decode.
    if (message)
        HandleMessage(message);
}

void NetworkManager::HandleMessage(const std::shared_ptr<MessageBase>& message) {
    const uint64_t game = _game;
    if (message->SaveToCache()) {
        // The partner is not trusted to stop: past the limit the oldest make room, as they are the likeliest to name
        // objects that will never come.
        if (_messageCache.size() >= MessageCacheLimit) {
            if (!std::exchange(_messageCacheFull, true))
                Log::Warning("[NM] The message cache holds {0} messages; the oldest make room", MessageCacheLimit);
            _messageCache.erase(_messageCache.begin());
        }
        _messageCache.push_back(message);
    }
    // Held for the whole dispatch, so that the registry outlives a handler that ends the game.
    const Ptr<ObjectsManager> objects = Registry();
    const MessageType& kind = message->Type();
    const MessageBase& any = *message;
    // The casts rely on each kind standing for one message class, as its MessageType entry lays
    // down. A kind without a branch here goes straight to the ReceivedEvent listeners.
    if (kind == MessageType::PlayerReady)
        OnPlayerReady();
    else if (kind == MessageType::PlayMessage)
        OnPlayerPlay();
    else if (kind == MessageType::Setup)
        OnSetup(static_cast<const SetupMessage&>(any));
    else if (kind == MessageType::VersionCheck)
        OnVersionCheck(static_cast<const VersionCheckMessage&>(any));
    else if (kind == MessageType::EndMissionMessage)
        _isEndMissionReceived = true;
    else if (kind == MessageType::Spawn)
        objects->OnSpawnMessage(static_cast<const SpawnMessage&>(any));
    else if (kind == MessageType::HitPointsChanged)
        objects->OnHitpointsChangedMessage(static_cast<const HitpointsChangedMessage&>(any));
    else if (kind == MessageType::BeforeDestroyObject)
        objects->OnBeforeDestroyMessage(static_cast<const BeforeDestroyObjectMessage&>(any));
    else if (kind == MessageType::DestroyObject)
        objects->OnDestroyMessage(static_cast<const DestroyObjectMessage&>(any));
    else if (kind == MessageType::DestroyAllRemoteExcept)
        objects->OnDestroyAllRemoteExcept(static_cast<const DestroyAllRemoteExcept&>(any));
    else if (kind == MessageType::PickupObjectMessage)
        objects->OnPickupObjectMessage(static_cast<const PickupObjectMessage&>(any));
    else if (kind == MessageType::ShipSleepMessage)
        objects->OnShipSleepMessage(static_cast<const ShipSleepMessage&>(any));
    // A handler may have ended the game, as a failed version check can; the message then belongs
    // to no current game and is not passed on.
    if (StillIn(game))
        ReceivedEvent(any);
}

} // namespace corvane
