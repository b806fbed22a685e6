/*
 * Registers GameScene through one file-level constant.
 */
#include "game/scenes/game_scene.h"

#include "base/fields/fields.h"

namespace corvane {

const Registered<GameScene> registered;

} // namespace corvane
