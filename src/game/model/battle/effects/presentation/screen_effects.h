#pragma once

#include "engine/scene/component.h"
#include "game/model/battle/effects/effect_base.h"

#include <string>

namespace corvane {

class Animator;
class Collider;
class SpriteFlashController;
class Wiggle;

// The parameter kinds' shared part: the parameter's numeric id in the animator of the holder's object.
class BaseParameterAnimatorEffectConfig : public EffectConfig {
public:
    // An authoring aid that records do not keep: the name that Id was made from.
    std::string Name;
    int32_t Id = 0;

    static void Describe(Fields<BaseParameterAnimatorEffectConfig>& f);
};

// Between the base and the animator kinds; it finds the animator at start.
template <class TConfig>
class BaseParameterAnimatorEffect : public EffectBase<TConfig> {
public:
    using EffectBase<TConfig>::EffectBase;

protected:
    Ref<Animator> FindAnimator() const;

    Ref<Animator> _animator;
};

// Sets a bool parameter to BeginValue at start and to EndValue at the end.
class BoolParameterAnimatorEffectConfig final : public BaseParameterAnimatorEffectConfig {
public:
    bool BeginValue = true;
    bool EndValue = false;

    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<BoolParameterAnimatorEffectConfig>& f);
};

class BoolParameterAnimatorEffect final : public BaseParameterAnimatorEffect<BoolParameterAnimatorEffectConfig> {
public:
    using BaseParameterAnimatorEffect::BaseParameterAnimatorEffect;

protected:
    void OnStart() override;
    void OnDestroy() override;
};

class FloatParameterAnimatorEffectConfig final : public BaseParameterAnimatorEffectConfig {
public:
    float BeginValue = 1;
    float EndValue = 0;

    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<FloatParameterAnimatorEffectConfig>& f);
};

class FloatParameterAnimatorEffect final : public BaseParameterAnimatorEffect<FloatParameterAnimatorEffectConfig> {
public:
    using BaseParameterAnimatorEffect::BaseParameterAnimatorEffect;

protected:
    void OnStart() override;
    void OnDestroy() override;
};

class IntParameterAnimatorEffectConfig final : public BaseParameterAnimatorEffectConfig {
public:
    int32_t BeginValue = 1;
    int32_t EndValue = 0;

    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<IntParameterAnimatorEffectConfig>& f);
};

class IntParameterAnimatorEffect final : public BaseParameterAnimatorEffect<IntParameterAnimatorEffectConfig> {
public:
    using BaseParameterAnimatorEffect::BaseParameterAnimatorEffect;

protected:
    void OnStart() override;
    void OnDestroy() override;
};

// Fires a trigger parameter once: at start, or at the end with FireOnDestroy.
class TriggerAnimatorEffectConfig final : public BaseParameterAnimatorEffectConfig {
public:
    bool FireOnDestroy = false;

    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<TriggerAnimatorEffectConfig>& f);
};

class TriggerAnimatorEffect final : public BaseParameterAnimatorEffect<TriggerAnimatorEffectConfig> {
public:
    using BaseParameterAnimatorEffect::BaseParameterAnimatorEffect;

protected:
    void OnStart() override;
    void OnDestroy() override;
};

// Turns the battle camera's grayscale picture on or off; a later one with the other value undoes it.
class GrayScalePostEffectConfig final : public EffectConfig {
public:
    bool TurnOn = false;

    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<GrayScalePostEffectConfig>& f);
};

class GrayScalePostEffect final : public EffectBase<GrayScalePostEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
};

// Makes the battle picture wiggle in a swell that rises to its height halfway through the effect's Limit and falls
// back to nothing at its end. Meant to be time-limited with a Limit above 0.
class WigglePostEffectConfig final : public EffectConfig {
public:
    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<WigglePostEffectConfig>& f);
};

class WigglePostEffect final : public EffectBase<WigglePostEffectConfig> {
public:
    using EffectBase::EffectBase;

    static constexpr float Amplitude = 6;
    static constexpr float Distortion = 2;

    // Only with the camera's wiggle found at start.
    bool Active() const override;

protected:
    void OnStart() override;
    void OnDestroy() override;
    void DoFixedUpdate(float deltaTime) override;
    bool HasStepWork() const override { return true; }

private:
    Ref<Wiggle> _wiggle;
    float _scanStartTime = 0;
};

// Shakes the camera once, for Power seconds with strength Power.
class QuakeEffectConfig final : public EffectConfig {
public:
    float Power = 2;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }

    static void Describe(Fields<QuakeEffectConfig>& f);
};

class QuakeEffect final : public EffectBase<QuakeEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
};

// Makes the holder's object flash for as long as it lives.
class SpriteFlashEffectConfig final : public EffectConfig {
public:
    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<SpriteFlashEffectConfig>& f);
};

class SpriteFlashEffect final : public EffectBase<SpriteFlashEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<SpriteFlashController> _flashController;
};

// The base of a component that changes a ship's animator state when the player's ship enters its area: its collider
// reports overlaps instead of blocking, on the radar layer.
class ChangeAnimatorStateEffect : public Component {
public:
    Ref<corvane::Collider> Collider;

    static void Describe(Fields<ChangeAnimatorStateEffect>& f);
    void OnCreate() override;
};

} // namespace corvane
