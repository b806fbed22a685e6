/*
 * Gives sound events, their chains and their wrappers the fields they are read from, and turns a
 * chain's links into the plain pointer lists that callers walk. Resolve fills those lists once,
 * and the three getters call it first, so a chain made in code works like one read from a bundle.
 * RememberedChain::Get stands in front of a link's lookup and repeats it only when the manager,
 * its version or the id has changed, or the remembered chain is gone.
 */
#include "game/ground/engine_utils/sound/sound_events_chain.h"

#include "base/fields/fields.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/assets/i_asset_manager.h"
#include "game/ground/engine_utils/sound/remembered_chain.h"

namespace corvane {

const Registered<SoundEventsChain> registered;

void SoundEvent::Describe(Fields<SoundEvent>& f) {
    f("Type", &SoundEvent::Type);
    f("Container", &SoundEvent::Container).Required();
}

void SoundEventsChain::Describe(Fields<SoundEventsChain>& f) {
    f("Events", &SoundEventsChain::Events);
    f("HiPriorityChains", &SoundEventsChain::HiPriorityChains);
    f("LowPriorityChains", &SoundEventsChain::LowPriorityChains);
}

// The lists point into Events and at the linked chains without owning them, so Events must not
// grow or shrink afterwards. The flag makes later calls return at once, so links added later are
// not picked up.
void SoundEventsChain::Resolve() const {
    if (std::exchange(_resolved, true))
        return;
    for (const SoundEvent& soundEvent : Events)
        _events.push_back(&soundEvent);
    for (const Ptr<SoundEventsChain>& chain : HiPriorityChains)
        _hiPriorityChainsCache.push_back(chain.Get());
    for (const Ptr<SoundEventsChain>& chain : LowPriorityChains)
        _lowPriorityChainsCache.push_back(chain.Get());
}

std::span<const SoundEventBase* const> SoundEventsChain::GetEvents() const {
    Resolve();
    return _events;
}

std::span<const ISoundEventsChain* const> SoundEventsChain::GetHiPriorityChains() const {
    Resolve();
    return _hiPriorityChainsCache;
}

std::span<const ISoundEventsChain* const> SoundEventsChain::GetLowPriorityChains() const {
    Resolve();
    return _lowPriorityChainsCache;
}

void SoundEventWrapper::Describe(Fields<SoundEventWrapper>& f) {
    f("Type", &SoundEventWrapper::Type);
    f("Container", &SoundEventWrapper::Container);
}

SoundEvent SoundEventWrapper::ToSoundEvent() const {
    return SoundEvent(Container.Config(), Type);
}

Ptr<SoundEventsChain> RememberedChain::Get(const SoundEventsChainLink& link) {
    const Ref<IAssetManager> assets = AppController::Assets();
    // Read before the lookup, so that a lookup that changes the manager's cache is not trusted until it is repeated.
    const uint64_t version = assets ? assets->LookupVersion() : 0;
    if (version != 0 && version == _version && assets == _assets && link.Id().Id == _id) {
        if (Ptr<SoundEventsChain> chain = _chain.Lock())
            return chain;
    }
    Ptr<SoundEventsChain> chain = link.Config();
    _assets = assets;
    _chain = chain;
    _id = link.Id().Id;
    // Zero never matches above, so a link that led nowhere is looked up again at the next call.
    _version = chain ? version : 0;
    return chain;
}

} // namespace corvane
