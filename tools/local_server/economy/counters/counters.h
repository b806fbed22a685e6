#pragma once

#include "game/ground/connection/data/mission_result_data.h"
#include "local_server/core/turn.h"

namespace corvane {

// The totals that the server keeps for the player, for the counters of `counters.yaml`. Each change pushes
// "CounterChanged".
namespace Counters {

inline constexpr std::string_view Folder = "counters";

void Add(Turn& turn, ResourceId counter, int32_t delta);
// What a flight adds: missions played, enemies destroyed and distance flown.
void CountMission(Turn& turn, ResourceId mode, const MissionResultData& result);
// A currency collected, or spent when delta is negative.
void CountCurrency(Turn& turn, ResourceId currency, int32_t delta);

} // namespace Counters
} // namespace corvane
