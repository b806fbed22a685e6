#pragma once

#include "game/ground/engine_utils/sound/sound_system_base.h"

namespace corvane {

class IPoolManager;

// The component of the template "Prefabs/SoundSource": one pooled sound.
class SoundSourceObject final : public SoundSourceObjectBase {
protected:
    bool IsSoundPaused() const override;
    void Destroy() override;
    // The group of the live mixer with the name of the container's, or else the root of the sounds.
    Ptr<AudioMixerGroup> GetMixerGroup() const override;
};

// The game's sound system: its sources come from the sounds pool, and pausing the battle mutes its groups.
class SoundSystem final : public SoundSystemBase {
public:
    SoundSystem(Ref<SceneObject> soundSourceTemplate, Ref<IPoolManager> poolManager)
        : _template(std::move(soundSourceTemplate)), _poolManager(std::move(poolManager)) {}

protected:
    Ref<SoundSourceObjectBase> CreateSoundSourceObject() override;
    std::vector<Ptr<AudioMixerGroup>> SoundGroups() const override;

private:
    Ref<SceneObject> _template;
    Ref<IPoolManager> _poolManager;
};

} // namespace corvane
