/*
 * Keeps the sound and music overrides in two flags, which the setters toggle for an owner and the
 * queries read.
 */
#pragma once

#include "game/engine_utils/flag.h"
#include "game/engine_utils/sound/i_sound_manager.h"

namespace corvane {

class SoundManager final : public Object, public ISoundManager {
public:
    void Declare(Dependencies& needs) override;
    // Has nothing to wait for, so it reports ready before returning; the container is not used.
    void Init(IContainer&, Action ready) override { ready(); }
    void OnShutdown() override {}

    void SetDisableSoundOverride(const Holder& owner, bool value) override;
    void SetDisableMusicOverride(const Holder& owner, bool value) override;

    bool IsSoundDisabled() const { return _disableSound.IsSet(); }
    bool IsMusicDisabled() const { return _disableMusic.IsSet(); }

private:
    Flag _disableSound;
    Flag _disableMusic;
};

} // namespace corvane
