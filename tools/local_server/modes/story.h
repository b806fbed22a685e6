#pragma once

#include "local_server/core/turn.h"

#include <optional>

namespace corvane::Story {

// The number of the last story point that the player has completed, 0 when none.
int32_t Progress(Turn& turn);
// The same for any account's model.
int32_t Progress(const ServerData& model);
// The stars that the player holds on the points of a chapter of the story (0: the whole story): one for each
// complexity cleared at a point, up to three. A chapter that the story does not have holds none.
std::optional<int32_t> Stars(Turn& turn, int32_t chapter);

} // namespace corvane::Story
