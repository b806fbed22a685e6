#pragma once

#include "base/fields/enum_info.h"
#include "base/object.h"
#include "game/missions/wreckage_info.h"

namespace corvane {

enum class GameplayState { None, Starting, Started, Completed, Failed };
CORVANE_ENUM(GameplayState, None, Starting, Started, Completed, Failed)

// The state of the battle that runs.
class GameplayData final : public Object {
public:
    GameplayState State = GameplayState::None;
    // Seconds of battle so far.
    float GameplayTime = 0;
    // The stage's scroll speed now, in world units a second.
    float BaseSpeed = 0;
    // The background's scroll factor over the base speed.
    float BackgroundSpeed = 1;
    // Noted for each death of the local ship on a carrier stage. Kept on the client: the server does not hear of it.
    WreckageLog Wreckages;
};

} // namespace corvane
