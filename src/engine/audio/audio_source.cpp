/*
 * Keeps each source's playback clock and turns it, frame by frame, into a Voice for the output.
 * Playing only records the clip and lists the source with the AudioSystem, whose Run then calls
 * Advance and, for a source that still sounds, ToVoice, which works in the group and the place.
 * Those two share _heard: the clock moves only after a voice has been handed out, so no time is
 * lost before the output knows of it.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/scene/world.h"

namespace corvane {

void AudioSpace::Describe(Fields<AudioSpace>& f) {
    f("Blend", &AudioSpace::Blend);
    f("Rolloff", &AudioSpace::Rolloff);
    f("MinDistance", &AudioSpace::MinDistance);
    f("MaxDistance", &AudioSpace::MaxDistance);
    f("CustomRolloff", &AudioSpace::CustomRolloff);
    f("Spread", &AudioSpace::Spread);
    f("DopplerLevel", &AudioSpace::DopplerLevel);
}

void AudioSource::Describe(Fields<AudioSource>& f) {
    f("Clip", &AudioSource::Clip);
    f("Group", &AudioSource::Group);
    f("Volume", &AudioSource::Volume);
    f("Pitch", &AudioSource::Pitch);
    f("Pan", &AudioSource::Pan);
    f("Priority", &AudioSource::Priority);
    f("Loop", &AudioSource::Loop);
    f("Mute", &AudioSource::Mute);
    f("PlayOnEnable", &AudioSource::PlayOnEnable);
    f("Space", &AudioSource::Space);
    f.Method("Play", &AudioSource::Play);
    f.Method("Stop", &AudioSource::Stop);
}

namespace {

const Registered<AudioListener, AudioSource> registered;

constexpr float SpeedOfSound = 343; // Units a second.
// Keeps the divisor in Place between 0.5 and 1.5, so that it cannot reach zero.
constexpr float MaxDopplerShift = 0.5f;
constexpr float MinPitch = 0.01f;

float Attenuation(const AudioSpace& space, float distance, float reach) {
    switch (space.Rolloff) {
    case AudioRolloff::Linear: return 1 - Math::InverseLerp(space.MinDistance, space.MaxDistance, distance);
    case AudioRolloff::Custom: return Math::Clamp01(space.CustomRolloff.Evaluate(reach));
    case AudioRolloff::Logarithmic: break;
    }
    distance = std::min(distance, space.MaxDistance);
    // With MinDistance 1 and MaxDistance 500, a sound at 10 has a gain of 0.1, and past 500 it
    // stays at 0.002 instead of fading out.
    return distance <= space.MinDistance ? 1 : space.MinDistance / distance;
}

} // namespace

void AudioListener::OnEnable() {
    AudioSystem::Current()._listeners.emplace_back(this);
}

void AudioListener::OnDisable() {
    std::erase(AudioSystem::Current()._listeners, this);
}

void AudioSource::OnEnable() {
    if (PlayOnEnable)
        Play();
}

void AudioSource::PlayDelayed(float seconds) {
    // A stopped source is left alone, as Stop would wipe the start that SetPosition chose.
    if (_playing)
        Stop();
    if (!Clip || !Enabled() || !Node().IsActiveInHierarchy())
        return;
    if (!Clip->IsPlayable()) {
        if (!std::exchange(Clip->_faultLogged, true))
            Log::Error("The sound {0} is empty or broken", Clip->Location());
        return;
    }

    AudioSystem& system = AudioSystem::Current();
    _playing = Clip;
    _delay = seconds;
    _voiceId = ++system._lastVoiceId;
    // Stop leaves the source listed until DropStopped runs, so a stop and a new start within one
    // frame must not list it twice.
    if (!std::exchange(_listed, true)) {
        if (system._sources.size() == system._sources.capacity())
            system._sources.reserve(std::max<size_t>(64, 2 * system._sources.size()));
        system._sources.emplace_back(this);
    }
}

void AudioSource::Stop() {
    _playing = nullptr;
    _position = 0;
    _lastDistance.reset();
    _paused = false;
    _heard = false;
}

void AudioSource::SetPosition(float seconds) {
    // NaN fails the comparison and becomes 0 as well. A position past the end is left for Advance
    // to wrap or to stop.
    _position = seconds > 0 ? seconds : 0;
    _heard = false;
    if (_playing)
        _voiceId = ++AudioSystem::Current()._lastVoiceId;
}

void AudioSource::Advance(float delta) {
    if (!IsPlaying()) {
        _heard = false;
        return;
    }
    // The frame that uses up the delay already yields a voice, from the unmoved position; the
    // overrun is dropped.
    if (_delay > 0) {
        _delay -= delta;
        return;
    }
    if (_heard)
        _position += static_cast<double>(delta) * std::max(MinPitch, Pitch);

    const float length = _playing->Length();
    if (_position < length)
        return;
    // A looping clip of 2 seconds that has reached 2.03 goes on at 0.03, under the same voice id.
    if (Loop)
        _position = std::fmod(_position, length);
    else
        Stop();
}

Voice AudioSource::ToVoice(const SceneObject* listener, float delta) {
    _heard = true;
    Voice voice{.Id = _voiceId,
                .Clip = _playing,
                .Position = Position(),
                .Gain = Mute ? 0 : Math::Clamp01(Volume),
                .Pitch = std::max(MinPitch, Pitch),
                .Pan = Math::Clamp(Pan, -1, 1),
                .Priority = Priority,
                .Loop = Loop};
    if (Group) {
        voice.Gain *= Group->TotalGain();
        voice.LowPass = Group->TotalLowPass();
    }
    if (listener && !Space.Blend.IsEmpty())
        Place(voice, *listener, delta);
    return voice;
}

void AudioSource::Place(Voice& voice, const SceneObject& listener, float delta) {
    const Vector3 offset = listener.InverseTransformDirection(Node().Position() - listener.Position());
    const float distance = offset.Length();
    const float reach = Math::InverseLerp(0, Space.MaxDistance, distance);
    const float blend = Math::Clamp01(Space.Blend.Evaluate(reach));
    const float side = offset.Normalized().x * (1 - Math::Clamp01(Space.Spread.Evaluate(reach)));

    voice.Gain *= Math::Lerp(1, Attenuation(Space, distance, reach), blend);
    voice.Pan = Math::Lerp(voice.Pan, side, blend);
    if (_lastDistance && delta > 0) {
        // Moving off by 3.43 units in 0.1 seconds is a tenth of the speed of sound: at full blend
        // and a DopplerLevel of 1 the pitch is divided by 1.1. Advance keeps to the plain Pitch,
        // so the clock does not bend with it.
        const float shift = (distance - *_lastDistance) / delta / SpeedOfSound * Space.DopplerLevel * blend;
        voice.Pitch /= 1 + Math::Clamp(shift, -MaxDopplerShift, MaxDopplerShift);
    }
    _lastDistance = distance;
}

} // namespace corvane
