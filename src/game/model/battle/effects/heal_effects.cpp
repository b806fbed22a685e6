/*
 * Restores hit points to the body of an effect's target, either once at the start or in answer to
 * damage. Each config makes its runtime effect, which reads its settings back through KindConfig.
 * The single heal is done within OnStart, while the other effect subscribes to the body's
 * DamageEvent there and lets go of it in OnDestroy.
 */
#include "game/model/battle/effects/heal_effects.h"

#include "base/fields/fields.h"
#include "game/model/battle/combat/body.h"

namespace corvane {

void HealEffectConfig::Describe(Fields<HealEffectConfig>& f) {
    f.With(ConfigTypeId{198});
    f.Base<EffectConfig>();
    f("AddValue", &HealEffectConfig::AddValue);
    f("AddPercent", &HealEffectConfig::AddPercent);
    f("Value", &HealEffectConfig::Value);
    f("Percent", &HealEffectConfig::Percent);
    f("AllowRaising", &HealEffectConfig::AllowRaising);
}

Ptr<IEffect> HealEffectConfig::MakeEffect() const {
    return MakeEffectOf<HealEffect>(*this);
}

// The steps that fill up to a level run before those that add. With a maximum of 200, 50 hit
// points, Percent 0.5, Value 120 and AddValue 10, they ask for 50, 20 and 10.
void HealEffect::OnStart() {
    const Ref<Body> body = Target ? Target->GetComponent<Body>() : nullptr;
    if (!body)
        return;
    const HealEffectConfig& config = KindConfig();
    if (body->IsDead() && !config.AllowRaising)
        return;
    // Each step sees what the one before left; a target below the hit points gives a negative amount, which the body
    // ignores.
    if (config.Percent > 0)
        body->Heal(config.Percent * body->HitpointsMax() - body->Hitpoints(), DamageReason::Heal);
    if (config.Value > 0 && body->Hitpoints() < config.Value)
        body->Heal(config.Value - body->Hitpoints(), DamageReason::Heal);
    if (config.AddValue > 0)
        body->Heal(config.AddValue, DamageReason::Heal);
    if (config.AddPercent > 0)
        body->Heal(config.AddPercent * body->HitpointsMax(), DamageReason::Heal);
}

void HealByDamageEffectConfig::Describe(Fields<HealByDamageEffectConfig>& f) {
    f.With(ConfigTypeId{197});
    f.Base<EffectConfig>();
    f("AllowRaising", &HealByDamageEffectConfig::AllowRaising);
    f("HealLimit", &HealByDamageEffectConfig::HealLimit);
    f("DamageTypes", &HealByDamageEffectConfig::DamageTypes);
    f("HealMultiplier", &HealByDamageEffectConfig::HealMultiplier);
}

Ptr<IEffect> HealByDamageEffectConfig::MakeEffect() const {
    return MakeEffectOf<HealByDamageEffect>(*this);
}

// An absent list leaves the set empty, and then no damage passes the test in OnDamage.
HealByDamageEffect::HealByDamageEffect(Ptr<HealByDamageEffectConfig> config) : EffectBase(config) {
    if (config->DamageTypes)
        _damageTypes.insert(config->DamageTypes->begin(), config->DamageTypes->end());
}

void HealByDamageEffect::OnStart() {
    _body = Target ? Target->GetComponent<Body>() : nullptr;
    if (!_body)
        return;
    // Worked out once: a maximum of 200 and a HealLimit of 0.25 give 50 hit points for the whole
    // life of the effect.
    _healLimit = _body->HitpointsMax() * KindConfig().HealLimit;
    _body->DamageEvent.Add(this, &HealByDamageEffect::OnDamage);
}

void HealByDamageEffect::OnDestroy() {
    if (const Ref<Body> body = std::exchange(_body, nullptr))
        body->DamageEvent.Remove(this, &HealByDamageEffect::OnDamage);
}

void HealByDamageEffect::OnDamage(Body& body, const BodyDamageInfo& damage) {
    const HealByDamageEffectConfig& config = KindConfig();
    if (!_body || !_damageTypes.contains(damage.Damage.Type) || (body.IsDead() && !config.AllowRaising))
        return;
    float amount = damage.Damage.Value * config.HealMultiplier;
    // The config tells whether there is a budget at all, because a spent one also stands at 0.
    if (config.HealLimit > 0) {
        if (_healLimit <= 0)
            return;
        // With 50 left and a multiplier of 0.5, two hits of 80 heal 40 and then 10, and a third
        // heals nothing.
        amount = std::min(_healLimit, amount);
        _healLimit -= amount;
    }
    body.Heal(amount, DamageReason::Heal);
}

const Registered<HealEffectConfig, HealByDamageEffectConfig> registered;

} // namespace corvane
