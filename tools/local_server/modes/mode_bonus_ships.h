#pragma once

#include "local_server/core/turn.h"

#include <vector>

namespace corvane::ModeBonusShips {

// The player's record of the bonus ships of that mode, made empty the first time that it is asked for.
BonusShipsData& Record(Turn& turn, ResourceId mode);
// Tells the client the record as it is now.
void Push(Turn& turn, const BonusShipsData& record);
// The ships of the player's items, each once, in the order of the items: what bonus ships are picked from.
std::vector<ResourceId> OwnedShips(Turn& turn);

} // namespace corvane::ModeBonusShips
