#pragma once

#include "game/ground/engine_utils/date_time_interval.h"
#include "local_server/core/turn.h"

#include <optional>

namespace corvane {

// The active interval of one of the player's rules at the turn's moment, or nothing while it is not active or the
// player has no such rule.
std::optional<DateTimeInterval> ActiveInterval(Turn& turn, ResourceId rule);

} // namespace corvane
