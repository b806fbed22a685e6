#pragma once

#include "game/model/battle/combat/body_layer.h"
#include "game/model/battle/combat/damage_value.h"
#include "game/model/battle/effects/effect_base.h"

namespace corvane {

class Body;
class Ship;
struct BodyDamageInfo;

// One hit on the holding body as it starts: a fixed value, or else a share of its maximum hit points.
class DamageEffectConfig final : public EffectConfig {
public:
    // Used when above 0.
    DamageValue Value;
    // Percent (0 to 100) of the maximum hit points, with this field's type; used only when Value is not above 0.
    DamageValue Percent;
    DamageReason Reason = DamageReason::EffectDamage;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return true; }

    static void Describe(Fields<DamageEffectConfig>& f);
};

class DamageEffect final : public EffectBase<DamageEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
};

// Damages the holding body over time: a rate per second, or else a share of its maximum per second, dealt for the
// seconds that passed at every tick and once more for the rest at the end.
class DamageOverTimeEffectConfig final : public EffectConfig {
public:
    // Used when above 0.
    DamageValue DamageSpeed;
    // Percent (0 to 100) of the maximum hit points a second; used only when DamageSpeed is not above 0.
    DamageValue PercentDamageSpeed;
    DamageReason Reason = DamageReason::EffectDamage;
    // Seconds between ticks; 0 or less ticks on every step.
    float Period = 0;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return true; }

    static void Describe(Fields<DamageOverTimeEffectConfig>& f);
};

class DamageOverTimeEffect final : public EffectBase<DamageOverTimeEffectConfig> {
public:
    using EffectBase::EffectBase;

    // One tick for the time gathered since the last.
    void ProcessDamage();

protected:
    void OnStart() override;
    void OnDestroy() override;
    void DoFixedUpdate(float deltaTime) override;
    bool HasStepWork() const override { return true; }

private:
    Ref<Body> _targetBody;
    float _time = 0;
};

// Its ship takes a share of every local damage that the other side takes: a player's ship of the enemies', an enemy of
// the player's ship's.
class DamageReflectionEffectConfig final : public EffectConfig {
public:
    float Multiplier = 0;
    DamageReason Reason = DamageReason::EffectDamage;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }

    static void Describe(Fields<DamageReflectionEffectConfig>& f);
};

class DamageReflectionEffect final : public EffectBase<DamageReflectionEffectConfig> {
public:
    using EffectBase::EffectBase;

    void OnDamage(const DamageValue& damage, bool local);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<Ship> _ship;
    bool _isPlayer = false;
    bool _subscribed = false;
    bool _reflecting = false;
};

// Destroys every living enemy ship of the battle, bosses too; the players' ships and allies are spared.
class KillAllEffectConfig final : public EffectConfig {
public:
    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return true; }

    static void Describe(Fields<KillAllEffectConfig>& f);
};

class KillAllEffect final : public EffectBase<KillAllEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
};

// Clears the enemy bullets in flight every Period seconds, and once more as it ends.
class KillAllBulletsEffectConfig final : public EffectConfig {
public:
    // 0 or less: only at the end.
    float Period = 0;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return true; }

    static void Describe(Fields<KillAllBulletsEffectConfig>& f);
};

class KillAllBulletsEffect final : public EffectBase<KillAllBulletsEffectConfig> {
public:
    using EffectBase::EffectBase;

    // Kills every bullet out of the pool whose body belongs to the enemy side; the players' bullets are left alone.
    static void KillAllBullets();

protected:
    void OnStart() override;
    void OnDestroy() override;
    void DoFixedUpdate(float deltaTime) override;
    bool HasStepWork() const override { return true; }

private:
    float _timeToKill = 0;
};

// Until it ends, the next damaging hit kills the holding body, which starts at a share of its maximum hit points.
class OneHitDeathEffectConfig final : public EffectConfig {
public:
    float HitpointsMultiplier = 1;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }

    static void Describe(Fields<OneHitDeathEffectConfig>& f);
};

class OneHitDeathEffect final : public EffectBase<OneHitDeathEffectConfig> {
public:
    using EffectBase::EffectBase;

    void OnDamage(Body& body, const BodyDamageInfo& info);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Arm();

    Ref<Body> _body;
};

// Sets the holding body's hit points outright, with no damage or death event.
class SetHitpointsEffectConfig final : public EffectConfig {
public:
    float Value = 0;
    DamageReason Reason = DamageReason::Hidden;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return true; }

    static void Describe(Fields<SetHitpointsEffectConfig>& f);
};

class SetHitpointsEffect final : public EffectBase<SetHitpointsEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
};

} // namespace corvane
