#pragma once

#include "local_server/core/turn.h"

namespace corvane::ModeBonusShips {

// The player's record of the bonus ships of that mode, made empty the first time that it is asked for.
BonusShipsData& Record(Turn& turn, ResourceId mode);
// Tells the client the record as it is now.
void Push(Turn& turn, const BonusShipsData& record);

} // namespace corvane::ModeBonusShips
