/*
 * Stands in for the sound manager with empty methods, so that callers need no special case for a
 * silent run. Its one piece of state is the enabled flag, which can be set and read back without
 * any effect on playback.
 */
#pragma once

#include "game/ground/engine_utils/sound/i_sound_manager.h"

namespace corvane {

// Hears nothing and plays nothing, for a run without sound.
class FakeSoundManager final : public Object, public ISoundManager {
public:
    // Reports ready before Init returns; if the call were left out, whoever waits for it would not
    // go on.
    void Init(IContainer&, Action ready) override { ready(); }
    void OnShutdown() override {}

    // Callers have to check for null before they change the music.
    Ref<SoundBackgroundManager> Background() const override { return nullptr; }
    bool IsPaused() const override { return false; }
    bool SoundEnabled() const override { return _soundEnabled; }
    void SetSoundEnabled(bool enabled) override { _soundEnabled = enabled; }

    void Execute(const SoundEvent&, SoundScope) override {}
    void Execute(const SoundEventsChain*, SoundScope) override {}
    void Stop(const SoundScope&) override {}
    void Stop(SoundScope, const SoundEventsChain&) override {}
    void SetPauseState(bool) override {}
    void SetDisableSoundOverride(const Holder&, bool) override {}
    void SetDisableMusicOverride(const Holder&, bool) override {}
    void PauseCurrentSounds(bool) override {}

private:
    bool _soundEnabled = false;
};

} // namespace corvane
