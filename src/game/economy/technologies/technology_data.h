#pragma once

#include "base/object.h"

#include <cstdint>

namespace corvane {

// One technology of the player, at the level that the server last reported.
class TechnologyData final : public Object {
public:
    int32_t Value = 0;
};

} // namespace corvane
