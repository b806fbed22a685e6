/*
 * Records who overrides sound and music, each in its own flag, so muting one leaves the other as
 * it was.
 */
#include "game/engine_utils/sound/sound_manager.h"

#include "game/app/container/container.h"
#include "game/app/manager_types.h"

namespace corvane {

void SoundManager::Declare(Dependencies& needs) {
    // Names the managers that this one depends on.
    needs.Require<IAssetManager, IPoolManager>();
}

void SoundManager::SetDisableSoundOverride(const Holder& owner, bool value) {
    _disableSound.Toggle(owner, value);
    NotBuilt("the sound manager's mixer");
}

void SoundManager::SetDisableMusicOverride(const Holder& owner, bool value) {
    _disableMusic.Toggle(owner, value);
    NotBuilt("the sound manager's mixer");
}

} // namespace corvane
