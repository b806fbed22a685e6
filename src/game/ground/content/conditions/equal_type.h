#pragma once

#include "base/fields/enum_info.h"

namespace corvane {

// How a condition compares a value with its bound.
enum class EqualType : int32_t { Less, LessOrEqual, Equal, MoreOrEqual, More };
CORVANE_ENUM(EqualType, Less, LessOrEqual, Equal, MoreOrEqual, More)

} // namespace corvane
