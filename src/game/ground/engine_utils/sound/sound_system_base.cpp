/*
 * Decides which sound events become sounds and keeps the live sources in _current, oldest first. A
 * chain is checked against its higher and lower chains, its events go to Play or Stop, and Play
 * applies the container's limits before StartNew adds a source. Stops ask the sources to end but
 * do not remove them: each leaves the list through Forget when its object is disabled.
 * Single-instance sounds are shared by scopes and end when the last one lets go, while others
 * belong to the one scope that started them.
 */
#include "game/ground/engine_utils/sound/sound_system_base.h"

#include "base/log.h"
#include "base/text.h"

#include <algorithm>

namespace corvane {
namespace {

// Calls `visit` with each live source by its place in the list, which stays valid if the list changes meanwhile; it
// allocates nothing, since sounds stop in the middle of battles.
template <class Visit>
void ForEach(const std::vector<Ref<SoundSourceObjectBase>>& sources, Visit visit) {
    for (size_t i = 0; i < sources.size(); ++i) {
        // Copied, so that this handle stays good if the visit adds to the list or erases from it.
        const Ref<SoundSourceObjectBase> source = sources[i];
        if (source)
            visit(*source);
    }
}

bool Plays(const SoundSourceObjectBase& source, const ISoundContainer& container) {
    return source.CurrentContainer() == &container;
}

} // namespace

// Only the marker's address matters; its contents are not read or changed here.
const SoundScope& SoundSystemBase::AllScopeObject() {
    static const Object marker;
    static const SoundScope all(const_cast<Object*>(&marker));
    return all;
}

// One live sound of a higher chain blocks this whole chain, its stop events included. That check
// comes before the lower chains are stopped, so a blocked chain leaves them playing. A sound
// fading out after a stop still blocks; a killed one does not, as it has let go of its container.
void SoundSystemBase::Execute(const ISoundEventsChain* chain, SoundScope scope, bool musicEnabled) {
    if (!chain)
        return;
    for (const ISoundEventsChain* higher : chain->GetHiPriorityChains()) {
        if (!higher)
            continue;
        for (const SoundEventBase* soundEvent : higher->GetEvents()) {
            if (soundEvent && soundEvent->SoundContainer() && IsAudible(*soundEvent->SoundContainer()))
                return;
        }
    }
    for (const ISoundEventsChain* lower : chain->GetLowPriorityChains()) {
        if (lower)
            Stop(AllScopeObject(), *lower);
    }
    scope = OrSelf(std::move(scope));
    for (const SoundEventBase* soundEvent : chain->GetEvents()) {
        if (soundEvent)
            Execute(*soundEvent, scope, musicEnabled);
    }
}

// The music switch matters to Play alone, so music can still be stopped while it is off.
void SoundSystemBase::Execute(const SoundEventBase& soundEvent, SoundScope scope, bool musicEnabled) {
    ISoundContainer* container = soundEvent.SoundContainer();
    if (!container) {
        Log::Error("soundEvent.Container == null");
        return;
    }
    if (soundEvent.Type == SoundEventType::Stop)
        Stop(*container, std::move(scope));
    else if (soundEvent.Type == SoundEventType::Play)
        Play(soundEvent.SharedContainer(), std::move(scope), musicEnabled);
}

// The container must not be null.
void SoundSystemBase::Play(const Ptr<ISoundContainer>& container, SoundScope scope, bool musicEnabled) {
    if (container->IsTimeOverflow())
        return;
    // At the limit, StealNewest refuses the new sound; with another behavior the oldest one is
    // killed below to make room.
    if (container->GetMaxSoundBehavior() == MaxSoundBehavior::StealNewest && container->IsLimitOverflow())
        return;
    scope = OrSelf(std::move(scope));
    if (container->IsLimitOverflow()) {
        // Kill lowers the instance count at once, even if the old sound still decays, so its place
        // is free before the new sound is counted.
        if (const Ref<SoundSourceObjectBase> oldest = FindLive(*container, true))
            oldest->Kill();
    }
    if (!musicEnabled && container->IsMusic())
        return;

    if (!container->IsSingleInstance()) {
        StartNew(container, scope);
        return;
    }
    Ref<SoundSourceObjectBase> shared = container->InstanceCount() != 0 ? FindLive(*container, false) : nullptr;
    if (shared && shared->Stopping())
        shared->Revive(); // Music pushed and popped quickly comes back instead of ending.
    if (!shared)
        shared = StartNew(container, scope);
    // The scope that started the sound is added too. If A starts it and B joins, the refs are A
    // and B, and B's stop leaves it playing for A.
    if (shared)
        shared->AddRef(scope);
}

Ref<SoundSourceObjectBase> SoundSystemBase::StartNew(const Ptr<ISoundContainer>& container, const SoundScope& scope) {
    const Ref<SoundSourceObjectBase> source = CreateSoundSourceObject();
    if (!source)
        return nullptr;
    source->DisableCallback = {this, &SoundSystemBase::Forget};
    source->Play(container, scope, false);
    // Room for twice the most that played at once, so that a battle's growing din costs a few allocations, not one
    // with each new high.
    if (_current.size() == _current.capacity())
        _current.reserve(std::max<size_t>(64, 2 * _current.size()));
    // Appending keeps the list oldest first, on which FindLive relies to return the oldest match.
    _current.push_back(source);
    return source;
}

Ref<SoundSourceObjectBase> SoundSystemBase::FindLive(const ISoundContainer& container, bool skipKilling) const {
    for (const Ref<SoundSourceObjectBase>& source : _current) {
        if (source && Plays(*source, container) && !(skipKilling && source->Killing()))
            return source;
    }
    return nullptr;
}

bool SoundSystemBase::IsAudible(const ISoundContainer& container) const {
    return static_cast<bool>(FindLive(container, false));
}

// A shared sound only loses this scope, and fades out once no scope is left. Otherwise just the
// sounds that this scope started are stopped.
void SoundSystemBase::Stop(const ISoundContainer& container, SoundScope scope) {
    scope = OrSelf(std::move(scope));
    ForEach(_current, [&](SoundSourceObjectBase& source) {
        if (!Plays(source, container))
            return;
        if (container.IsSingleInstance()) {
            source.ReleaseRef(scope);
            if (source.RefsCount() == 0)
                source.Stop(false);
        } else if (source.Scope() == scope) {
            source.Stop(false);
        }
    });
}

void SoundSystemBase::Stop(const SoundScope& scope) {
    // A copy, since the argument may refer to a source's own scope, which ReleaseRef can change
    // during the loop.
    const SoundScope owner = scope ? scope : SoundScope(this);
    ForEach(_current, [&](SoundSourceObjectBase& source) {
        // Null for a killed sound that still decays. It goes by its scope alone, and Stop then
        // ends it at once, there being no container to give a fade-out.
        const ISoundContainer* container = source.CurrentContainer();
        if (container && container->IsSingleInstance() && source.ContainsRef(owner)) {
            source.ReleaseRef(owner);
            if (source.RefsCount() == 0)
                source.Stop(false);
        } else if (source.Scope() == owner) {
            source.Stop(false);
        }
    });
}

void SoundSystemBase::Stop(SoundScope scope, const ISoundEventsChain& chain) {
    scope = OrSelf(std::move(scope));
    for (const SoundEventBase* soundEvent : chain.GetEvents()) {
        if (soundEvent && soundEvent->SoundContainer())
            StopByChain(*soundEvent->SoundContainer(), scope);
    }
}

void SoundSystemBase::StopByChain(const ISoundContainer& container, const SoundScope& scope) {
    // Releasing AllScopeObject takes away none of the scopes that share a sound, so this flag is
    // what stops a sound that others still hold.
    const bool everyone = scope == AllScopeObject();
    ForEach(_current, [&](SoundSourceObjectBase& source) {
        if (!Plays(source, container))
            return;
        if (container.IsSingleInstance()) {
            source.ReleaseRef(scope);
            if (source.RefsCount() == 0 || everyone)
                source.Stop(false);
        } else if (source.Scope() == scope || everyone) {
            source.Stop(false);
        }
    });
}

void SoundSystemBase::StopAll(bool immediately) {
    ForEach(_current, [&](SoundSourceObjectBase& source) { source.Stop(immediately); });
}

void SoundSystemBase::StopSounds(bool music) {
    ForEach(_current, [&](SoundSourceObjectBase& source) {
        const ISoundContainer* container = source.CurrentContainer();
        // A source without a container counts as not music.
        if ((container && container->IsMusic()) == music)
            source.Stop(true);
    });
}

// Acts only when the flag changes. Sounds paused by PauseCurrentSounds, which leaves the flag
// alone, are therefore not resumed by a call with false while the flag is false already.
void SoundSystemBase::PauseAllSounds(bool pause) {
    if (_isPaused == pause)
        return;
    _isPaused = pause;
    ForEach(_current, [&](SoundSourceObjectBase& source) { source.SetPaused(pause); });
}

void SoundSystemBase::PauseCurrentSounds(bool pause) {
    ForEach(_current, [&](SoundSourceObjectBase& source) {
        const ISoundContainer* container = source.CurrentContainer();
        if (!(container && container->IsMusic()))
            source.SetPaused(pause);
    });
}

// Touches only the sounds live at this moment, matching groups by name without regard to case. A
// source loses its mute when its object is disabled.
void SoundSystemBase::MuteAudioSources(bool mute) {
    const std::vector<Ptr<AudioMixerGroup>> groups = SoundGroups();
    if (groups.empty())
        return;
    ForEach(_current, [&](SoundSourceObjectBase& source) {
        const Ref<AudioSource>& audio = source.Source();
        if (!audio || !audio->Group)
            return;
        const bool listed = std::ranges::any_of(groups, [&](const Ptr<AudioMixerGroup>& group) {
            return group && Text::EqualsIgnoreCase(group->Name(), audio->Group->Name());
        });
        if (listed)
            audio->Mute = mute;
    });
}

void SoundSystemBase::Forget(SoundSourceObjectBase& source) {
    // Erased before the hook runs, so OnSoundDisabled sees a list without this source.
    std::erase(_current, &source);
    OnSoundDisabled(source);
}

} // namespace corvane
