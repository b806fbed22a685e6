#pragma once

#include "base/math/vector.h"
#include "base/routine_runner.h"
#include "engine/scene/component.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/ground/engine_utils/animation/state_behaviour.h"
#include "game/model/carrier/devices/obstacle_config.h"

#include <optional>
#include <vector>

namespace corvane {

class AnimationClip;
class AnimationPlayer;
class ParticleEmitter;
class Renderer;
class TargetingRailSlot;

// A platform device that strikes down the screen: its head hangs at rest, winds up, shoots down a shaft toward the
// bottom edge of the screen and pulls back. The strike clip drives the extension; each frame turns it into the head's
// place and the shaft's length. A rail it rides stands still while it strikes.
class HammerSlot final : public StateBehaviour, public IUpdateListener {
public:
    static void Describe(Fields<HammerSlot>& f);

    // By the device slot each time it enables or disables the device; null for a config of another kind.
    void Init(const Ptr<HammerDeviceConfig>& config);

    // A strike under way keeps the state it started with.
    void SetState(int i) override { _stateIndex = i; }
    void SetPause(bool value) override;
    void OnUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::Device; }

    // The hold in force is a platform shutdown; set by the platform before it pauses or resumes the device.
    bool IsDamaged() const { return _isDamaged; }
    void SetIsDamaged(bool value) { _isDamaged = value; }

    float Timer() const { return _timer; }
    bool Striking() const { return _shootRoutine && _shootRoutine->IsRunning(); }
    bool Paused() const { return _pause; }
    // It has strike rhythms, so its timer leads to a strike.
    bool Armed() const { return _config && _states && !_states->empty(); }
    // The head, which shoots down the screen.
    const Ref<SceneObject>& Head() const { return _box; }
    float MaxLength() const { return _maxLength; }
    Vector3 StartBoxPosition() const { return _startBoxPosition; }
    float LengthNormalized() const { return _lengthNormalized; }
    void SetLengthNormalized(float value) { _lengthNormalized = value; }

    void OnStart() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    const HammerState* CurrentState() const;
    Routine Shoot();
    void PlayIdle();
    void SaveIdle();
    void RecordRest();
    void CalcMaxLength();
    void UpdateLength();
    bool InBattleScene() const;

    Ref<SceneObject> _box;
    Ref<SceneObject> _ray;
    Ref<Renderer> _rayRenderer;
    float _lengthNormalized = 0;
    Ref<ParticleEmitter> _burstEmmiter;
    float _burstPerUnit = 0;
    Ref<AnimationPlayer> _animation;
    float _boxSize = 0;
    Ref<TargetingRailSlot> _railSlot;
    Ptr<AnimationClip> _onPauseClip;
    Ptr<AnimationClip> _onUnPauseClip;

    Vector3 _startBoxPosition;
    bool _restRecorded = false;
    float _timer = 0;
    RoutineHandle _shootRoutine;
    float _maxLength = 0;
    bool _pause = false;
    int32_t _stateIndex = 0;
    Ptr<AnimationClip> _lastIdleClip;
    float _lastIdleTime = 0;
    Ptr<HammerDeviceConfig> _config;
    Ptr<AnimationClip> _idle;
    const std::vector<std::optional<HammerState>>* _states = nullptr;
    bool _isDamaged = false;
};

} // namespace corvane
