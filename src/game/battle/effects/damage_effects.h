#pragma once

#include "game/battle/combat/body_layer.h"
#include "game/battle/combat/damage_value.h"
#include "game/battle/effects/effect_base.h"

namespace corvane {

class Body;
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
