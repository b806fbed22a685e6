/*
 * Holds one coroutine, whose body has no suspension point.
 */
#include "game/battle/fx/effect_player.h"

namespace corvane {

Routine EffectPlayer::PreloadEnumerator(int count) {
    NotBuilt("preloading an effect player's effects");
    co_return;
}

} // namespace corvane
