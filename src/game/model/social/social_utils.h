#pragma once

#include "base/callback.h"
#include "game/ground/services/social_network.h"

namespace corvane {

// Signs the player in to a network and ties the account to the game profile, asking which profile to keep when the
// two differ; and unties it again.
namespace SocialUtils {

void LoginAndLink(SocialNetwork network, Callback<void(bool success)> callback);

// A network signed in to for a link whose end the game has not heard: it may open no account, or another one, so that
// it is no start's way in until it is found tied to the account. Kept on the device, and saved at once.
bool IsLinkInDoubt(SocialNetwork network);
void SetLinkInDoubt(SocialNetwork network, bool inDoubt);

// Unties a network that the player is signed in to from the account, and signs out of it: the settings' sign out and
// unlink. The callback hears whether the server removed it; a refused unlink leaves the network signed in.
void UnlinkAndLogout(SocialNetwork network, std::string socialUserId, Callback<void(bool removed)> callback);

} // namespace SocialUtils

} // namespace corvane
