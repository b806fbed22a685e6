#pragma once

#include "base/signal.h"
#include "game/ground/app/container/manager.h"
#include "game/model/coop/network/network_messages.h"
#include "game/model/coop/network/start_parameters.h"

#include <cstdint>

namespace corvane {

class IObjectsManager;

// Why the co-op connection ended.
enum class DisconnectReason : int32_t {
    User = 0,
    Timeout = 1,
    Error = 2,
};

// Brings the two clients of a co-op battle together and carries their messages; a battle alone goes through it too,
// since its ships and enemies spawn through the objects registry.
//
// A game runs from `StartGame` to `Exit`. Alone, `PlayerEvent` and `MatchedEvent` are raised before `StartGame`
// returns, `ReadyEvent` before `SetReady` returns and `PlayEvent` before `Play` returns, also when they are called
// from a listener. A listener may call `Exit` or start the next game; the running call then stops at once.
class INetworkManager : public IManager {
public:
    Signal<> JoinedEvent;
    Signal<> ReadyEvent;
    // The partner's setup, or null alone.
    Signal<const SetupMessage*> PlayerEvent;
    Signal<> MatchedEvent;
    Signal<> PlayEvent;
    // True when the local player left.
    Signal<bool> LeaveEvent;
    // Every received message of a known kind, after the manager's own handling of it.
    using ReceivedEngineEvent = Signal<const MessageBase&>;
    ReceivedEngineEvent ReceivedEvent;
    Signal<DisconnectReason> DisconnectedEvent;
    Signal<> RemoteLeaveWarningEvent;
    Signal<> RemoteRestoreEvent;

    // Returns from the background allowed in one co-op game; negative for no limit.
    virtual int32_t PauseLimit() const = 0;
    virtual void SetPauseLimit(int32_t limit) = 0;
    // The registry of the current game. It is replaced at every start and exit, so it is never cached.
    virtual IObjectsManager& Objects() = 0;
    // This side holds the relay room's master role now; it may move during a game.
    virtual bool IsPrimaryPlayer() const = 0;
    // This side created the room; fixed for the whole game.
    virtual bool IsMaster() const = 0;
    virtual bool IsSinglePlayer() const = 0;
    virtual bool IsRemotePlayerConnected() const = 0;
    virtual bool IsConnected() const = 0;

    // Removes every cached message for which the processor returns true.
    virtual void ProcessMessagesFromCache(const Callback<bool(const MessageBase&)>& processor) = 0;
    // Dropped while not connected to a room, and always alone.
    virtual void Send(const MessageBase& message) = 0;
    virtual void SetReady() = 0;
    virtual void StartGame(const StartParameters& parameters) = 0;
    // Throws StateError "Players not ready" before the ready handshake is complete.
    virtual void Play() = 0;
    virtual void Exit() = 0;
    virtual void MoveAlone() = 0;
    virtual void ForceDisconnect() = 0;
};

} // namespace corvane
