#pragma once

#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"

namespace corvane {

// Keeps the game's music and effects out of a video.
inline void SetAdvertSilence(const Holder& owner, bool silent) {
    if (const Ref<ISoundManager> sound = AppController::Sound()) {
        sound->SetDisableMusicOverride(owner, silent);
        sound->SetDisableSoundOverride(owner, silent);
    }
}

} // namespace corvane
