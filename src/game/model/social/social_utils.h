#pragma once

#include "base/callback.h"
#include "game/ground/services/social_network.h"

namespace corvane {

// Signs the player in to a network and ties the account to the game profile, asking which profile to keep when the
// two differ.
namespace SocialUtils {

void LoginAndLink(SocialNetwork network, Callback<void(bool success)> callback);

} // namespace SocialUtils

} // namespace corvane
