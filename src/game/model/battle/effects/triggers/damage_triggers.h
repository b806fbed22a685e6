#pragma once

#include "game/model/battle/combat/body_layer.h"
#include "game/model/battle/combat/damage_value.h"
#include "game/model/battle/effects/effect_base.h"
#include "game/model/battle/effects/triggers/effect_grants.h"

#include <set>

namespace corvane {

class Body;
struct BodyDamageInfo;

// Fires each time the damage counted on its body since the last firing reaches MinDamage.
class DamageTriggerEffectConfig final : public ITriggerEffectConfig {
public:
    float MinDamage = 50;
    std::optional<std::vector<DamageType>> IgnoreTypes;
    std::optional<std::vector<DamageReason>> IgnoreReasons;

    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<DamageTriggerEffectConfig>& f);
};

class DamageTriggerEffect final : public EffectTrigger<DamageTriggerEffectConfig> {
public:
    explicit DamageTriggerEffect(Ptr<DamageTriggerEffectConfig> config);

    void OnDamage(Body& body, const BodyDamageInfo& info);
    float CountedDamage() const { return _damage; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<Body> _body;
    float _damage = 0;
    std::set<DamageReason> _ignoreDamageReasons;
    std::set<DamageType> _ignoreDamageTypes;
};

// Fires each time the hits counted on its body since the last firing reach HitMax; fake hits count too unless
// OnlyWithDamage.
class HitTriggerEffectConfig final : public ITriggerEffectConfig {
public:
    int32_t HitMax = 1;
    bool OnlyWithDamage = false;
    std::optional<std::vector<DamageReason>> IgnoreDamageReasons;
    std::optional<std::vector<DamageType>> IgnoreDamageTypes;

    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<HitTriggerEffectConfig>& f);
};

class HitTriggerEffect final : public EffectTrigger<HitTriggerEffectConfig> {
public:
    explicit HitTriggerEffect(Ptr<HitTriggerEffectConfig> config);

    void OnDamage(Body& body, const BodyDamageInfo& info);
    void OnFakeDamageEvent(Body& body, DamageType type);
    void OnHit();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<Body> _body;
    int32_t _hit = 0;
    std::set<DamageReason> _ignoreDamageReasons;
    std::set<DamageType> _ignoreDamageTypes;
};

// Fires on the blow that leaves its body dead.
class LastHitTriggerEffectConfig final : public ITriggerEffectConfig {
public:
    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<LastHitTriggerEffectConfig>& f);
};

class LastHitTriggerEffect final : public EffectTrigger<LastHitTriggerEffectConfig> {
public:
    using EffectTrigger::EffectTrigger;

    void OnDamage(Body& body, const BodyDamageInfo& info);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<Body> _body;
};

// Fires for each further step of hit points lost (a positive offset) or healed (a negative one).
class HitpointsTriggerEffectConfig final : public ITriggerEffectConfig {
public:
    float HitpointsOffset = 100;

    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<HitpointsTriggerEffectConfig>& f);
};

class HitpointsTriggerEffect final : public EffectTrigger<HitpointsTriggerEffectConfig> {
public:
    using EffectTrigger::EffectTrigger;

    void OnDamage(Body& body, const BodyDamageInfo& info);
    void OnHeal(Body& body, float amount, DamageReason reason);
    void OnHitpointsChange(Body& body, DamageReason reason);
    // The hit points from which lost ones are counted.
    float DamageMark() const { return _hitpoints; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<Body> _body;
    float _hitpoints = 0;
    float _healHitpoints = 0;
};

// Holds its own effects and bonuses while the share of its body's hit points lies inside a band.
class HitpointsRangeTriggerEffectConfig final : public ITriggerEffectConfig {
public:
    float MinHitpointsPercent = 0;
    float MaxHitpointsPercent = 0.1f;
    bool DamageOnly = false;
    std::optional<std::vector<EffectConfigLink>> InRangeEffects;
    std::optional<std::vector<BonusConfigLink>> InRangeBonuses;

    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<HitpointsRangeTriggerEffectConfig>& f);

protected:
    Routine DoPreloadEnumerator() const override;
};

class HitpointsRangeTriggerEffect final : public EffectTrigger<HitpointsRangeTriggerEffectConfig> {
public:
    using EffectTrigger::EffectTrigger;

    void OnDamage(Body& body, const BodyDamageInfo& info);
    void OnHitpointsChange(Body& body, DamageReason reason);
    void CheckHitpoints();
    bool InRange() const { return _inRange; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<Body> _body;
    Ref<BonusHolder> _holder;
    bool _inRange = false;
    bool _subscribed = false;
    HeldBonuses _bonuses;
};

} // namespace corvane
