#pragma once

#include "base/fields/describe.h"
#include "game/ground/connection/data/mission_complexity.h"
#include "game/ground/connection/data/rank.h"

namespace corvane {

// One row of the table between ship ranks and mission complexities that the mode manager config holds.
struct ComplexityRankResolver {
    corvane::Rank Rank = corvane::Rank::None;
    MissionComplexity Complexity = MissionComplexity::None;

    static void Describe(Fields<ComplexityRankResolver>& f);
};

} // namespace corvane
