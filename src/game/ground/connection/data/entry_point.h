#pragma once

#include "game/ground/connection/player_id.h"
#include "game/ground/services/social_network.h"

namespace corvane {

// A social account that is linked to a player.
struct EntryPoint {
    SocialNetwork Network = SocialNetwork::Unknown;
    PlayerId Uid;
    std::string UserId; // The id at that network. It alone opens the account, so no text shows it.

    std::string ToString() const { return Args("(EntryPoint){{ Uid={0}, Network={1}, UserId=*** }}", Uid, Network); }
};

} // namespace corvane
