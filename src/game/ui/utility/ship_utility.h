#pragma once

#include "base/object.h"

namespace corvane {

class EvolutionCardConfig;
class ItemConfig;
class ItemData;
class ShipData;

// What the screens show and check of the player's ships: their evolution cards and the cost of their levels.
namespace ShipUtility {

// The ship's own card: the first of the ship cards that evolves it.
Ptr<EvolutionCardConfig> GetEvolutionCardFromShip(const ItemConfig& ship);
// The player's item of the ship's card; none when there is no card or none is owned.
Ptr<ItemData> GetEvolutionItem(const ItemConfig& ship);
// False for no ship, a rank without a rank info and a ship at its rank's highest level; else whether the player can
// pay for the next level.
bool IsUpgradeCurrencyEnough(const ShipData* ship);

} // namespace ShipUtility
} // namespace corvane
