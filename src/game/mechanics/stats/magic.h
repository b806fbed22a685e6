#pragma once

#include "game/mechanics/stats/stat_param.h"

namespace corvane {

// The balance formulas that turn a row of the stat table into the stats of one item.
namespace Magic {

// The stats of an item of that group and rank at that level. Throws when the stat table lacks the group or rank.
ParamValues CalcValues(StatGroup group, Rank rank, int32_t level, float levelShift,
                       const ParamValues& baseValuesWeight);

// The second half of CalcValues, once the rows are looked up: the base values with the rank's share of the level
// values spread over them by weight, plus the rank's values and the level's.
ParamValues CalcValuesBase(int32_t level, float levelShift, const ParamValues& baseValuesWeight,
                           const StatBonusConfig& rankBaseConfig, const ParamValues& valuesBase,
                           const ParamValues& valuesPerRank, const ParamValues& valuesPerLevel);

} // namespace Magic

} // namespace corvane
