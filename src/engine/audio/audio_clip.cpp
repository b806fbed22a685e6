#include "engine/audio/audio_clip.h"

#include "base/fields/fields.h"

namespace corvane {

void AudioClip::Describe(Fields<AudioClip>& f) {
    f("SampleRate", &AudioClip::SampleRate);
    f("Channels", &AudioClip::Channels);
    f("Samples", &AudioClip::Samples);
}

namespace {
const Registered<AudioClip> registered;
}

bool AudioClip::IsPlayable() const {
    return SampleRate > 0 && (Channels == 1 || Channels == 2) && !Samples.empty() &&
           std::ssize(Samples) % Channels == 0;
}

float AudioClip::Length() const {
    return IsPlayable() ? static_cast<float>(static_cast<double>(Samples.size()) / Channels / SampleRate) : 0;
}

} // namespace corvane
