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
// unlink. The callback hears whether the network no longer opens the account, and is signed out: removed by the
// server, or untied already; a refused unlink of a network that still opens the account leaves it signed in.
void UnlinkAndLogout(SocialNetwork network, std::string socialUserId, Callback<void(bool untied)> callback);

} // namespace SocialUtils

} // namespace corvane
