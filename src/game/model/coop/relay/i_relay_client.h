#pragma once

#include "base/signal.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace corvane {

// What the relay client is doing. After connecting it enters the default lobby by itself.
enum class RelayState {
    Initial,
    ConnectingToMaster,
    JoinedLobby,
    Joining,
    Joined,
    Leaving,
    Disconnecting,
    Disconnected,
};

// Why the connection went.
enum class RelayDisconnectCause {
    None,
    Timeout,
    DisconnectByServer,
    Other,
};

// The event codes that the relay itself raises; a peer message uses 1 to 253.
namespace RelayEventCode {
inline constexpr uint8_t Leave = 254;
inline constexpr uint8_t Join = 255;
} // namespace RelayEventCode

// The parameter keys of a received event.
namespace RelayParameter {
inline constexpr uint8_t ActorNumber = 254;
inline constexpr uint8_t Content = 245;
} // namespace RelayParameter

// The operation codes whose answers arrive as operation responses.
namespace RelayOperation {
inline constexpr uint8_t Join = 226;
} // namespace RelayOperation

struct RelayRoomOptions {
    bool IsVisible = false;
    bool IsOpen = true;
    uint8_t MaxPlayers = 2;
    // Milliseconds for which a leaver's place, and an empty room, are kept.
    int32_t PlayerTtl = 0;
    int32_t EmptyRoomTtl = 0;
    // The events that a leaving player left in the room's cache go with it.
    bool CleanupCacheOnLeave = true;
};

struct RelayPlayer {
    int32_t ActorNumber = 0;
    bool IsMasterClient = false;
    // False while its place is only kept for it.
    bool IsActive = true;
};

struct RelayRoom {
    std::string Name;
    int32_t PlayerCount = 0; // Connected members only.
    int32_t MaxPlayers = 0;
    std::map<int32_t, RelayPlayer> Players;

    // The whole room, for logs.
    std::string ToString() const;
};

// One received event. A peer message's bytes are under `RelayParameter::Content`; a leave names its actor under
// `RelayParameter::ActorNumber`.
struct RelayEvent {
    uint8_t Code = 0;
    int32_t ActorNumber = 0;
    std::vector<uint8_t> Content;
};

struct RelayOperationResponse {
    uint8_t OperationCode = 0;
    int16_t ReturnCode = 0;
    std::string DebugMessage;
};

// What the client needs to be created. The session id stays in memory: a join carries only a hash of it.
struct RelayClientSettings {
    std::string MasterAddress; // "host:port"; empty for the cloud.
    std::string ApplicationId;
    std::string ApplicationVersion;
    int32_t PlayerId = 0;
    std::string SessionId;
    // Milliseconds: the longest wait for the connection, the silence after which it is taken as lost, and how long
    // a disconnect waits for the reliable events still on their way.
    int32_t ConnectTimeout = 5'000;
    int32_t SilenceTimeout = 10'000;
    int32_t DisconnectWait = 1'000;
};

// The real-time relay client of a co-op game. Its three signals are raised only from inside `Service`, on the thread
// that services it. `SendAcknowledgementsOnly` may be called from a second thread while the first services it; it
// keeps the connection alive and delivers nothing.
class IRelayClient {
public:
    using Factory = std::function<std::unique_ptr<IRelayClient>(const RelayClientSettings&)>;
    // The boot code plugs it in; without one, no co-op game can connect.
    static inline Factory Create;

    Signal<RelayState> StateChanged;
    Signal<const RelayEvent&> EventReceived;
    Signal<const RelayOperationResponse&> OperationResponse;

    virtual ~IRelayClient() = default;

    // Each returns whether connecting started.
    virtual bool ConnectToMaster() = 0;
    virtual bool ConnectToRegionMaster(const std::vector<std::string>& regions) = 0;

    virtual RelayState State() const = 0;
    virtual bool IsConnected() const = 0;
    virtual bool InRoom() const { return State() == RelayState::Joined; }
    virtual RelayDisconnectCause DisconnectedCause() const = 0;

    // Each returns whether the request was sent; the answer is an operation response of `RelayOperation::Join`.
    virtual bool JoinOrCreateRoom(const std::string& name, const RelayRoomOptions& options) = 0;
    virtual bool JoinRoom(const std::string& name) = 0;
    // To the other members of the room only, with no caching in the room.
    virtual bool RaiseEvent(uint8_t code, std::span<const uint8_t> content, bool reliable) = 0;

    // Null outside a room.
    virtual const RelayPlayer* LocalPlayer() const = 0;
    virtual const RelayRoom* CurrentRoom() const = 0;

    // Sends what is queued, then delivers what has arrived and every callback.
    virtual void Service() = 0;
    virtual void SendAcknowledgementsOnly() = 0;
    // Starts leaving the relay; the disconnected state follows.
    virtual void Disconnect() = 0;
};

} // namespace corvane
