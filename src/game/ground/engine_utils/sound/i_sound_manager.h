#pragma once

#include "game/ground/app/container/manager.h"
#include "game/ground/engine_utils/holder.h"
#include "game/ground/engine_utils/sound/sound_events_chain.h"
#include "game/ground/engine_utils/sound/sound_source_object_base.h"

namespace corvane {

class SoundBackgroundManager;

// Plays every sound and piece of music of the game. A sound belongs to the scope that asked for it, which stops
// exactly its own sounds when it goes; a null scope means the sound system itself, whose sounds nobody stops.
class ISoundManager : public IManager {
public:
    // Null where there is no music.
    virtual Ref<SoundBackgroundManager> Background() const = 0;
    // With the application.
    virtual bool IsPaused() const = 0;
    virtual bool SoundEnabled() const = 0;
    virtual void SetSoundEnabled(bool enabled) = 0;

    virtual void Execute(const SoundEvent& soundEvent, SoundScope scope) = 0;
    virtual void Execute(const SoundEventsChain* chain, SoundScope scope) = 0;
    virtual void Stop(const SoundScope& scope) = 0;
    virtual void Stop(SoundScope scope, const SoundEventsChain& chain) = 0;

    // The battle's pause.
    virtual void SetPauseState(bool pause) = 0;
    // Effects, or music, are mute while anybody holds the override.
    virtual void SetDisableSoundOverride(const Holder& owner, bool value) = 0;
    virtual void SetDisableMusicOverride(const Holder& owner, bool value) = 0;
    // Pauses or resumes the sounds that are playing now, but not the music.
    virtual void PauseCurrentSounds(bool pause) = 0;
};

} // namespace corvane
