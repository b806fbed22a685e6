#pragma once

#include "base/fields/enum_info.h"

#include <cstdint>

namespace corvane {

// How a ship came into the battle.
enum class SpawnType : int32_t { Normal = 0, PaidResurrect = 1, LifeRelay = 2, RemoteResurrect = 3, Debug = 4 };
CORVANE_ENUM(SpawnType, Normal, PaidResurrect, LifeRelay, RemoteResurrect, Debug)

} // namespace corvane
