#pragma once

#include "game/ground/connection/link/server_connection_data.h"
#include "game/ground/services/social_network.h"

#include <optional>

namespace corvane {

// What the login service answers: who the player is, and where and whether to play. Times are Unix seconds.
struct LoginData {
    struct GameServer {
        struct Maintenance {
            int64_t underwayTill = 0;
            int64_t underwaySince = 0;
            int64_t deltaEnd = 0;
            int32_t state = 0;
        };

        struct Update {
            std::string version; // Empty if there is none.
            bool force = false;
        };

        // The relay for co-op.
        struct RealtimeServer {
            bool use = false;
            bool cloud = false;
            std::string address;
            std::string hash;

            std::optional<std::string> CoopCloudApplicationId() const;
        };

        std::string instance;
        std::string ip;
        uint16_t port = 0;
        Maintenance maintenance;
        Update availableUpdate;
        RealtimeServer realtimeServer;
        bool forApproval = false;

        ServerAddress Address() const { return {ip, port}; }
    };

    struct BanInfo {
        uint32_t reasonId = 0; // A BanConfig, or 0.
        int32_t expiresAt = 0;
        int32_t deltaEnd = 0;
    };

    // These two are the request's, not the answer's.
    SocialNetwork network = SocialNetwork::Unknown;
    std::string userId;

    std::string id;
    std::string session;
    GameServer gameServer;
    bool isValid = false;
    BanInfo banInfo;

    // Keys may be in any case, or missing. Throws for anything but a JSON object with values of the right kinds.
    static LoginData Parse(std::string_view body);
    // Without its secrets.
    std::string ToString() const;
};

} // namespace corvane
