#pragma once

#include "game/ground/windows/battleship_menu_type.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace corvane {

class Object;
struct CarrierStageData;

// What the carrier's screens share about its stages.
namespace PlatformUIUtility {

// The stage that a lobby entry stands for, from 0, or -1: each stage's own entry, and the tech-point generator on it
// (the middle generator on the first stage, the left on the second, the right on the third).
int32_t GetPlatformIndexByType(BattleshipMenuType type);
// The lobby's entry of a stage, from 0; None for any other index.
BattleshipMenuType GetStageTypeByIndex(int32_t platformIndex);

// Whether the player holds the price of a practice flight against the own carrier, as the server takes it: the
// practice point's price, else its mode's. When not, the player is shown the way to more as a briefing shows it (the
// energy purchase popup in its not-enough form for energy), and the flight is not to be asked for: the server would
// refuse it, and a refused start is an error that sends the game back to its start.
bool CanPayPractice();

// Asks for a practice flight against those stages, when there are some and the player can pay for it (otherwise a
// warning, or the way to the price), behind the loading window until the server answers, so that a second tap cannot
// send a second flight.
void FlyPractice(const Object& owner, std::optional<std::vector<std::optional<CarrierStageData>>> stages);

} // namespace PlatformUIUtility

} // namespace corvane
