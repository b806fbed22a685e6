#pragma once

#include "local_server/core/turn.h"

namespace corvane {

// What anybody may know of a player, as the friends list and a co-op invitation show it.
ServerData::PlayerData PublicProfile(Turn& turn, int32_t uid, bool withItems);

} // namespace corvane
