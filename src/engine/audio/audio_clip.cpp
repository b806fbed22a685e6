/*
 * Describes a clip's stored fields, tells whether and how long it can play, and keeps a shared
 * list of the loaded clips. OnLoaded adds to that list under its lock and then raises a counter,
 * so a caller can poll ReadCount cheaply and call ReadClips only when the number has changed.
 */
#include "engine/audio/audio_clip.h"

#include "base/fields/fields.h"

#include <atomic>
#include <mutex>

namespace corvane {

void AudioClip::Describe(Fields<AudioClip>& f) {
    f("SampleRate", &AudioClip::SampleRate);
    f("Channels", &AudioClip::Channels);
    f("Samples", &AudioClip::Samples);
}

namespace {

const Registered<AudioClip> registered;

// Bundles are read on any thread.
struct ReadList {
    std::mutex Lock;
    std::vector<Ref<AudioClip>> Clips;
    std::atomic<uint64_t> Count = 0;
};

ReadList& Reads() {
    static ReadList reads;
    return reads;
}

} // namespace

void AudioClip::OnLoaded() {
    ReadList& reads = Reads();
    const std::scoped_lock lock(reads.Lock);
    // Those unloaded since go, so that the list holds no more than what is loaded.
    std::erase_if(reads.Clips, [](const Ref<AudioClip>& clip) { return !clip; });
    reads.Clips.emplace_back(this);
    reads.Count.fetch_add(1, std::memory_order_release);
}

void AudioClip::ExpectAtOnce(int voices) {
    int expected = _expectedAtOnce.load(std::memory_order_relaxed);
    while (voices > expected && !_expectedAtOnce.compare_exchange_weak(expected, voices, std::memory_order_relaxed)) {
    }
    // After a successful exchange expected still holds the old, lower value, so this is true only
    // for the call that raised the number. With 3 expected, a call with 5 counts as a read and a
    // later one with 4 does not.
    if (voices > expected)
        Reads().Count.fetch_add(1, std::memory_order_release);
}

std::vector<Ptr<AudioClip>> AudioClip::ReadClips() {
    ReadList& reads = Reads();
    const std::scoped_lock lock(reads.Lock);
    std::vector<Ptr<AudioClip>> clips;
    clips.reserve(reads.Clips.size());
    for (const Ref<AudioClip>& clip : reads.Clips)
        if (Ptr<AudioClip> held = clip.Lock())
            clips.push_back(std::move(held));
    return clips;
}

uint64_t AudioClip::ReadCount() {
    return Reads().Count.load(std::memory_order_acquire);
}

bool AudioClip::IsPlayable() const {
    return SampleRate > 0 && (Channels == 1 || Channels == 2) && !Samples.empty() &&
           std::ssize(Samples) % Channels == 0;
}

float AudioClip::Length() const {
    // IsPlayable rules out a zero divisor. In stereo, 88200 samples at a rate of 44100 last 1
    // second.
    return IsPlayable() ? static_cast<float>(static_cast<double>(Samples.size()) / Channels / SampleRate) : 0;
}

} // namespace corvane
