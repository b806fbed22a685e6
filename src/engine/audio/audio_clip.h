#pragma once

#include "engine/assets/asset.h"

#include <atomic>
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

    // How many voices of it may sound at once, as the sounds that play it allow, so that a sound device holds that many
    // ready before the first of them plays. It only rises, and a rise counts as a read. At least 1.
    void ExpectAtOnce(int voices);
    int ExpectedAtOnce() const { return _expectedAtOnce.load(std::memory_order_relaxed); }

private:
    friend class AudioSource;

    bool _faultLogged = false;
    std::atomic<int> _expectedAtOnce = 1;
};

} // namespace corvane
