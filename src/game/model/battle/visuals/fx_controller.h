#pragma once

#include "engine/scene/component.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/ground/foundation/pools/i_self_controlled_effect.h"

#include <vector>

namespace corvane {

class AnimationPlayer;
class ParticleEmitter;

// An effect that runs its own particles and animations, so a pool leaves those alone. It returns its object to its pool
// after a fixed length, or once its particles and animations are done.
class FXController final : public Component, public IFixedUpdateListener, public ISelfControlledEffect {
public:
    static void Describe(Fields<FXController>& f);

    void OnPrepare() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFixedUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::FX; }

private:
    Routine ReturnAfter(float seconds);

    // Seconds; 0 or less for: until its particles and animations are done.
    float _fxLength = 0;
    std::vector<Ref<ParticleEmitter>> _particles;
    std::vector<Ref<AnimationPlayer>> _animations;
    RoutineHandle _routine;
};

// Switches a child object on when enabled and off again after a time.
class LifetimeController final : public Component, public IFixedUpdateListener {
public:
    static void Describe(Fields<LifetimeController>& f);

    void OnEnable() override;
    void OnDisable() override;
    void OnFixedUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::FX; }

private:
    Ref<SceneObject> _target;
    float _lifeTime = 0;
    float _timer = 0;
};

} // namespace corvane
