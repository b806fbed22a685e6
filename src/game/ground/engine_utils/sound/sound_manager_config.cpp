/*
 * Lists the fields of the mixer asset and of the sound manager's config, and answers questions
 * about the mixer's groups. The config links the mixer asset; the sound manager loads it and
 * publishes it through SetLoaded, after which TryCurrent and Current return that one object for as
 * long as it is held. Holds compares groups by identity, GetGroupByName by name with a cache.
 */
#include "game/ground/engine_utils/sound/sound_manager_config.h"

#include "base/fields/fields.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/engine_utils/sound/sound_events_chain.h"

namespace corvane {

const Registered<SoundManagerMixerConfigs> mixerConfigs;
const Registered<SoundManagerConfig> soundManagerConfig;

void SoundManagerMixerConfigs::Describe(Fields<SoundManagerMixerConfigs>& f) {
    f("MainSnapshot", &SoundManagerMixerConfigs::MainSnapshot);
    f("PauseSnapshot", &SoundManagerMixerConfigs::PauseSnapshot);
    f("AudioMixer", &SoundManagerMixerConfigs::AudioMixer).Required();
    f("MusicRootGroup", &SoundManagerMixerConfigs::MusicRootGroup).Required();
    f("MusicUIGroup", &SoundManagerMixerConfigs::MusicUIGroup);
    f("MusicGameGroup", &SoundManagerMixerConfigs::MusicGameGroup);
    f("SoundRootGroup", &SoundManagerMixerConfigs::SoundRootGroup).Required();
    f("SoundUIGroup", &SoundManagerMixerConfigs::SoundUIGroup);
    f("GameSoundGroups", &SoundManagerMixerConfigs::GameSoundGroups);
}

void SoundManagerConfig::Describe(Fields<SoundManagerConfig>& f) {
    f.With(ConfigTypeId{1040});
    f("TransitionToMainTime", &SoundManagerConfig::TransitionToMainTime);
    f("TransitionToPauseTime", &SoundManagerConfig::TransitionToPauseTime);
    f("PowerVolume", &SoundManagerConfig::PowerVolume);
    f("PreloadSoundSourceCount", &SoundManagerConfig::PreloadSoundSourceCount);
    f("Mixers", &SoundManagerConfig::Mixers).Required();
    f("DefaultMusic", &SoundManagerConfig::DefaultMusic);
    f("Containers", &SoundManagerConfig::Containers);
    f("PreloadClips", &SoundManagerConfig::PreloadClips);
}

// Before the sound manager has published the asset, the config's link is followed instead. The
// result is not published from here, so TryCurrent stays null and the next call follows the link
// again.
Ptr<SoundManagerMixerConfigs> SoundManagerMixerConfigs::Current() {
    const Ptr<SoundManagerMixerConfigs> loaded = TryCurrent();
    return loaded ? loaded : SoundManagerConfig::Instance()->Mixers.Config();
}

bool SoundManagerMixerConfigs::Holds(const Ptr<AudioMixerGroup>& group) const {
    return group == MusicRootGroup || group == MusicUIGroup || group == MusicGameGroup || group == SoundRootGroup ||
           group == SoundUIGroup || std::ranges::find(GameSoundGroups, group) != GameSoundGroups.end();
}

// The single groups are searched before GameSoundGroups, and the first match wins. Only hits enter
// the cache, so an unknown name is searched for at each call, and a remembered name keeps its
// group even if the fields change later.
Ptr<AudioMixerGroup> SoundManagerMixerConfigs::GetGroupByName(const std::string& name) {
    if (const auto cached = _groups.find(name); cached != _groups.end())
        return cached->second;
    for (const Ptr<AudioMixerGroup>& group :
         {MusicRootGroup, MusicUIGroup, MusicGameGroup, SoundRootGroup, SoundUIGroup}) {
        if (group && group->Name() == name)
            return _groups[name] = group;
    }
    for (const Ptr<AudioMixerGroup>& group : GameSoundGroups) {
        if (group && group->Name() == name)
            return _groups[name] = group;
    }
    return nullptr;
}

} // namespace corvane
