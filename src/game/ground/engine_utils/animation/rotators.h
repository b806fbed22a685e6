#pragma once

#include "base/math/random.h"
#include "engine/tweens/ease.h"
#include "engine/tweens/tween.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/ground/engine_utils/animation/overridable.h"
#include "game/ground/engine_utils/animation/state_behaviour.h"
#include "game/ground/engine_utils/curves/ease_interpolator.h"

namespace corvane {

// How a part rotates in one state: endlessly about z, or swinging through an angle either way.
class RotationStats final : public Object, public IStatDescriptor<RotationStats> {
public:
    RotationStats() = default;
    RotationStats(float rotateTime, float polarity, float angle, float transitionTime, bool circle, Ease ease)
        : _rotateTime(rotateTime),
          _polarity(polarity),
          _angle(angle),
          _transitionTime(transitionTime),
          _circle(circle),
          _easeType(ease) {}

    static void Describe(Fields<RotationStats>& f);

    // Seconds of one turn, or of one swing.
    float RotateTime() const { return _rotateTime; }
    void SetRotateTime(float seconds) { _rotateTime = seconds; }
    float Polarity() const { return _polarity; } // Its sign is the direction.
    float Angle() const { return _angle; }
    float TransitionTime() const { return _transitionTime; } // Back to the origin before a new state.
    bool Circle() const { return _circle; }
    Ease EaseType() const { return _easeType; }

    void ResetDefaultStats(const RotationStats* oldStats, const RotationStats* newStats) override;
    Ptr<RotationStats> Clone() const override;
    std::string ToString() const;

private:
    float _rotateTime = 1;
    float _polarity = 1;
    float _angle = 0;
    float _transitionTime = 0;
    bool _circle = true;
    Ease _easeType = Ease::Linear;
};

// Turns its object about local z, endlessly or swinging, with one set of values for each phase state.
class EndlessRotating final : public StateBehaviour, public IOverridable<RotationStats> {
public:
    corvane::OverridePosition OverridePosition = corvane::OverridePosition::First;
    std::vector<Ptr<RotationStats>> Stats;

    static void Describe(Fields<EndlessRotating>& f);

    void SetState(int i) override;
    void SetPause(bool value) override;
    corvane::OverridePosition GetOverridePosition() const override { return OverridePosition; }
    const std::vector<Ptr<RotationStats>>& StatStates() const override { return Stats; }
    void SetOverload(std::vector<Ptr<RotationStats>> stats) override;

    // Freezes the part where it stands; let go, it returns to its origin and rotates again.
    void SetForceStop(bool force);
    // A factor on the duration, lasting for the state's values: below 1 is faster.
    void ChangeSpeed(float speed);
    Ptr<RotationStats> GetCurrentStats() const;
    int StateIndex() const { return _stateIndex; }

    void OnCreate() override;
    void OnStart() override;

private:
    void ResetRotation();
    void BeginRotation();
    void ResetState();
    void KillTweens();

    Ref<Tween> _currentTween;
    Ref<Tween> _sequence;
    Vector3 _origin;
    bool _forceStop = false;
    Ptr<RotationStats> _currentStats;
    int _stateIndex = 0;
};

// Spins its object about an axis at a random speed, and may slow down to a stop.
class Rotator final : public Component, public IFixedUpdateListener {
public:
    float AngularSpeedMin = 0; // Degrees a second.
    float AngularSpeedMax = 0;
    bool RandomAxis = false;
    bool RandomPhase = false;
    Vector3 Axis = Vector3::Forward;
    float Duration = -1; // Of the slow-down; below 0 it spins for ever.
    EaseInterpolatorType Ease = EaseInterpolatorType::Linear;

    static void Describe(Fields<Rotator>& f);

    void OnEnable() override;
    void OnDisable() override;
    void OnFixedUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::Gameplay; }

private:
    float _startSpeed = 0;
    Vector3 _currentAxis;
    float _timer = 0;
    Random _random{Random::SystemSeed()}; // It only decorates.
};

// Turns its object about z every frame to point back along its own movement on the screen.
class RotateOnPosition final : public Component, public IUpdateListener {
public:
    float Force = 1;
    bool Inverse = false;
    bool Horizontal = false;

    static void Describe(Fields<RotateOnPosition>& f);

    void LookAt(float deltaTime, Vector3 target, float rotationSpeed, SceneObject* current, bool inverse);

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::GameplayWeapon; }

private:
    Vector3 _cachedPosition;
};

} // namespace corvane
