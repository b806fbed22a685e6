#pragma once

#include "base/fields/enum_info.h"

namespace corvane {

// Whether a second player can join a mode's missions. The numbers are shared with the server.
enum class ModeCoopType : int32_t { None = 0, Coop = 1, Help = 2 };
CORVANE_ENUM(ModeCoopType, None, Coop, Help)

} // namespace corvane
