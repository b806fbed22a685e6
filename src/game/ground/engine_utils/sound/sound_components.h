#pragma once

#include "base/signal.h"
#include "game/ground/engine_utils/sound/sound_events_chain.h"

namespace corvane {

// Gives an object its sounds: an idle sound while it is enabled, and the sounds that its animation events ask for.
// What it plays belongs to its object and stops when the object is disabled, unless it is unstoppable.
class SoundPlayer final : public Component {
public:
    bool _checkVisibility = false; // The idle sound only starts in the gameplay camera's view.
    bool _unstoppable = false;
    std::vector<Ptr<SoundEventsChain>> Events;
    Ptr<SoundEventsChain> Idle;
    Ptr<SoundEventsChain> OnBeginAnimationSound;

    Signal<> CustomEventPlayed;

    static void Describe(Fields<SoundPlayer>& f);

    void OnEnable() override;
    void OnDisable() override;

    // For animation events.
    void PlayEvent(int index);
    void PlayCustomEvent(Ptr<SoundEventsChain> chain);
    // By the chain's asset path; an empty name plays nothing.
    void PlayCustomEventWithName(const std::string& name);
    void PlayCustomEventWithAnimationEvent(const std::string& name) { PlayCustomEventWithName(name); }
    // In the sound system's own scope, so that it outlives the object.
    void PlayUnstoppableCustomEvent(Ptr<SoundEventsChain> chain);
    void PlayUnstoppableCustomEventWithName(const std::string& name);
    void OnBeginAnimation();

private:
    bool IsInView() const;
    Ptr<SoundEventsChain> LoadChain(const std::string& name) const;
};

// Plays one chain on one of several players; the containers' playlists make the variety.
class RandomSound final : public Component {
public:
    Ptr<SoundEventsChain> _soundEventsChain;
    std::vector<Ref<SoundPlayer>> _soundPlayers;

    static void Describe(Fields<RandomSound>& f);

    void PlayRandomClip(int playerIndex);
};

// Plays a chain again and again, every so many seconds of game time, while it is enabled.
class SoundRepeat final : public Component {
public:
    Ptr<SoundEventsChain> Sound;
    float Interval = 1;

    static void Describe(Fields<SoundRepeat>& f);

    void OnTick() override;
    void OnDisable() override;

private:
    float _timer = 0;
};

// Routes the audio source of its object through the live mixer's group of the same name, for content that was made
// against another copy of the mixer.
class AudioMixerReplacer final : public Component {
public:
    Ref<AudioSource> _audioSource;

    static void Describe(Fields<AudioMixerReplacer>& f);

    void OnCreate() override;
};

} // namespace corvane
