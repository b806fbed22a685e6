#pragma once

#include "game/ground/connection/data/mission_result_data.h"
#include "game/ground/connection/data/mode_point_records.h"
#include "game/ground/connection/data/reward_records.h"
#include "local_server/core/turn.h"

namespace corvane {

class UniversalEventModeConfig;

// The server's side of the universal event's bonus ships: the day's ships, drawn from the player's own, that earn the
// event's bonus rewards once each.
namespace UniversalEvent {

// The universal event of that id; null for any other mode.
Ptr<UniversalEventModeConfig> Mode(ResourceId mode);
// The event whose bonus ships fly a point of the mode: the event itself, or the event of its tutorial.
Ptr<UniversalEventModeConfig> FlownFor(ResourceId mode);

// Draws the day's bonus ships: from each group of RerollBonusShipsInfo, PeekCount of the player's own ships of it.
// A free draw takes a use of the free-reroll day limit, else of the interval limit, and is refused when neither has
// one left; a paid one costs the real RerollBonusPrice. "BonusShips" is pushed before the answer.
PointShipsData RerollBonusShips(Turn& turn, const UniversalEventModeConfig& mode, bool free);

// The end of a won flight: a bonus ship of the day that flew it earns BonusShipRewards and is used up.
std::vector<Ptr<RewardResponse>> EndFlight(Turn& turn, const UniversalEventModeConfig& mode,
                                           const MissionResultData& result);

} // namespace UniversalEvent
} // namespace corvane
