#pragma once

#include "game/model/battle/combat/damage_value.h"
#include "game/model/battle/effects/effect_base.h"

#include <optional>
#include <set>
#include <vector>

namespace corvane {

class Body;
struct BodyDamageInfo;

// Heals the holding body once, as it starts. A field of 0 or less is not applied; the shares are fractions of the
// maximum hit points.
class HealEffectConfig final : public EffectConfig {
public:
    float AddValue = 10;
    float AddPercent = -1;
    // Brings the body up to this many hit points.
    float Value = -1;
    // Brings the body up to this share of its maximum.
    float Percent = -1;
    // Heals a dead body too.
    bool AllowRaising = false;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }

    static void Describe(Fields<HealEffectConfig>& f);
};

class HealEffect final : public EffectBase<HealEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
};

// Heals the holding body by a share of each damage of chosen types that it takes, within an optional budget.
class HealByDamageEffectConfig final : public EffectConfig {
public:
    bool AllowRaising = false;
    // The budget as a share of the maximum hit points; 0 or less: none.
    float HealLimit = 0;
    std::optional<std::vector<DamageType>> DamageTypes;
    // Hit points per point of damage.
    float HealMultiplier = 0;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }

    static void Describe(Fields<HealByDamageEffectConfig>& f);
};

class HealByDamageEffect final : public EffectBase<HealByDamageEffectConfig> {
public:
    explicit HealByDamageEffect(Ptr<HealByDamageEffectConfig> config);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnDamage(Body& body, const BodyDamageInfo& damage);

    Ref<Body> _body;
    std::set<DamageType> _damageTypes;
    float _healLimit = 0;
};

} // namespace corvane
