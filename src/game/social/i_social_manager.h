#pragma once

#include "game/app/container/manager.h"
#include "game/services/social_network.h"

#include <optional>
#include <string>

namespace corvane {

// Signs the player in to social networks.
class ISocialManager : public IManager {
public:
    // The player's id in a network that is signed in. It alone opens the account, so it is never logged.
    virtual std::optional<std::string> TryGetSocialId(SocialNetwork network) const = 0;
};

} // namespace corvane
