#pragma once

#include "engine/assets/asset.h"

#include <cstdint>
#include <vector>

namespace corvane {

// A sound, held as plain samples. They must not change once the clip has been played.
class AudioClip : public Asset {
public:
    int SampleRate = 44100;
    int Channels = 1;             // 1 or 2.
    std::vector<int16_t> Samples; // Stereo is interleaved, left first.

    static void Describe(Fields<AudioClip>& f);

    // In seconds; 0 for a clip that cannot be played.
    float Length() const;
    bool IsPlayable() const;

    // Every clip read from a bundle that is still loaded, so that a sound device can make each ready before it is first
    // played: a battle's preload reads every clip that the battle can play. The count grows with every clip read.
    static std::vector<Ptr<AudioClip>> ReadClips();
    static uint64_t ReadCount();
    void OnLoaded() override;

private:
    friend class AudioSource;

    bool _faultLogged = false;
};

} // namespace corvane
