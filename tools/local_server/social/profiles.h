#pragma once

#include "game/ground/connection/player_id.h"
#include "local_server/core/turn.h"

#include <vector>

namespace corvane {

// What anybody may know of a player, as the friends list and a co-op invitation show it.
ServerData::PlayerData PublicProfile(Turn& turn, int32_t uid, bool withItems);

// The avatars that made-up pilots wear, in the config's order: all but those kept for real pilots.
std::vector<AvatarId> BotAvatars();

// The face of a pilot whom nobody plays, drawn from its id as the client draws a generated player's, so that the
// opponent whom a briefing shows is the one whom its raid log and its debriefing show: an avatar that bots may wear,
// and a flag.
int32_t DrawnAvatar(int32_t uid);
int32_t DrawnCountry(int32_t uid);

} // namespace corvane
