#pragma once

#include "base/fields/enum_info.h"

namespace corvane {

// Where the partner for a co-op game is looked for.
enum class CoopType : int32_t { World, Friends };
CORVANE_ENUM(CoopType, World, Friends)

} // namespace corvane
