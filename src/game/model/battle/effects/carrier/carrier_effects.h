#pragma once

#include "game/ground/content/configs/config_links.h"
#include "game/model/battle/effects/effect_base.h"
#include "game/model/carrier/slots/platform_slot.h"

#include <optional>
#include <vector>

namespace corvane {

class CarrierBehaviour;
class EffectHolder;

// Fires each time the raided carrier moves on to its next stage.
class BattleshipStageChangeEffectConfig final : public ITriggerEffectConfig {
public:
    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }

    static void Describe(Fields<BattleshipStageChangeEffectConfig>& f);
};

class BattleshipStageChangeEffect final : public EffectTrigger<BattleshipStageChangeEffectConfig> {
public:
    using EffectTrigger::EffectTrigger;

    void OnBattleshipStageChanged();

protected:
    void OnStart() override;
    void OnDestroy() override;
};

// Lowers the weapon state of every turret of the carrier once, when it has taken its position.
class CarrierStateDownEffectConfig final : public EffectConfig {
public:
    int32_t DebuffState = 0;

    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<CarrierStateDownEffectConfig>& f);
};

class CarrierStateDownEffect final : public EffectBase<CarrierStateDownEffectConfig> {
public:
    using EffectBase::EffectBase;

    void PhaseRewind(const Ref<CarrierBehaviour>& carrierBehaviour);

protected:
    void OnStart() override;
    void OnDestroy() override;
};

// Every destroyed turret gives the raid more time, or takes some away.
class CarrierTimeLimitEffectConfig final : public EffectConfig {
public:
    int32_t ExtraSeconds = 0;

    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<CarrierTimeLimitEffectConfig>& f);
};

class CarrierTimeLimitEffect final : public EffectBase<CarrierTimeLimitEffectConfig> {
public:
    using EffectBase::EffectBase;

    void OnTurretDead(Body& turret, DamageReason reason);

protected:
    void OnStart() override;
    void OnDestroy() override;
};

// Gives every platform of the carrier a set-up for the turrets of some classes before they are built.
class CarrierTurretClassIndexEffectConfig final : public EffectConfig {
public:
    std::optional<std::vector<std::optional<ClassIndex>>> ClassIndices;

    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<CarrierTurretClassIndexEffectConfig>& f);
};

class CarrierTurretClassIndexEffect final : public EffectBase<CarrierTurretClassIndexEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
};

// Holds the moving obstacles of the holder's platform in turns: moving, held, moving again, and so on.
class PlatformAwakeEffectConfig final : public EffectConfig {
public:
    // Seconds of each moving phase; each is followed by a hold.
    std::optional<std::vector<float>> MovingTimers;
    // Seconds of each hold; the last serves every later one.
    std::optional<std::vector<float>> HoldTimers;

    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<PlatformAwakeEffectConfig>& f);
};

class PlatformAwakeEffect final : public EffectBase<PlatformAwakeEffectConfig> {
public:
    using EffectBase::EffectBase;

    bool Holding() const { return _hold; }
    int32_t CurrentIndex() const { return _currentIndex; }

protected:
    void OnStart() override;
    void OnDestroy() override;
    void DoFixedUpdate(float deltaTime) override;
    bool HasStepWork() const override { return true; }

private:
    void RemoveSelf();

    int32_t _currentIndex = 0;
    float _currentTime = 0;
    bool _hold = false;
    Ref<PlatformSlot> _targetSlot;
};

// Hands effects to the carrier's current platform.
class PlatformDelegateEffectConfig final : public EffectConfig, public IEffectPreload {
public:
    std::optional<std::vector<EffectConfigLink>> OnStartEffects;

    Ptr<IEffect> MakeEffect() const override;
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<PlatformDelegateEffectConfig>& f);
};

class PlatformDelegateEffect final : public EffectBase<PlatformDelegateEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;

private:
    Ref<EffectHolder> _targetEffectHolder;
};

// Stops the obstacles and devices of the holder's platform while it lasts.
class PlatformShutdownEffectConfig final : public EffectConfig {
public:
    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<PlatformShutdownEffectConfig>& f);
};

class PlatformShutdownEffect final : public EffectBase<PlatformShutdownEffectConfig> {
public:
    using EffectBase::EffectBase;

    void Pause(bool hold);

protected:
    void OnStart() override { Pause(true); }
    void OnDestroy() override { Pause(false); }
    void DoFixedUpdate(float deltaTime) override;
    bool HasStepWork() const override { return true; }
};

// Lowers the weapon states of the turrets and sequence guns of the holder's platform once.
class PlatformStateDownEffectConfig final : public EffectConfig {
public:
    int32_t DebuffState = 0;

    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<PlatformStateDownEffectConfig>& f);
};

class PlatformStateDownEffect final : public EffectBase<PlatformStateDownEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
};

} // namespace corvane
