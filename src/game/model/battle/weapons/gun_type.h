#pragma once

#include "base/fields/enum_info.h"

#include <cstdint>

namespace corvane {

// What kind of weapon a turret or a gun device carries: it decides how its state modes configure the weapon.
enum class GunType : int32_t { Gun = 0, Laser = 1, Target = 2, Flame = 3 };
CORVANE_ENUM(GunType, Gun, Laser, Target, Flame)

} // namespace corvane
