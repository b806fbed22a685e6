/*
 * Starts the sound service in two steps and passes requests to play, stop and pause on to the
 * sound system. Init builds the system and then asks for the bundle, whose arrival brings the
 * mixer, its volumes and the default background. UpdateVolumes merges the player's settings, the
 * two overrides and other applications' music into mixer levels; settings events, override changes
 * and the return from a pause all lead there. Until the mixer is there, volumes and pause
 * snapshots have nothing to act on.
 */
#include "game/ground/engine_utils/sound/sound_manager.h"

#include "base/math/scalar.h"
#include "engine/assets/asset_library.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/manager_types.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/assets/i_asset_manager.h"
#include "game/ground/engine_utils/sound/sound_preload.h"
#include "game/ground/foundation/device/platform_tools.h"
#include "game/ground/foundation/pools/i_pool_manager.h"

#include <cmath>

namespace corvane {

void SoundManager::Declare(Dependencies& needs) {
    // The "sounds" bundle may come in a start pack.
    needs.Require<IDownloadManager>();
    needs.Inject(_assetManager, "_assetManager");
    needs.Inject(_poolManager, "_poolManager");
}

// A level of 0.5 with a power of 2 gives 0.25, about -6 dB. A level of 0 with that power gives 0,
// which the floor of 1e-8 turns into -80 dB, since the logarithm of 0 is minus infinity.
float SoundManager::ToDecibels(float level, float power) {
    return 10 * std::log10(std::max(std::pow(level, power), MinVolume));
}

void SoundManager::Init(IContainer&, Action ready) {
    _background = Make<SoundBackgroundManager>(Ref<ISoundManager>(this));
    _soundSourceTemplate = AssetLibrary::Current().LoadResource<SceneObject>(SoundSourcePath);
    _soundSystem = Make<SoundSystem>(_soundSourceTemplate, _poolManager);

    _soundEnabled = Settings::Instance()->IsSoundEnable();
    _musicEnabled = true;
    _isUsingPauseSnapshot = false;
    CheckExternalMusic = true;
    Settings::Instance()->ChangeEvent.Add(this, &SoundManager::UpdateVolumes);

    if (const Ref<SpawnPool> pool = _poolManager->SoundsPool()) {
        pool->SetSingleton(true);
        pool->EnsurePrefabPool(_soundSourceTemplate, SoundManagerConfig::Instance()->PreloadSoundSourceCount);
    }
    // Asked before UpdateVolumes, which reads the stored answer. That first update has no mixer
    // yet and settles only whether effects are enabled; OnSoundsLoaded repeats it for the levels.
    _isExternalMusicPlaying = IsExternalMusicPlaying();
    // The battles' preloads load the sounds that the templates read from here on name.
    SoundPreload::WatchTemplates();
    UpdateVolumes();

    // The ready callback runs whether or not the bundle loads, so a failed load does not hold up
    // the start. It comes after OnSoundsLoaded, so that after a good load the mixer is set up
    // first.
    _assetManager->LoadBundle(std::string(BundleName), {this, [this, ready](bool success) {
                                                            OnSoundsLoaded(success);
                                                            ready();
                                                        }});
}

void SoundManager::OnSoundsLoaded(bool success) {
    Global::Register(this);
    if (!success)
        return;
    _mixers = SoundManagerMixerConfigs::TryCurrent();
    if (!_mixers) {
        _mixers = corvane::Load(SoundManagerConfig::Instance()->Mixers.Id());
        SoundManagerMixerConfigs::SetLoaded(_mixers);
    }
    UpdateVolumes();
    PreloadClips();
    _background->ResetToDefault();
}

void SoundManager::PreloadClips() const {
    const Ptr<SoundManagerConfig>& config = SoundManagerConfig::Instance();
    if (!config->PreloadClips)
        return;
    // Following the link brings in the container. One that is not found is passed over, while an
    // empty clip entry is reported under its container's name.
    for (const SoundContainerLink& link : config->Containers) {
        const Ptr<SoundContainer> container = link.Config();
        if (!container)
            continue;
        for (const AudioClipConfig& entry : container->Clips) {
            if (!entry.Clip)
                Log::Error("Clip in container {0} is missing", container->Name());
        }
    }
}

void SoundManager::OnShutdown() {
    if (const Ptr<Settings> settings = Settings::Instance())
        settings->ChangeEvent.Remove(this, &SoundManager::UpdateVolumes);
    Global::Unregister(this);
    if (_soundSystem)
        _soundSystem->StopAll(true);
    // Withdrawn only while it is still this manager's mixer, so that one published since by
    // another stays in place.
    if (SoundManagerMixerConfigs::TryCurrent() == _mixers)
        SoundManagerMixerConfigs::SetLoaded(nullptr);
}

bool SoundManager::IsExternalMusicPlaying() const {
    return CheckExternalMusic && PlatformTools::IsExternalMusicPlaying();
}

void SoundManager::UpdateVolumes() {
    const Ptr<Settings> settings = Settings::Instance();
    Log::Info("[SOUND] Settings changed, set sound to {0}", settings->IsSoundEnable());
    // A silenced side gets the level 0 below. Effects are also stopped outright through
    // SetSoundEnabled, while music is left running, unheard, and needs no restart when its level
    // returns.
    const bool effects = !_disableSoundOverride.IsSet() && settings->IsSoundEnable();
    const bool music = !_disableMusicOverride.IsSet() && settings->IsMusicEnable() && !_isExternalMusicPlaying;
    SetSoundEnabled(effects);

    const float power = SoundManagerConfig::Instance()->PowerVolume;
    const float musicLevel = music ? settings->MusicVolume() : 0;
    const float effectsLevel = effects ? settings->SoundVolume() : 0;
    if (_mixers && _mixers->AudioMixer) {
        _mixers->AudioMixer->SetFloat(MusicVolumeParameter, ToDecibels(musicLevel, power));
        _mixers->AudioMixer->SetFloat(SfxVolumeParameter, ToDecibels(effectsLevel, power));
    }
}

bool SoundManager::CanPlay() const {
    return !Pool::IsPreload && ApplicationToken.Subscribed && _soundSystem;
}

void SoundManager::Execute(const SoundEvent& soundEvent, SoundScope scope) {
    if (CanPlay())
        _soundSystem->Execute(soundEvent, std::move(scope), _musicEnabled);
}

void SoundManager::Execute(const SoundEventsChain* chain, SoundScope scope) {
    if (CanPlay())
        _soundSystem->Execute(chain, std::move(scope), _musicEnabled);
}

void SoundManager::Stop(const SoundScope& scope) {
    if (_soundSystem)
        _soundSystem->Stop(scope);
}

void SoundManager::Stop(SoundScope scope, const SoundEventsChain& chain) {
    if (_soundSystem)
        _soundSystem->Stop(std::move(scope), chain);
}

void SoundManager::StopSounds(bool music) {
    if (_soundSystem)
        _soundSystem->StopSounds(music);
}

void SoundManager::SetIsPaused(bool paused) {
    if (_soundSystem)
        _soundSystem->PauseAllSounds(paused);
}

void SoundManager::SetSoundEnabled(bool enabled) {
    // UpdateVolumes comes here at every change of settings or overrides, so an unchanged value
    // must do nothing; sounds are stopped only on the step from on to off.
    if (_soundEnabled == enabled)
        return;
    if (!enabled)
        StopSounds(false);
    _soundEnabled = enabled;
}

void SoundManager::OnPause(bool pause) {
    SetIsPaused(pause);
    if (pause)
        return;
    // Other music may have started or ended in the meantime, and the stored answer is refreshed
    // only here and in Init.
    _isExternalMusicPlaying = IsExternalMusicPlaying();
    UpdateVolumes();
}

void SoundManager::SetPauseState(bool pause) {
    if (_isUsingPauseSnapshot == pause)
        return;
    // Returning before the flag changes lets a later call with the same value try again once the
    // mixer is there. Past this point _soundSystem needs no check, because Init makes it before it
    // asks for the bundle that brings _mixers.
    if (!_mixers || !_mixers->AudioMixer || !_mixers->MainSnapshot || !_mixers->PauseSnapshot)
        return;
    const Ptr<SoundManagerConfig>& config = SoundManagerConfig::Instance();
    if (pause)
        _mixers->AudioMixer->TransitionTo(*_mixers->PauseSnapshot, config->TransitionToPauseTime);
    else
        _mixers->AudioMixer->TransitionTo(*_mixers->MainSnapshot, config->TransitionToMainTime);
    _soundSystem->MuteAudioSources(pause);
    _isUsingPauseSnapshot = pause;
}

void SoundManager::SetDisableSoundOverride(const Holder& owner, bool value) {
    _disableSoundOverride.Toggle(owner, value);
    UpdateVolumes();
}

void SoundManager::SetDisableMusicOverride(const Holder& owner, bool value) {
    _disableMusicOverride.Toggle(owner, value);
    UpdateVolumes();
}

void SoundManager::PauseCurrentSounds(bool pause) {
    if (_soundSystem)
        _soundSystem->PauseCurrentSounds(pause);
}

} // namespace corvane
