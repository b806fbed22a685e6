#pragma once

#include "base/fields/enum_info.h"
#include "base/object.h"

namespace corvane {

enum class GameplayState { None, Starting, Started, Completed, Failed };
CORVANE_ENUM(GameplayState, None, Starting, Started, Completed, Failed)

// The state of the battle that runs.
class GameplayData final : public Object {
public:
    GameplayState State = GameplayState::None;
};

} // namespace corvane
