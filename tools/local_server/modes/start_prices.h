#pragma once

#include "game/ground/connection/resource_id.h"
#include "local_server/core/turn.h"

#include <vector>

namespace corvane {

class ModeConfig;
class ModePointConfig;

struct MissionInfoReference;

// What a flight's start costs: the point's or the mode's price, and the power-ups bought with it.
namespace StartPrices {

// Refuses a start that names a ship that the player does not hold. An id that names no ship flies none of the
// account's and earns no ship's bonus, so it is let through as before.
void RequireOwnShip(Turn& turn, const MissionInfoReference& mission);

// The point's own price, else the mode's; a price that names nothing costs nothing.
void PayFor(Turn& turn, const ModeConfig& mode, const ModePointConfig& point);

// Pays the real price of each power-up and gives the modifiers that they switch on, in the order sent. An id that names
// no power-up, or one that the player cannot pay, refuses the start, and then the turn changes nothing.
std::vector<ResourceId> BuyPowerUps(Turn& turn, const std::vector<ResourceId>& powerUps);

} // namespace StartPrices
} // namespace corvane
