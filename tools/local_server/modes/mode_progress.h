#pragma once

#include "local_server/core/turn.h"

namespace corvane {

// The player's progress in the modes. The login lists each played mode with its generation time and its points,
// which may be empty but are never absent; every change is pushed as the client's mirror needs it.
namespace ModeProgress {

// The mode's record, made with no points and the given generation time when the player has none. Times are kept in
// whole seconds, as the wire carries them.
ServerData::Mode& Record(ServerData& model, ResourceId mode, DateTime generated);

// Puts the point's record in place of the one it had, and pushes it with "ModePointChanged". A mode played for the
// first time is pushed with "ModeChanged" before it.
void Set(Turn& turn, ResourceId mode, const ServerData::MapModePoint& point);

// Keeps the best complexity so far and counts one more flight. Pushes "ModePointChanged" with the point's record.
void Complete(Turn& turn, ResourceId mode, int32_t point, int32_t complexity);

// Starts a new set of points: pushes each old point empty with "ModePointChanged" and forgets it, then sets the
// generation time and pushes "ModeChanged".
void Regenerate(Turn& turn, ResourceId mode, DateTime generated);

} // namespace ModeProgress
} // namespace corvane
