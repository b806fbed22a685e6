#pragma once

#include "base/fields/enum_info.h"
#include "base/math/curve.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "game/ground/foundation/device/device_language.h"

#include <span>

namespace corvane {

enum class SoundEventType : int32_t { Play, Stop };
CORVANE_ENUM(SoundEventType, Play, Stop)

// What a container does when it has as many sounds as it may.
enum class MaxSoundBehavior : int32_t {
    StealNewest, // The new one is not started.
    StealOldest, // The oldest is killed to make room.
};
CORVANE_ENUM(MaxSoundBehavior, StealNewest, StealOldest)

// How a sound placed in the world fades with distance. A curve counts only with two keys or more; the others come
// from the defaults.
struct SoundSettings3D {
    static constexpr AudioRolloff DefaultRollOffMode = AudioRolloff::Logarithmic;
    static constexpr float DefaultDopplerLevel = 1;
    static constexpr float DefaultMinDistance = 1;
    static constexpr float DefaultMaxDistance = 550;
    static const Curve DefaultRollOff; // From 1 down to 0.
    static const Curve DefaultSpread;  // 0
    static const Curve DefaultSpatial; // 0: heard the same everywhere.
    static const Curve DefaultReverb;  // 1

    AudioRolloff RollOfMode = DefaultRollOffMode;
    float DopplerLevel = DefaultDopplerLevel;
    float MinDistance = DefaultMinDistance;
    float MaxDistance = DefaultMaxDistance;
    Curve VolumeRollOff;
    Curve Spatial;
    Curve Spread;
    Curve Reverb;

    static void Describe(Fields<SoundSettings3D>& f);
    static bool IsValid(const Curve& curve) { return curve.Keys.size() > 1; }
};

// One clip of a container, with its own level and pitch.
class AudioClipConfigBase {
public:
    float Pitch = 1;
    float Volume = 1;

    virtual ~AudioClipConfigBase() = default;
    // Null when there is none.
    virtual Ptr<corvane::AudioClip> AudioClip() const = 0;
};

// The clip of an entry in one language.
class LocalizedAudioEntryBase {
public:
    DeviceLanguage Language = DeviceLanguage::English;
    float Pitch = 1;
    float Volume = 1;

    virtual ~LocalizedAudioEntryBase() = default;
};

// A sound asset: which clip to play next and how. Its run-time counters are shared by every sound that plays it.
class ISoundContainer {
public:
    virtual ~ISoundContainer() = default;

    virtual Ptr<AudioMixerGroup> GetGroup() const = 0;
    // All in seconds.
    virtual float GetDelay() const = 0;
    virtual float GetFadeIn() const = 0;
    virtual float GetFadeOut() const = 0;
    virtual float GetClipSwitchFadeIn() const = 0;
    virtual float GetClipSwitchFadeOut() const = 0;
    virtual float GetTimeLimit() const = 0; // 0 for none.
    virtual bool IsLoop() const = 0;
    // After so many loops the next clip plays; 0 for never.
    virtual int GetLoopsCountBeforeResetClip() const = 0;
    virtual int GetPriority() const = 0;
    virtual MaxSoundBehavior GetMaxSoundBehavior() const = 0;
    // The fade of a sound that is killed to make room; 0 cuts it.
    virtual float GetDecay() const = 0;
    // At most one sound of it, shared by every scope.
    virtual bool IsSingleInstance() const = 0;
    virtual const SoundSettings3D* GetSettings3D() const = 0;

    // The sounds that started it and have not let it go.
    virtual int InstanceCount() const = 0;
    virtual void SetInstanceCount(int count) = 0;
    // Of the unscaled clock.
    virtual void SetLastPlayTime(double time) = 0;

    virtual bool IsMusic() const = 0;
    // Null when there is nothing to play. It stays valid until the next call.
    virtual const AudioClipConfigBase* GetClipConfig() = 0;
    virtual bool IsLimitOverflow() const = 0;
    // Played too recently.
    virtual bool IsTimeOverflow() const = 0;
    // Its times run on while the game's time stands still.
    virtual bool IsDenyPause() const = 0;
};

// Plays or stops one container.
class SoundEventBase {
public:
    SoundEventType Type = SoundEventType::Play;

    virtual ~SoundEventBase() = default;
    virtual ISoundContainer* SoundContainer() const = 0;
    // The same container, shared; an event that holds it shares it without looking for its object.
    virtual Ptr<ISoundContainer> SharedContainer() const { return Ptr<ISoundContainer>(SoundContainer()); }
};

// Events that run together. A chain does not start while one of its high-priority chains is heard, and silences its
// low-priority ones when it does. Missing links are null.
class ISoundEventsChain {
public:
    virtual ~ISoundEventsChain() = default;

    virtual std::span<const SoundEventBase* const> GetEvents() const = 0;
    virtual std::span<const ISoundEventsChain* const> GetHiPriorityChains() const = 0;
    virtual std::span<const ISoundEventsChain* const> GetLowPriorityChains() const = 0;
};

} // namespace corvane
