#pragma once

#include "base/math/curve.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/component.h"

namespace corvane {

struct Voice;

enum class AudioRolloff : int32_t { Logarithmic, Linear, Custom };
CORVANE_ENUM(AudioRolloff, Logarithmic, Linear, Custom)

// How a sound changes with its place around the listener. The curves run over the distance, from 0 to 1 at MaxDistance.
struct AudioSpace {
    Curve Blend; // From 0, heard the same everywhere, to 1, fully placed. Without keys nothing else here counts.
    AudioRolloff Rolloff = AudioRolloff::Logarithmic;
    float MinDistance = 1;
    float MaxDistance = 500;
    Curve CustomRolloff;
    Curve Spread; // From 0, a point, to 1, all around.
    float DopplerLevel = 0;

    static void Describe(Fields<AudioSpace>& f);
};

// The ears of the scene. The one enabled last counts; with none, every sound is heard as if it had no place.
class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

// Plays one clip at a time. It keeps its own position by unscaled time, so it starts, loops and ends the same with or
// without a sound device. Disabling it stops it.
class AudioSource : public Component {
public:
    Ptr<AudioClip> Clip; // Taken by the next Play.
    Ptr<AudioMixerGroup> Group;
    float Volume = 1;
    float Pitch = 1;
    float Pan = 0;      // From -1, left, to 1. Only mono clips are panned.
    int Priority = 128; // When the device runs out of voices, the lowest numbers are heard.
    bool Loop = false;
    bool Mute = false;
    bool PlayOnEnable = false;
    AudioSpace Space;

    static void Describe(Fields<AudioSource>& f);

    // From the start, or from where SetPosition put it while it was stopped. Without a clip it only stops.
    void Play() { PlayDelayed(0); }
    void PlayDelayed(float seconds);
    void Stop();
    void Pause() { _paused = static_cast<bool>(_playing); }
    void Resume() { _paused = false; }

    // True during the delay, false while paused.
    bool IsPlaying() const { return _playing && !_paused; }
    bool IsPaused() const { return _paused; }

    // Seconds into the clip.
    float Position() const { return static_cast<float>(_position); }
    void SetPosition(float seconds);

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    // Nothing is heard while the application is paused, so that time does not count.
    void OnAppPause(bool) override { _heard = false; }

private:
    friend class AudioSystem;

    void Advance(float delta);
    bool IsSounding() const { return IsPlaying() && _delay <= 0; }
    Voice ToVoice(const SceneObject* listener, float delta);
    void Place(Voice& voice, const SceneObject& listener, float delta);

    Ptr<AudioClip> _playing;
    uint64_t _voiceId = 0;
    double _position = 0;
    float _delay = 0;
    std::optional<float> _lastDistance;
    bool _paused = false;
    bool _heard = false; // The clock starts only once the output has been handed the voice.
    bool _listed = false;
};

} // namespace corvane
