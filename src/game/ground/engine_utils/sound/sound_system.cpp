/*
 * Ties the general sound code to the game: sources are spawned from the sounds pool and go back to
 * it, start paused when the sound manager is paused, and play through a group of the current mixer
 * configs.
 */
#include "game/ground/engine_utils/sound/sound_system.h"

#include "base/log.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/engine_utils/sound/sound_manager_config.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"

namespace corvane {

const Registered<SoundSourceObject> registered;

bool SoundSourceObject::IsSoundPaused() const {
    const Ref<ISoundManager> sound = AppController::Sound();
    // Without a sound manager, sounds start unpaused.
    return sound && sound->IsPaused();
}

void SoundSourceObject::Destroy() {
    DestroyOrMoveToPool(&Node());
}

Ptr<AudioMixerGroup> SoundSourceObject::GetMixerGroup() const {
    const Ptr<SoundManagerMixerConfigs> mixers = SoundManagerMixerConfigs::Current();
    const ISoundContainer* container = CurrentContainer();
    const Ptr<AudioMixerGroup> group = container ? container->GetGroup() : nullptr;
    // A group that the configs hold is used as it is; another is looked up by name, and failing
    // that the root group is used, with a warning. The root itself may be null.
    if (group && mixers->Holds(group))
        return group;
    if (group) {
        if (const Ptr<AudioMixerGroup> live = mixers->GetGroupByName(std::string(group->Name())))
            return live;
    }
    const auto* asset = dynamic_cast<const Asset*>(container);
    Log::Warning("[SoundSourceObject] group is null for SoundContainerObject {0}. Use {1}",
                 asset ? asset->Name() : "null",
                 mixers->SoundRootGroup ? mixers->SoundRootGroup->Name() : std::string("null"));
    return mixers->SoundRootGroup;
}

// Null without a pool, an instance or the component on it; StartNew then starts nothing.
Ref<SoundSourceObjectBase> SoundSystem::CreateSoundSourceObject() {
    const Ref<SpawnPool> pool = _poolManager ? _poolManager->SoundsPool() : nullptr;
    const Ref<SceneObject> instance = pool ? pool->Spawn(_template) : nullptr;
    return instance ? instance->GetComponent<SoundSourceObjectBase>() : nullptr;
}

std::vector<Ptr<AudioMixerGroup>> SoundSystem::SoundGroups() const {
    return SoundManagerMixerConfigs::Current()->GameSoundGroups;
}

} // namespace corvane
