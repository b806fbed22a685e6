#pragma once

#include "base/signal.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/connection/player_id.h"
#include "game/ground/services/social_network.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane {

// Signs the player in to social networks, remembers which of them sign in again at the next start, and knows the
// player's country.
class ISocialManager : public IManager {
public:
    // The social user id, if the sign-in gave one. It alone opens the account, so it is never logged.
    using LoginCallback = Callback<void(bool success, std::optional<std::string> socialUserId)>;

    // Raised once a provider's own sign-out has been applied here.
    Signal<SocialNetwork> NetworkLogoutEvent;

    // Lower case; "us" until the device's location is known.
    virtual const std::string& Country() const = 0;
    virtual bool IsSupported(SocialNetwork network) const = 0;
    virtual void Login(SocialNetwork network, LoginCallback callback) = 0;
    virtual void Logout(SocialNetwork network, Action callback) = 0;
    // `Unknown` keeps none.
    virtual void LogoutFromAllExcept(SocialNetwork keep, Action callback) = 0;
    // Answers before it returns.
    virtual void IsLoggedIn(SocialNetwork network, Callback<void(bool)> callback) = 0;
    // The player's id in a network that is signed in.
    virtual std::optional<std::string> TryGetSocialId(SocialNetwork network) const = 0;
    // The avatars that generated players may have, in config order.
    virtual const std::vector<AvatarId>& FakeAvatars() = 0;
};

} // namespace corvane
