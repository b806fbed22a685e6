#include "game/battle/gameplay_manager.h"

#include "game/engine_utils/camera/camera_effects.h"

namespace corvane {

void GameplayManager::Quake(float power) {
    if (const Ref<CameraEffectHolder> holder = CameraEffectHolder::Instance())
        holder->QuakeEffect(power, Ease::InOutSine, 0, ScreenEffect::EffectDirection::Full, 0, 90, true, false);
}

} // namespace corvane
