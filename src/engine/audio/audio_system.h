#pragma once

#include "engine/audio/audio_source.h"
#include "engine/scene/system.h"

#include <span>

namespace corvane {

// A sound as it is to be heard in this frame, with its mixer groups and its place already worked in.
struct Voice {
    uint64_t Id = 0; // Stays for as long as the clip plays on without a jump.
    Ptr<AudioClip> Clip;
    float Position = 0; // Seconds.
    float Gain = 1;
    float Pitch = 1;
    float Pan = 0;
    float LowPass = MixerLevels::Unfiltered;
    int Priority = 0;
    bool Loop = false;
};

// Moves every playing source on, and lists what is to be heard. A sound device only reads that list.
class AudioSystem : public System {
public:
    static constexpr Phase RunsIn = Phase::Sound;

    static AudioSystem& Current();

    // Over all sounds.
    float Volume = 1;

    // As of the last frame, the most important first. Paused and delayed sources are not among them.
    std::span<const Voice> Voices() const { return _voices; }

    void Run() override;

private:
    friend class AudioListener;
    friend class AudioSource;

    void DropStopped();

    std::vector<Ref<AudioSource>> _sources;
    std::vector<Ref<AudioListener>> _listeners;
    std::vector<Voice> _voices;
    uint64_t _lastVoiceId = 0;
};

} // namespace corvane
