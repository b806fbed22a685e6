#pragma once

#include "base/fields/enum_info.h"

namespace corvane {

// The grade of a ship or an item, from the lowest up.
enum class Rank : int32_t { None = -1, C, B, A, S, SS, SSS, X };
CORVANE_ENUM(Rank, None, C, B, A, S, SS, SSS, X)

} // namespace corvane
