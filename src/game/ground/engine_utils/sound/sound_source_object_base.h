#pragma once

#include "engine/scene/component.h"
#include "game/ground/engine_utils/sound/sound_contracts.h"

#include <vector>

namespace corvane {

// Who asked for a sound: a scene object, a component, a manager, or the sound system itself. Only its identity and,
// for what lies in a scene, its place count.
using SoundScope = Ref<Object>;

// Plays one sound on the audio source of its pooled object: its delay, its fades, its time limit, the switch to the
// container's next clip after so many loops, and the scopes that share a single-instance sound. Its times run on
// scaled time, or unscaled for a container that denies pause.
class SoundSourceObjectBase : public Component {
public:
    // Told when the object is disabled, so that the system forgets the source.
    Callback<void(SoundSourceObjectBase&)> DisableCallback;

    const Ref<AudioSource>& Source() const { return _source; }
    const SoundScope& Scope() const { return _scope; }
    ISoundContainer* CurrentContainer() const { return _currentContainer.Get(); }
    bool Paused() const { return _paused; }
    void SetPaused(bool paused);
    // Dying after losing its place to a newer sound.
    bool Killing() const { return _killing; }
    // Fading out after a stop.
    bool Stopping() const { return _stopping; }
    int RefsCount() const { return static_cast<int>(_singleInstanceRefs.size()); }

    void Play(Ptr<ISoundContainer> container, SoundScope scope, bool immediately);
    void Stop(bool immediately);
    void Kill();
    // Takes back a stop that is still fading out, at the volume of the clip.
    void Revive();
    void UpdateSound();

    void AddRef(const SoundScope& scope);
    void ReleaseRef(const SoundScope& scope);
    bool ContainsRef(const SoundScope& scope) const;

    // At once, within 0 to 1, when `time` is not positive.
    void SetVolume(float volume, float time);

    void OnCreate() override;
    void OnDisable() override;
    void OnTick() override { UpdateSound(); }

protected:
    // Whether a new sound must start paused.
    virtual bool IsSoundPaused() const = 0;
    // Gives the object back.
    virtual void Destroy() = 0;
    virtual Ptr<AudioMixerGroup> GetMixerGroup() const = 0;

private:
    struct VolumeFade {
        float StartVolume = 0;
        float TargetVolume = 0;
        float Time = 0;
        float Timer = 0;
        float Delay = 0;
        Action Callback;
        bool Running = false;
    };

    bool PrepareSource(const AudioClipConfigBase& entry);
    void Place3D(const SoundSettings3D* settings);
    void StartClip(float delay, float fadeIn);
    void SwitchClip();
    void ArmClipSwitch(float delay);
    void SetVolumeTarget(float volume, float time, float delay, Action callback);
    void AdvanceFade(float delta);
    void ForceStop();
    void ReleaseContainer();
    void GiveBack();
    float DeltaTime() const;

    Ref<AudioSource> _source;
    SoundScope _scope;
    Ptr<ISoundContainer> _currentContainer;
    bool _counted = false; // It raised the container's InstanceCount, and lowers it when it lets go.
    bool _paused = false;
    float _entryVolume = 1;
    VolumeFade _fade;
    bool _limit = false;
    float _limitTimer = 0;
    bool _loopReset = false;
    double _loopResetTime = 0;
    bool _killing = false;
    bool _stopping = false;
    std::vector<SoundScope> _singleInstanceRefs;
};

} // namespace corvane
