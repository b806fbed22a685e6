#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/manager_config.h"
#include "game/ground/engine_utils/sound/sound_contracts.h"

#include <map>

namespace corvane {

// The mixer that the game's sound plays through: its two snapshots and the groups that the code names.
class SoundManagerMixerConfigs final : public Asset {
public:
    Ptr<AudioMixerSnapshot> MainSnapshot;
    Ptr<AudioMixerSnapshot> PauseSnapshot;
    Ptr<corvane::AudioMixer> AudioMixer; // With the parameters "MusicVolume" and "SfxVolume", in decibels.
    Ptr<AudioMixerGroup> MusicRootGroup;
    Ptr<AudioMixerGroup> MusicUIGroup;
    Ptr<AudioMixerGroup> MusicGameGroup;
    Ptr<AudioMixerGroup> SoundRootGroup;
    Ptr<AudioMixerGroup> SoundUIGroup;
    std::vector<Ptr<AudioMixerGroup>> GameSoundGroups; // The battle's, which its pause mutes.

    static void Describe(Fields<SoundManagerMixerConfigs>& f);

    // The one that the sound manager's config links, once the sound manager has loaded it; null before and when it
    // is missing.
    static Ptr<SoundManagerMixerConfigs> TryCurrent() { return _loaded.Lock(); }
    // The same, or the error "Object not found ...".
    static Ptr<SoundManagerMixerConfigs> Current();
    // The sound manager's, when its bundle has loaded. It holds it.
    static void SetLoaded(const Ptr<SoundManagerMixerConfigs>& mixers) { _loaded = mixers; }

    std::array<Ptr<AudioMixerGroup>, 3> MusicGroups() const { return {MusicRootGroup, MusicUIGroup, MusicGameGroup}; }
    // Whether it is one of these very groups, which costs no look-up by name.
    bool Holds(const Ptr<AudioMixerGroup>& group) const;
    // By exact name; what is found is remembered.
    Ptr<AudioMixerGroup> GetGroupByName(const std::string& name);

private:
    static inline Ref<SoundManagerMixerConfigs> _loaded;

    std::map<std::string, Ptr<AudioMixerGroup>, std::less<>> _groups;
};

class SoundManagerConfig final : public ManagerConfig<SoundManagerConfig> {
public:
    float TransitionToMainTime = 0.2f; // Seconds of the mixer's way back from the pause snapshot.
    float TransitionToPauseTime = 0.2f;
    float PowerVolume = 0; // The volume settings are raised to it before they become decibels.
    int PreloadSoundSourceCount = 0;
    SoundManagerMixerConfigsLinkSafe Mixers;
    SoundEventsChainLink DefaultMusic;          // Of the lobby, and after every reset.
    std::vector<SoundContainerLink> Containers; // Whose clips are checked and loaded early.
    bool PreloadClips = false;

    static void Describe(Fields<SoundManagerConfig>& f);
};

} // namespace corvane
