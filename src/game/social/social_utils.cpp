#include "game/social/social_utils.h"

#include "base/error.h"

namespace corvane {

void SocialUtils::LoginAndLink(SocialNetwork network, Callback<void(bool success)> callback) {
    NotBuilt("signing in and linking an account through its entry points");
    // Whoever waits must not wait for ever: the account was not linked.
    if (callback)
        callback(false);
}

} // namespace corvane
