#pragma once

#include "game/ground/engine_utils/sound/sound_source_object_base.h"

namespace corvane {

// Turns sound events into sounds, and keeps the live ones: who may start, what a new sound takes the place of, and
// stopping, pausing and muting by scope, by container or all at once. A null scope stands for the system itself.
class SoundSystemBase : public Object {
public:
    // Stands for every scope at once.
    static const SoundScope& AllScopeObject();

    void Execute(const ISoundEventsChain* chain, SoundScope scope, bool musicEnabled);
    void Execute(const SoundEventBase& soundEvent, SoundScope scope, bool musicEnabled);
    void Play(const Ptr<ISoundContainer>& container, SoundScope scope, bool musicEnabled);

    void Stop(const ISoundContainer& container, SoundScope scope);
    void Stop(const SoundScope& scope);
    void Stop(SoundScope scope, const ISoundEventsChain& chain);
    void StopAll(bool immediately);
    // At once, those whose container is music, or those whose container is not.
    void StopSounds(bool music);

    bool IsPaused() const { return _isPaused; }
    void SetIsPaused(bool paused) { PauseAllSounds(paused); }
    void PauseAllSounds(bool pause);
    // Leaves music alone, and IsPaused as it is.
    void PauseCurrentSounds(bool pause);
    // Those that play through one of SoundGroups.
    void MuteAudioSources(bool mute);

    // The live sounds, oldest first.
    const std::vector<Ref<SoundSourceObjectBase>>& Current() const { return _current; }

protected:
    virtual Ref<SoundSourceObjectBase> CreateSoundSourceObject() = 0;
    // The groups of the game's own sounds.
    virtual std::vector<Ptr<AudioMixerGroup>> SoundGroups() const = 0;
    virtual void OnSoundDisabled(SoundSourceObjectBase& source) {}

private:
    bool IsAudible(const ISoundContainer& container) const;
    Ref<SoundSourceObjectBase> FindLive(const ISoundContainer& container, bool skipKilling) const;
    Ref<SoundSourceObjectBase> StartNew(const Ptr<ISoundContainer>& container, const SoundScope& scope);
    void StopByChain(const ISoundContainer& container, const SoundScope& scope);
    void Forget(SoundSourceObjectBase& source);
    SoundScope OrSelf(SoundScope scope) { return scope ? scope : SoundScope(this); }

    std::vector<Ref<SoundSourceObjectBase>> _current;
    bool _isPaused = false;
};

} // namespace corvane
