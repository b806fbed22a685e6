#pragma once

#include "game/ground/app/loop/application_listeners.h"
#include "game/ground/app/manager_types.h"
#include "game/ground/engine_utils/flag.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/engine_utils/sound/sound_background_manager.h"
#include "game/ground/engine_utils/sound/sound_manager_config.h"
#include "game/ground/engine_utils/sound/sound_system.h"

namespace corvane {

// The game's sound service. It plays nothing until the "sounds" bundle has loaded, and keeps the volumes of music and
// effects on the mixer's parameters, in decibels: silent while an override is held, while the player has turned them
// down to nothing, or, for music, while another application plays music.
class SoundManager final : public Object, public ISoundManager, public IPauseListener {
public:
    static constexpr std::string_view SoundSourcePath = "Prefabs/SoundSource";
    static constexpr std::string_view MusicVolumeParameter = "MusicVolume";
    static constexpr std::string_view SfxVolumeParameter = "SfxVolume";
    static constexpr float MinVolume = 1e-8f;
    static constexpr std::string_view BundleName = "sounds";

    // Whether to ask the device about other music.
    bool CheckExternalMusic = true;

    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;
    void OnPause(bool pause) override;

    Ref<SoundBackgroundManager> Background() const override { return _background; }
    bool IsPaused() const override { return _soundSystem && _soundSystem->IsPaused(); }
    void SetIsPaused(bool paused);
    bool SoundEnabled() const override { return _soundEnabled; }
    void SetSoundEnabled(bool enabled) override;

    void Execute(const SoundEvent& soundEvent, SoundScope scope) override;
    void Execute(const SoundEventsChain* chain, SoundScope scope) override;
    void Stop(const SoundScope& scope) override;
    void Stop(SoundScope scope, const SoundEventsChain& chain) override;
    void StopSounds(bool music);

    void SetPauseState(bool pause) override;
    void SetDisableSoundOverride(const Holder& owner, bool value) override;
    void SetDisableMusicOverride(const Holder& owner, bool value) override;
    void PauseCurrentSounds(bool pause) override;

    bool IsSoundDisabled() const { return _disableSoundOverride.IsSet(); }
    bool IsMusicDisabled() const { return _disableMusicOverride.IsSet(); }
    // The live sounds; empty before the start.
    const SoundSystemBase* System() const { return _soundSystem.Get(); }

    // 10 log10 of the level raised to the power, and no lower than the least volume.
    static float ToDecibels(float level, float power);

private:
    bool CanPlay() const;
    void OnSoundsLoaded(bool success);
    void PreloadClips() const;
    void UpdateVolumes();
    bool IsExternalMusicPlaying() const;

    Ref<IPoolManager> _poolManager;
    Ref<IAssetManager> _assetManager;
    Ptr<SoundBackgroundManager> _background;
    Ptr<SceneObject> _soundSourceTemplate;
    Ptr<SoundSystem> _soundSystem;
    Ptr<SoundManagerMixerConfigs> _mixers; // Once the bundle has loaded.
    Flag _disableSoundOverride;
    Flag _disableMusicOverride;
    bool _soundEnabled = false;
    bool _musicEnabled = true; // Music is silenced through the mixer instead.
    bool _isExternalMusicPlaying = false;
    bool _isUsingPauseSnapshot = false;
};

} // namespace corvane
