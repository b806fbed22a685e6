#pragma once

#include "local_server/game/turn.h"

#include <optional>

namespace corvane::Story {

// The number of the last story point that the player has completed, 0 when none.
int32_t Progress(Turn& turn);
// The stars that the player holds in a chapter of the story: one for each complexity cleared at a point, up to three.
// The server does not know the chapters' point ranges yet, so every chapter counts the stars of the whole story.
std::optional<int32_t> Stars(Turn& turn, int32_t chapter);

} // namespace corvane::Story
