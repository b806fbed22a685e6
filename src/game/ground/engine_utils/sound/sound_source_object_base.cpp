/*
 * Drives one audio source through the life of one sound. Play takes hold of a container, sets the
 * source up from the clip entry that it hands out, and arms the time limit and the clip switch.
 * UpdateSound then moves the fade, the limit and the switch on with each tick, until the sound is
 * over and the object is given back. Stops, kills and clip switches share one fade slot, so a
 * newer fade replaces the one that runs. OnDisable clears the state, so that a pooled object
 * carries nothing into its next sound.
 */
#include "game/ground/engine_utils/sound/sound_source_object_base.h"

#include "base/log.h"
#include "base/math/scalar.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

#include <algorithm>

namespace corvane {
namespace {

constexpr float Epsilon = 1e-6f;

std::string NameOf(const ISoundContainer& container) {
    const auto* asset = dynamic_cast<const Asset*>(&container);
    return asset ? std::string(asset->Name()) : "?";
}

// A reference, so that a pooled source copies the keys into the room that its curves already have.
const Curve& Valid(const Curve& curve, const Curve& fallback) {
    // The result refers to one of the two arguments, so it must not outlive them.
    return SoundSettings3D::IsValid(curve) ? curve : fallback;
}

// A pooled source mostly plays the same sounds again, whose curves it holds already: comparing them reads what a copy
// would, and writes nothing.
void Assign(Curve& to, const Curve& from) {
    if (!(to == from))
        to = from;
}

} // namespace

void SoundSourceObjectBase::OnCreate() {
    if (!_source)
        _source = Node().GetComponent<AudioSource>();
    // A pooled source takes room for the curves of the sounds that it will play as it is made, so that its first sound
    // in a battle copies keys into room that it has.
    if (_source) {
        constexpr size_t roomForKeys = 8;
        for (Curve* curve : {&_source->Space.CustomRolloff, &_source->Space.Spread, &_source->Space.Blend})
            curve->Keys.reserve(roomForKeys);
    }
    // And for the scopes that share it, should it play music: the battle's music is shared as it starts.
    constexpr size_t roomForScopes = 4;
    _singleInstanceRefs.reserve(roomForScopes);
}

// While paused, UpdateSound returns at once, so the fade and the limit timer stand still too.
void SoundSourceObjectBase::SetPaused(bool paused) {
    if (_paused == paused)
        return;
    _paused = paused;
    if (!_source)
        return;
    if (paused)
        _source->Pause();
    else
        _source->Resume();
}

// The container must not be null. A return before the end leaves the instance count unraised and
// _counted unset, so that letting go of the container lowers nothing.
void SoundSourceObjectBase::Play(Ptr<ISoundContainer> container, SoundScope scope, bool immediately) {
    _limit = false;
    _stopping = false;
    _scope = std::move(scope);
    _currentContainer = std::move(container);
    ISoundContainer& playing = *_currentContainer;

    // The place is taken once, at the start.
    if (const Ref<SceneObject> object = _scope.As<SceneObject>())
        Node().SetPosition(object->Position());
    else if (const Ref<Component> component = _scope.As<Component>())
        Node().SetPosition(component->Node().Position());

    const AudioClipConfigBase* entry = playing.GetClipConfig();
    if (!entry || !_source)
        return;
    const Ptr<AudioClip> clip = entry->AudioClip();
    PrepareSource(*entry);
    // Applied only after StartClip, whose own Play call would otherwise come after the pause.
    const bool startPaused = IsSoundPaused();

    const float delay = immediately ? 0 : playing.GetDelay();
    const float fadeIn = immediately ? 0 : playing.GetFadeIn();
    if (!clip) {
        Log::Error("Clip missing in container {0}", NameOf(playing));
        return;
    }
    _source->Clip = clip;
    StartClip(delay, fadeIn);
    SetPaused(startPaused);

    // The limit counts from the end of the delay: a limit of 3 with a delay of 0.5 ends the sound
    // after 3.5. Zero or less means no limit.
    if (playing.GetTimeLimit() > 0) {
        _limit = true;
        _limitTimer = playing.GetTimeLimit() + delay;
    }
    ArmClipSwitch(delay);
    playing.SetLastPlayTime(Time::Unscaled());
    // Paired with ReleaseContainer through _counted; the sound system reads this count to find a
    // live shared sound.
    playing.SetInstanceCount(playing.InstanceCount() + 1);
    _counted = true;
}

// Takes volume and pitch from the clip entry and the rest from the container. The entry's volume
// is also kept in _entryVolume, since StartClip fades up to it and Revive returns to it.
bool SoundSourceObjectBase::PrepareSource(const AudioClipConfigBase& entry) {
    ISoundContainer& playing = *_currentContainer;
    _entryVolume = entry.Volume;
    _source->Volume = Math::Clamp01(entry.Volume);
    _source->Pitch = entry.Pitch;
    _source->Group = GetMixerGroup();
    _source->Loop = playing.IsLoop();
    _source->Priority = playing.GetPriority();
    Place3D(playing.GetSettings3D());
    return true;
}

// Null settings fall back to one shared default. Each curve is checked on its own, so one invalid
// curve does not discard the others.
void SoundSourceObjectBase::Place3D(const SoundSettings3D* settings) {
    static const SoundSettings3D defaults;
    const SoundSettings3D& used = settings ? *settings : defaults;
    AudioSpace& space = _source->Space;
    space.DopplerLevel = used.DopplerLevel;
    space.MinDistance = used.MinDistance;
    space.MaxDistance = used.MaxDistance;
    space.Rolloff = used.RollOfMode;
    Assign(space.CustomRolloff, Valid(used.VolumeRollOff, SoundSettings3D::DefaultRollOff));
    Assign(space.Spread, Valid(used.Spread, SoundSettings3D::DefaultSpread));
    Assign(space.Blend, Valid(used.Spatial, SoundSettings3D::DefaultSpatial));
    // The engine has no reverb zones, so the reverb curve is kept for the content alone.
}

// With a fade, the source already plays at volume 0 during the delay; without one, PlayDelayed
// holds the start back. A delay of 1 and a fade of 2 reach full volume after 3. The volume must be
// 0 before SetVolumeTarget, which takes it as the fade's start.
void SoundSourceObjectBase::StartClip(float delay, float fadeIn) {
    _fade.Running = false;
    if (fadeIn > 0) {
        // The delay passes in silence, and the fade follows it.
        const float volume = _entryVolume;
        _source->Volume = 0;
        _source->Play();
        SetVolumeTarget(volume, fadeIn, delay, nullptr);
    } else if (delay > 0) {
        _source->PlayDelayed(delay);
    } else {
        _source->Play();
    }
}

void SoundSourceObjectBase::ArmClipSwitch(float delay) {
    const int loops = _currentContainer ? _currentContainer->GetLoopsCountBeforeResetClip() : 0;
    _loopReset = loops > 0 && _source->Clip;
    if (!_loopReset)
        return;
    const float length = _source->Clip->Length();
    const float fadeOut = std::min(_currentContainer->GetClipSwitchFadeOut(), length);
    // Times the fade-out to end with the last loop: a clip of 10, 3 loops, a delay of 1 and a
    // fade-out of 2 give a switch 29 from now. The result is a moment on the unscaled clock, not a
    // countdown.
    _loopResetTime = Time::Unscaled() + length * static_cast<float>(loops) + delay - fadeOut;
}

// Runs as the completion of the fade-out that UpdateSound starts. The container stays the same, so
// its instance count is not touched. Without an entry or a clip the sound stops, and UpdateSound
// gives the object back when it finds the source silent.
void SoundSourceObjectBase::SwitchClip() {
    if (!_currentContainer)
        return;
    const AudioClipConfigBase* entry = _currentContainer->GetClipConfig();
    if (!entry) {
        Stop(true);
        return;
    }
    const Ptr<AudioClip> clip = entry->AudioClip();
    PrepareSource(*entry);
    if (!clip) {
        Log::Error("Clip missing in container {0}", NameOf(*_currentContainer));
        Stop(true);
        return;
    }
    _source->Clip = clip;
    StartClip(0, _currentContainer->GetClipSwitchFadeIn());
    ArmClipSwitch(0);
}

// Kill lets go of the container, so a dying sound fades on unscaled time and still ends while
// scaled time stands still.
float SoundSourceObjectBase::DeltaTime() const {
    return !_currentContainer || _currentContainer->IsDenyPause() ? Time::UnscaledDelta() : Time::Delta();
}

void SoundSourceObjectBase::UpdateSound() {
    if (_paused || !_source)
        return;
    const float delta = DeltaTime();
    // Goes first, because its completion may switch the clip or stop the source, which the checks
    // below must see.
    AdvanceFade(delta);

    if (_limit) {
        // Tested before the subtraction, so the sound ends one tick after the timer runs out, and
        // a fade of the same length reaches its target first.
        if (_limitTimer <= 0) {
            ForceStop();
            GiveBack();
            return;
        }
        _limitTimer -= delta;
    }
    if (!_source->IsPlaying()) {
        ForceStop();
        GiveBack();
        return;
    }
    if (_loopReset) {
        if (Time::Unscaled() >= _loopResetTime) {
            // Cleared before the fade starts: with a fade-out of 0, SwitchClip runs inside this
            // call and may arm the next switch, which clearing afterwards would undo.
            _loopReset = false;
            SetVolumeTarget(0, _currentContainer ? _currentContainer->GetClipSwitchFadeOut() : 0, 0,
                            {this, &SoundSourceObjectBase::SwitchClip});
        }
        return;
    }

    ISoundContainer* playing = _currentContainer.Get();
    if (_limit || !playing || playing->IsLoop() || playing->GetFadeOut() <= 0 || !_source->Clip)
        return;
    const float length = _source->Clip->Length();
    // With a length of 10 and a fade-out of 2, the closing fade begins at position 8; a tick that
    // comes at 8.5 fades over the 1.5 left. Setting _limit keeps this block from starting the fade
    // again on the next tick.
    if (_source->Position() >= length - playing->GetFadeOut()) {
        _stopping = true;
        const float left = std::max(0.0f, length - _source->Position());
        _limit = true;
        _limitTimer = left;
        SetVolumeTarget(0, left, 0, nullptr);
    }
}

// Starts from the source's present volume. A fade that was running is dropped along with its
// callback, which is then not called.
void SoundSourceObjectBase::SetVolumeTarget(float volume, float time, float delay, Action callback) {
    if (!_source)
        return;
    _fade = {_source->Volume, volume, time, 0, delay, std::move(callback), true};
    // A fade of no length that is due now is over at once, and so is its completion.
    if (time < Epsilon && delay <= 0)
        AdvanceFade(0);
}

void SoundSourceObjectBase::AdvanceFade(float delta) {
    if (!_fade.Running || !_source)
        return;
    _fade.Timer += delta;
    if (_fade.Timer < _fade.Delay)
        return;
    if (_fade.Timer >= _fade.Delay + _fade.Time) {
        _fade.Running = false;
        _source->Volume = Math::Clamp01(_fade.TargetVolume);
        // Taken out of the slot before the call, since the callback may start a fade of its own in
        // _fade.
        if (const Action done = std::exchange(_fade.Callback, nullptr))
            done();
        return;
    }
    // Time is above zero here, as the check above catches a fade of no length once its delay is
    // over.
    const float t = (_fade.Timer - _fade.Delay) / _fade.Time;
    _source->Volume = Math::Clamp01(Math::Lerp(_fade.StartVolume, _fade.TargetVolume, t));
}

void SoundSourceObjectBase::SetVolume(float volume, float time) {
    if (time > 0) {
        SetVolumeTarget(volume, time, 0, nullptr);
        return;
    }
    _fade.Running = false;
    if (_source)
        _source->Volume = Math::Clamp01(volume);
}

// With a fade-out, the container stays held and counted until the limit ends the sound, so the
// system can still find it and revive it. Without one, the source falls silent now and the next
// UpdateSound gives the object back.
void SoundSourceObjectBase::Stop(bool immediately) {
    _loopReset = false;
    const float fadeOut = immediately || !_currentContainer ? 0 : _currentContainer->GetFadeOut();
    if (fadeOut <= 0) {
        ForceStop();
        return;
    }
    _stopping = true;
    _limit = true;
    _limitTimer = fadeOut;
    SetVolumeTarget(0, fadeOut, 0, nullptr);
}

void SoundSourceObjectBase::Kill() {
    _loopReset = false;
    // Read before ReleaseContainer, which drops the container. Letting go this early lowers the
    // instance count at once, while the sound is still heard decaying.
    const float decay = _currentContainer ? _currentContainer->GetDecay() : 0;
    if (decay <= 0) {
        ForceStop();
        return;
    }
    _limit = true;
    _limitTimer = decay;
    _killing = true;
    ReleaseContainer();
    SetVolumeTarget(0, decay, 0, {this, &SoundSourceObjectBase::ForceStop});
}

void SoundSourceObjectBase::Revive() {
    if (!_stopping)
        return;
    _stopping = false;
    _limit = false;
    // A time of 0 also cancels the fade-out that is running.
    SetVolume(_entryVolume, 0);
    // The stop disarmed the clip switch; the sound that comes back switches when it would have, or at once if that
    // time went by during the fade.
    _loopReset = _currentContainer && _currentContainer->GetLoopsCountBeforeResetClip() > 0 && _source && _source->Clip;
}

void SoundSourceObjectBase::ForceStop() {
    if (_source) {
        _source->Stop();
        _source->Clip = nullptr;
    }
    // Left paused, UpdateSound would return early and not give the object back.
    _paused = false;
    _fade.Running = false;
    _stopping = false;
    if (!_killing)
        ReleaseContainer();
    _killing = false;
}

// Harmless to repeat: after the first call _counted is false and the container is null.
void SoundSourceObjectBase::ReleaseContainer() {
    if (_currentContainer && _counted)
        _currentContainer->SetInstanceCount(_currentContainer->InstanceCount() - 1);
    _counted = false;
    _currentContainer = nullptr;
}

void SoundSourceObjectBase::GiveBack() {
    Destroy();
}

void SoundSourceObjectBase::OnDisable() {
    _limit = false;
    _loopReset = false;
    _stopping = false;
    _scope = nullptr;
    _fade = {};
    _singleInstanceRefs.clear();
    // MuteAudioSources may have muted it, and the pooled source would carry that into its next
    // sound.
    if (_source)
        _source->Mute = false;
    ReleaseContainer();
    _killing = false;
    _paused = false;
    // Comes last, so the system sees a source that has already let go of its container and scope.
    if (DisableCallback)
        DisableCallback(*this);
}

// Null and repeated scopes are ignored, so a single ReleaseRef undoes any number of these calls.
void SoundSourceObjectBase::AddRef(const SoundScope& scope) {
    if (scope && std::ranges::find(_singleInstanceRefs, scope) == _singleInstanceRefs.end())
        _singleInstanceRefs.push_back(scope);
}

void SoundSourceObjectBase::ReleaseRef(const SoundScope& scope) {
    std::erase(_singleInstanceRefs, scope);
    // Ownership passes to the earliest scope left: with owner A and refs A and B, releasing A
    // makes B the owner. When none is left the owner stays, and the caller decides by RefsCount
    // whether to stop.
    if (scope == _scope && !_singleInstanceRefs.empty())
        _scope = _singleInstanceRefs.front();
}

bool SoundSourceObjectBase::ContainsRef(const SoundScope& scope) const {
    return scope == _scope || std::ranges::find(_singleInstanceRefs, scope) != _singleInstanceRefs.end();
}

} // namespace corvane
