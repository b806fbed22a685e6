#pragma once

#include "game/ground/windows/battleship_menu_type.h"

namespace corvane {

// What the carrier's screens share about its stages.
namespace PlatformUIUtility {

// The stage that a lobby entry stands for, from 0, or -1: each stage's own entry, and the tech-point generator on it
// (the middle generator on the first stage, the left on the second, the right on the third).
int32_t GetPlatformIndexByType(BattleshipMenuType type);
// The lobby's entry of a stage, from 0; None for any other index.
BattleshipMenuType GetStageTypeByIndex(int32_t platformIndex);

} // namespace PlatformUIUtility

} // namespace corvane
