#pragma once

#include "base/fields/enum_info.h"
#include "game/ground/content/configs/manager_config.h"

#include <optional>
#include <string>

namespace corvane {

// The co-op network manager's settings: the protocol version, the relay to use, and the timeouts of a co-op game. Its
// byte form is its fields in the order below and nothing else.
class NetworkManagerConfig final : public ManagerConfig<NetworkManagerConfig> {
public:
    // The relay cloud's regions.
    enum class Region : int32_t { America = 1, Europe = 2, Asia = 4, Japan = 8, Australia = 16 };

    // Sent to the partner, whose version must be the same.
    int32_t Version = 0;
    // The relay cloud, when the login data names no relay; needs ApplicationId.
    bool UseCloud = false;
    // How long the relay keeps a disconnected player's place, and an empty room, in milliseconds.
    int32_t PlayerTtl = 30000;
    // How long a joining player looks for the room, in milliseconds.
    int32_t WaitRoomTimeout = 30000;
    std::optional<std::string> ApplicationVersion;
    // How long a playing client waits for a partner who left, in milliseconds.
    int32_t ReconnectWaitTimeout = 30000;
    // How long a client tries to reconnect after its own connection was lost, in milliseconds.
    int32_t ReconnectRetryTimeout = 25000;
    // The longest stay in the background that a co-op game survives, in milliseconds.
    int32_t PlayerBackgroundTimeout = 25000;
    // The handshake's wait for the partner after SetReady and after Play, in milliseconds.
    int32_t EventsTimeout = 30000;
    // A self-hosted relay, when the login data names none.
    std::optional<std::string> LobbyServerAddress;
    std::optional<std::string> LobbyServerApplicationName;
    // The relay cloud's application, when the login data names no relay.
    std::optional<std::string> ApplicationId;
    Region CloudRegions{};
    // Returns from the background allowed in one co-op game; negative for no limit.
    int32_t LimitAppPauseInGame = 3;
    // The window in which the hit-point changes of one object are merged, in seconds.
    float HpChangeTimeout = 0.1f;
    // The least time between two position messages of one object, in seconds.
    float FastPositionSendTimeout = 0.03333f;
    // The divisor of the per-frame smoothing of a partner's positions.
    float PositionInterpolateSteps = 7;

    // The relay's code for one region; "eu" for anything else.
    static std::string RegionToString(Region region);
    // The codes of the regions in CloudRegions, in the order of their values, joined by ";"; "eu" for none.
    std::string CloudRegionIds() const;

    static void Describe(Fields<NetworkManagerConfig>& f);
};

CORVANE_FLAGS(NetworkManagerConfig::Region, America, Europe, Asia, Japan, Australia)

} // namespace corvane
