#pragma once

#include "base/object.h"

#include <cstdint>

namespace corvane {

class IModeData;
class ModeConfig;
class ShipData;

// What the lobby does with a game mode: open its missions, or say why it is closed, and which ship a point asks for.
namespace ModesUtility {

// The missions screen of an available mode, else the lobby's base menu when that screen does not open; a closed
// mode shows its warning and opens nothing.
void SelectGameMode(const Ptr<ModeConfig>& modeConfig, bool pushToStack = true);
// The player's ship of the kind that the point needs, or the player's ship when it needs none.
Ptr<ShipData> GetRequiredShip(const IModeData* mode, int32_t pointNumber);

} // namespace ModesUtility
} // namespace corvane
