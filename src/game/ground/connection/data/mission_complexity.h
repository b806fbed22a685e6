#pragma once

#include "base/fields/enum_info.h"

namespace corvane {

// How hard a mission is played. The values are flags on the wire, though a mission has one of them.
enum class MissionComplexity : int32_t {
    None = 0,
    Easy = 1,
    Normal = 2,
    Hard = 4,
    TeamUpBronze = 8,
    TeamUpSilver = 16,
    TeamUpGold = 32,
    Brutal = 64,
};
CORVANE_ENUM(MissionComplexity, None, Easy, Normal, Hard, TeamUpBronze, TeamUpSilver, TeamUpGold, Brutal)

} // namespace corvane
