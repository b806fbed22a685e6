/*
 * Decides which clip of a sound comes next and whether the sound's own limits are reached. Playing
 * is left to the caller, which reports the instance count and the last start time through the
 * setters; the overflow checks are only as good as those reports. The playlist position, the
 * random source and the order of the clips live in the container, so everyone who plays it shares
 * one sequence.
 */
#include "game/ground/engine_utils/sound/sound_container.h"

#include "base/fields/fields.h"
#include "base/math/random.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/i_string_manager.h"
#include "game/ground/engine_utils/sound/sound_manager_config.h"

namespace corvane {

const Registered<SoundContainer> registered;

const Curve SoundSettings3D::DefaultRollOff = Curve::Linear(0, 1, 1, 0);
const Curve SoundSettings3D::DefaultSpread = Curve::Linear(0, 0, 1, 0);
const Curve SoundSettings3D::DefaultSpatial = Curve::Linear(0, 0, 1, 0);
const Curve SoundSettings3D::DefaultReverb = Curve::Linear(0, 1, 1, 1);

void SoundSettings3D::Describe(Fields<SoundSettings3D>& f) {
    f("RollOfMode", &SoundSettings3D::RollOfMode);
    f("DopplerLevel", &SoundSettings3D::DopplerLevel);
    f("MinDistance", &SoundSettings3D::MinDistance);
    f("MaxDistance", &SoundSettings3D::MaxDistance);
    f("VolumeRollOff", &SoundSettings3D::VolumeRollOff);
    f("Spatial", &SoundSettings3D::Spatial);
    f("Spread", &SoundSettings3D::Spread);
    f("Reverb", &SoundSettings3D::Reverb);
}

void LocalizedAudioEntry::Describe(Fields<LocalizedAudioEntry>& f) {
    f("Language", &LocalizedAudioEntry::Language);
    f("Clip", &LocalizedAudioEntry::Clip);
    f("Pitch", &LocalizedAudioEntry::Pitch);
    f("Volume", &LocalizedAudioEntry::Volume);
}

void AudioClipConfig::Describe(Fields<AudioClipConfig>& f) {
    f("Clip", &AudioClipConfig::Clip);
    f("LocalizedEntries", &AudioClipConfig::LocalizedEntries);
    f("Pitch", &AudioClipConfig::Pitch);
    f("Volume", &AudioClipConfig::Volume);
}

// Carries over clip, pitch and volume, and leaves the new entry without localized variants of its
// own.
AudioClipConfig LocalizedAudioEntry::CreateAudioClip() const {
    AudioClipConfig config;
    config.Clip = Clip;
    config.Pitch = Pitch;
    config.Volume = Volume;
    return config;
}

void SoundContainer::Describe(Fields<SoundContainer>& f) {
    f("Group", &SoundContainer::Group);
    f("DenyPause", &SoundContainer::DenyPause);
    f("Delay", &SoundContainer::Delay);
    f("FadeIn", &SoundContainer::FadeIn);
    f("FadeOut", &SoundContainer::FadeOut);
    f("ClipSwitchFadeIn", &SoundContainer::ClipSwitchFadeIn);
    f("ClipSwitchFadeOut", &SoundContainer::ClipSwitchFadeOut);
    f("TimeLimit", &SoundContainer::TimeLimit);
    f("Loop", &SoundContainer::Loop);
    f("LoopsCountBeforeResetClip", &SoundContainer::LoopsCountBeforeResetClip);
    f("Priority", &SoundContainer::Priority);
    f("InstanceLimit", &SoundContainer::InstanceLimit);
    f("MaxSoundBehavior", &SoundContainer::MaxSoundBehavior);
    f("Decay", &SoundContainer::Decay);
    f("PlayInterval", &SoundContainer::PlayInterval);
    f("SingleInstance", &SoundContainer::SingleInstance);
    f("Settings3D", &SoundContainer::Settings3D);
    f("Playlist", &SoundContainer::Playlist);
    f("Clips", &SoundContainer::Clips);
}

// SingleInstance outranks InstanceLimit. A limit of 4 with StealOldest and a Decay of 0.1 gives 5,
// the same limit with StealNewest gives 4, and a limit of 0 gives UnlimitedAtOnce.
int SoundContainer::MostAtOnce() const {
    if (SingleInstance)
        return 1;
    if (InstanceLimit <= 0)
        return UnlimitedAtOnce;
    // The one whose place a new sound takes fades out beside it.
    return InstanceLimit + (MaxSoundBehavior == MaxSoundBehavior::StealOldest && Decay > 0 ? 1 : 0);
}

void SoundContainer::OnLoaded() {
    const int most = MostAtOnce();
    for (const AudioClipConfig& config : Clips) {
        if (config.Clip)
            config.Clip->ExpectAtOnce(most);
        // Variants of every language are told, not just those of the current one, because
        // GetClipConfig looks the language up anew each time.
        for (const LocalizedAudioEntry& entry : config.LocalizedEntries)
            if (entry.Clip)
                entry.Clip->ExpectAtOnce(most);
    }
}

bool SoundContainer::IsMusic() const {
    const Ptr<SoundManagerMixerConfigs> mixers = SoundManagerMixerConfigs::TryCurrent();
    if (!mixers || !Group)
        return false;
    return std::ranges::any_of(mixers->MusicGroups(), [&](const Ptr<AudioMixerGroup>& music) {
        // The name is compared as well, so that a group object from another copy of the mixer
        // still counts as music.
        return music && (music == Group || music->Name() == Group->Name());
    });
}

// With a limit of 4, a count of 3 leaves room for one more and a count of 4 does not. A limit of 0
// or less means no limit.
bool SoundContainer::IsLimitOverflow() const {
    return !SingleInstance && InstanceLimit > 0 && _instanceCount >= InstanceLimit;
}

// Measured in unscaled time, so a change of game speed does not stretch the interval. With an
// interval of 0.5 and a last start at 10, this is true at 10.25 and false at 10.5; before the
// first start it is false.
bool SoundContainer::IsTimeOverflow() const {
    return !SingleInstance && PlayInterval > 0 && _lastPlayTime && Time::Unscaled() - *_lastPlayTime < PlayInterval;
}

// Not a plain getter: except for a Random playlist, each call moves on by one clip, so call it
// once for each clip that is to play. The result points into this container, and a later call may
// put another clip in the same place. Null when there are no clips.
const AudioClipConfigBase* SoundContainer::GetClipConfig() {
    if (Clips.empty())
        return nullptr;
    const int count = static_cast<int>(Clips.size());
    const AudioClipConfig* entry = nullptr;
    if (Playlist == PlaylistType::Random) {
        // The upper bound is excluded. Each draw is independent, so the same clip may come twice
        // in a row.
        entry = &Clips[_random.Range(0, count)];
    } else {
        // The index is wrapped here rather than when it is raised: with three clips it goes 0, 1,
        // 2, then 3, which becomes 0. A Shuffle playlist therefore reorders before its first clip
        // and at the start of each later pass.
        if (_lastClipIndex >= count)
            _lastClipIndex = 0;
        if (Playlist == PlaylistType::Shuffle && _lastClipIndex == 0)
            Reshuffle();
        entry = &Clips[_lastClipIndex++];
    }
    if (entry->LocalizedEntries.empty())
        return entry;

    const Ref<IStringManager> strings = AppController::String();
    // Without a string manager, or without a variant for the current language, the entry's own
    // clip plays.
    if (!strings)
        return entry;
    const DeviceLanguage language = strings->CurrentLanguage();
    for (const LocalizedAudioEntry& localized : entry->LocalizedEntries) {
        if (localized.Language == language) {
            // Kept in a member because the returned pointer must outlive this call; the next
            // localized choice overwrites it.
            _localized = localized.CreateAudioClip();
            return &_localized;
        }
    }
    return entry;
}

// Reorders Clips in place. One or two clips keep their order, so two simply alternate.
void SoundContainer::Reshuffle() {
    // The uneven order that content has been tuned with: the clip that ended a pass never starts the next.
    Random& random = _random;
    const int count = static_cast<int>(Clips.size());
    // Leaves the last slot alone and swaps each earlier one with a slot strictly before it, as the
    // range excludes i.
    for (int i = count - 2; i >= 1; --i)
        std::swap(Clips[i], Clips[random.Range(0, i)]);
    if (count >= 3) {
        // Slot 0 is left out, which is what keeps the last clip from opening the pass. With three
        // clips the range would be empty, hence the fixed 1: A B C becomes B A C in the loop and B
        // C A here. With four, the range also leaves only slot 1.
        const int k = count == 3 ? 1 : random.Range(1, count - 2);
        std::swap(Clips[count - 1], Clips[k]);
    }
}

} // namespace corvane
