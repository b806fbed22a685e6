#pragma once

#include "game/battle/controller/gameplay_behaviour.h"

namespace corvane {

// Loot on the stage that the local player's ship picks up on touch: coins, crates and power-ups.
class Collectable : public GameplayBehaviour {};

} // namespace corvane
