#pragma once

#include "base/math/random.h"
#include "engine/assets/asset.h"
#include "game/ground/engine_utils/sound/sound_contracts.h"

namespace corvane {

class AudioClipConfig;

// The clip of an entry in one language.
class LocalizedAudioEntry final : public LocalizedAudioEntryBase {
public:
    Ptr<AudioClip> Clip;

    static void Describe(Fields<LocalizedAudioEntry>& f);

    // An entry of its own that plays this one.
    AudioClipConfig CreateAudioClip() const;
};

// One clip of a container, with its variants for the languages that have their own.
class AudioClipConfig final : public AudioClipConfigBase {
public:
    Ptr<corvane::AudioClip> Clip;
    std::vector<LocalizedAudioEntry> LocalizedEntries;

    static void Describe(Fields<AudioClipConfig>& f);

    Ptr<corvane::AudioClip> AudioClip() const override { return Clip; }
};

enum class PlaylistType : int32_t { Random, Shuffle, Direct };
CORVANE_ENUM(PlaylistType, Random, Shuffle, Direct)

// A sound as content describes it: its clips, the order in which they come, and how they are played.
//
//     type: SoundContainer
//     Group: GameSounds
//     InstanceLimit: 4
//     MaxSoundBehavior: StealOldest
//     Decay: 0.1
//     Clips: [{Clip: shot}, {Clip: shot, Pitch: 1.1}]
class SoundContainer final : public Asset, public ISoundContainer {
public:
    Ptr<AudioMixerGroup> Group;
    bool DenyPause = false;
    float Delay = 0;
    float FadeIn = 0;
    float FadeOut = 0;
    float ClipSwitchFadeIn = 0;
    float ClipSwitchFadeOut = 0.8f;
    float TimeLimit = 0;
    bool Loop = false;
    int LoopsCountBeforeResetClip = 0;
    int Priority = 128;
    int InstanceLimit = 0;
    corvane::MaxSoundBehavior MaxSoundBehavior = MaxSoundBehavior::StealNewest;
    float Decay = 0;
    float PlayInterval = 0; // The least time between two starts, in seconds.
    bool SingleInstance = false;
    SoundSettings3D Settings3D;
    PlaylistType Playlist = PlaylistType::Random;
    std::vector<AudioClipConfig> Clips{1};

    // A container without a limit is taken to play this many of its sounds at once.
    static constexpr int UnlimitedAtOnce = 4;

    static void Describe(Fields<SoundContainer>& f);

    // The most of its sounds that may be heard at once, which each of its clips expects as the container is read.
    int MostAtOnce() const;
    void OnLoaded() override;

    Ptr<AudioMixerGroup> GetGroup() const override { return Group; }
    float GetDelay() const override { return Delay; }
    float GetFadeIn() const override { return FadeIn; }
    float GetFadeOut() const override { return FadeOut; }
    float GetClipSwitchFadeIn() const override { return ClipSwitchFadeIn; }
    float GetClipSwitchFadeOut() const override { return ClipSwitchFadeOut; }
    float GetTimeLimit() const override { return TimeLimit; }
    bool IsLoop() const override { return Loop; }
    int GetLoopsCountBeforeResetClip() const override { return LoopsCountBeforeResetClip; }
    int GetPriority() const override { return Priority; }
    corvane::MaxSoundBehavior GetMaxSoundBehavior() const override { return MaxSoundBehavior; }
    float GetDecay() const override { return Decay; }
    bool IsSingleInstance() const override { return SingleInstance; }
    const SoundSettings3D* GetSettings3D() const override { return &Settings3D; }
    bool IsDenyPause() const override { return DenyPause; }

    int InstanceCount() const override { return _instanceCount; }
    void SetInstanceCount(int count) override { _instanceCount = count; }
    void SetLastPlayTime(double time) override { _lastPlayTime = time; }

    // Whether it plays through one of the music groups of the sound manager's mixer.
    bool IsMusic() const override;
    const AudioClipConfigBase* GetClipConfig() override;
    bool IsLimitOverflow() const override;
    bool IsTimeOverflow() const override;

private:
    void Reshuffle();

    int _lastClipIndex = 0;
    int _instanceCount = 0;
    std::optional<double> _lastPlayTime;
    AudioClipConfig _localized; // The language's variant that was chosen last.
    // Which clip plays only decorates, and whether a sound plays at all depends on the settings and the wall clock:
    // its draws come from a source of its own, never from the battle's.
    Random _random{Random::SystemSeed()};
};

} // namespace corvane
