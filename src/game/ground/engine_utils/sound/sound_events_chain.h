#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/engine_utils/sound/sound_container.h"

namespace corvane {

// Plays or stops one container.
class SoundEvent final : public SoundEventBase {
public:
    Ptr<corvane::SoundContainer> Container;

    SoundEvent() = default;
    SoundEvent(Ptr<corvane::SoundContainer> container, SoundEventType type) : Container(std::move(container)) {
        Type = type;
    }

    static void Describe(Fields<SoundEvent>& f);

    ISoundContainer* SoundContainer() const override { return Container.Get(); }
    Ptr<ISoundContainer> SharedContainer() const override { return Container; }
};

// Events that run together, with the chains that keep them from starting and the chains that they silence.
//
//     type: SoundEventsChain
//     Events: [{Container: boss_theme}]
//     LowPriorityChains: [default_music]
class SoundEventsChain final : public Asset, public ISoundEventsChain {
public:
    std::vector<SoundEvent> Events;
    std::vector<Ptr<SoundEventsChain>> HiPriorityChains;
    std::vector<Ptr<SoundEventsChain>> LowPriorityChains;

    static void Describe(Fields<SoundEventsChain>& f);

    std::span<const SoundEventBase* const> GetEvents() const override;
    std::span<const ISoundEventsChain* const> GetHiPriorityChains() const override;
    std::span<const ISoundEventsChain* const> GetLowPriorityChains() const override;

    // A chain read from a bundle is resolved as it is read, with the mission's load that brings it, so that its first
    // play in a battle takes no memory.
    void OnLoaded() override { Resolve(); }

private:
    // Filled as the chain is read, or at the first use of one made in code; content does not change after loading.
    mutable std::vector<const SoundEventBase*> _events;
    mutable std::vector<const ISoundEventsChain*> _hiPriorityChainsCache;
    mutable std::vector<const ISoundEventsChain*> _lowPriorityChainsCache;
    mutable bool _resolved = false;

    void Resolve() const;
};

// A sound event as config records name it, such as an effect's start sound.
struct SoundEventWrapper {
    SoundEventType Type = SoundEventType::Play;
    SoundContainerLink Container;

    static void Describe(Fields<SoundEventWrapper>& f);

    // With no container when the link leads nowhere.
    SoundEvent ToSoundEvent() const;
};

} // namespace corvane
