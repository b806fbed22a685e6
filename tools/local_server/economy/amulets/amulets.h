#pragma once

#include "local_server/core/turn.h"

namespace corvane {

class AmuletConfig;

// The player's amulets on the server. Every change pushes "AmuletChanged" with the whole record.
namespace Amulets {

// Makes an unfinished amulet of the kind: its ship is drawn from the kind's ships, and one modifier by weight from
// each of its lists. Gives its id; ids start at 1.
uint32_t Grant(Turn& turn, const AmuletConfig& config);

// Refuses an id that the player does not own.
ServerData::Amulet& Require(Turn& turn, uint32_t id);

void Push(Turn& turn, const ServerData::Amulet& amulet);

// The ship drawn anew, or the modifiers at the indexes.
void DrawShip(const AmuletConfig& config, ServerData::Amulet& amulet);
void DrawModifier(const AmuletConfig& config, ServerData::Amulet& amulet, size_t index);

} // namespace Amulets
} // namespace corvane
