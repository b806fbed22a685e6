#pragma once

#include "game/model/mechanics/stats/stat_param.h"

#include <string>
#include <string_view>

namespace corvane {

// The step of an evolution offer in a format of four values: the letter of the rank held, its colour, the letter of
// the rank offered and its colour, each colour as hex of the rank's own colour (white for a rank without one).
std::string EvolutionRankText(std::string_view format, Rank from, Rank to);

} // namespace corvane
