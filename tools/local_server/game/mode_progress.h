#pragma once

#include "local_server/game/turn.h"

namespace corvane {

// The player's progress in the modes. The login lists each played mode with its generation time and its points,
// which may be empty but are never absent; every change is pushed as the client's mirror needs it.
namespace ModeProgress {

// The mode's record, made with no points and the given generation time when the player has none.
ServerData::Mode& Record(ServerData& model, ResourceId mode, DateTime generated);

// Keeps the best complexity so far and counts one more flight. Pushes "ModePointChanged" with the point's record.
void Complete(Turn& turn, ResourceId mode, int32_t point, int32_t complexity);

// Starts a new set of points: pushes each old point empty with "ModePointChanged" and forgets it, then sets the
// generation time and pushes "ModeChanged".
void Regenerate(Turn& turn, ResourceId mode, DateTime generated);

} // namespace ModeProgress
} // namespace corvane
