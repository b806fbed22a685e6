#pragma once

#include "base/object.h"
#include "game/modes/i_mode_manager.h"

namespace corvane {

// What a battle is started with.
struct GameplayOptions {
    // The mode point played.
    Ptr<ModePointData> Point;
};

} // namespace corvane
