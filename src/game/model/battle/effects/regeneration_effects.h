#pragma once

#include "game/model/battle/combat/damage_value.h"
#include "game/model/battle/effects/effect_base.h"

namespace corvane {

class Ship;

// Mends the local player's ship on every step: at the inside rate when held by that ship, or, held by the partner's
// ship, at the inside rate within the radius of it and at the outside rate beyond.
class HitpointsRegenerationConfig final : public EffectConfig {
public:
    float Radius = 1;
    float HitpointsPerSecondInside = 0;
    float HitpointsPerSecondOutside = 0;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }

    static void Describe(Fields<HitpointsRegenerationConfig>& f);
};

class HitpointsRegenerationEffect final : public EffectBase<HitpointsRegenerationConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void DoFixedUpdate(float deltaTime) override;
    bool HasStepWork() const override { return true; }
};

// Heals its ship by a share of the local damage of one type that the other side takes, while its hit points are below a
// share of their maximum.
class LifeStealEffectConfig final : public EffectConfig {
public:
    // Hit points per point of damage.
    float Multiplier = 0;
    float MaxStealHitpointsFactor = 0;
    corvane::DamageType DamageType = corvane::DamageType::Base;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }

    static void Describe(Fields<LifeStealEffectConfig>& f);
};

class LifeStealEffect final : public EffectBase<LifeStealEffectConfig> {
public:
    using EffectBase::EffectBase;

    void OnDamage(const DamageValue& damage, bool local);
    bool CheckMaxStealHitpoints() const;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<Ship> _ship;
    bool _isPlayer = false;
    bool _subscribed = false;
};

} // namespace corvane
