/*
 * Three effects that act on the body of their target: one deals damage, one arms a kill on the
 * next hit, one writes the hit points. Each config lists its fields and makes its effect, and the
 * effect reads its numbers back through KindConfig. All of them find the body through BodyOf as
 * they start and do nothing when the target or its body is absent.
 */
#include "game/battle/effects/damage_effects.h"

#include "base/fields/fields.h"
#include "game/battle/combat/body.h"

namespace corvane {
namespace {

Ref<Body> BodyOf(const Ref<SceneObject>& target) {
    return target ? target->GetComponent<Body>() : nullptr;
}

} // namespace

void DamageEffectConfig::Describe(Fields<DamageEffectConfig>& f) {
    f.With(ConfigTypeId{180});
    f.Base<EffectConfig>();
    f("Value", &DamageEffectConfig::Value);
    f("Percent", &DamageEffectConfig::Percent);
    f("Reason", &DamageEffectConfig::Reason);
}

Ptr<IEffect> DamageEffectConfig::MakeEffect() const {
    return MakeEffectOf<DamageEffect>(*this);
}

void DamageEffect::OnStart() {
    const Ref<Body> body = BodyOf(Target);
    if (!body)
        return;
    const DamageEffectConfig& config = KindConfig();
    DamageValue damage;
    // With neither field above 0 nothing is dealt. A Percent of 25 on a body with 400 maximum hit
    // points gives 25 * (400 / 100) = 100.
    if (config.Value.Value > 0)
        damage = config.Value;
    else if (config.Percent.Value > 0)
        damage = {config.Percent.Type, config.Percent.Value * (body->HitpointsMax() / 100)};
    else
        return;
    const DamageValue filtered = body->FilterDamage(damage);
    if (filtered.Value <= 0)
        return;
    const Vector3 at = body->Position();
    body->ApplyDamage(filtered, Vector2(at.x, at.y), true, config.Reason, Ref<Object>(this));
}

void OneHitDeathEffectConfig::Describe(Fields<OneHitDeathEffectConfig>& f) {
    f.With(ConfigTypeId{222});
    f.Base<EffectConfig>();
    f("HitpointsMultiplier", &OneHitDeathEffectConfig::HitpointsMultiplier);
}

Ptr<IEffect> OneHitDeathEffectConfig::MakeEffect() const {
    return MakeEffectOf<OneHitDeathEffect>(*this);
}

// Runs at the start and again after a kill that the body survived. The hit points change before
// OnDamage is attached, so this change cannot trigger the kill.
void OneHitDeathEffect::Arm() {
    _body->ChangeHitpoints(_body->HitpointsMax() * KindConfig().HitpointsMultiplier);
    _body->DamageEvent.Add(this, &OneHitDeathEffect::OnDamage);
}

void OneHitDeathEffect::OnStart() {
    _body = BodyOf(Target);
    if (_body)
        Arm();
}

void OneHitDeathEffect::OnDamage(Body& body, const BodyDamageInfo& info) {
    if (info.Damage.Value <= 0 || body.IsDead() || !_body)
        return;
    // Let go first, so that the kill's own damage event does not come back here.
    _body->DamageEvent.Remove(this, &OneHitDeathEffect::OnDamage);
    // The kill can end this effect, and OnDestroy then empties _body, so the local reference
    // serves for the checks after it. An empty _body afterwards means that the effect is over and
    // must not arm again.
    const Ref<Body> held = _body;
    held->Kill(DamageReason::Damage);
    if (held && _body && !held->IsDead())
        Arm();
}

void OneHitDeathEffect::OnDestroy() {
    if (const Ref<Body> body = std::exchange(_body, nullptr))
        body->DamageEvent.Remove(this, &OneHitDeathEffect::OnDamage);
}

void SetHitpointsEffectConfig::Describe(Fields<SetHitpointsEffectConfig>& f) {
    f.With(ConfigTypeId{239});
    f.Base<EffectConfig>();
    f("Value", &SetHitpointsEffectConfig::Value);
    f("Reason", &SetHitpointsEffectConfig::Reason);
}

Ptr<IEffect> SetHitpointsEffectConfig::MakeEffect() const {
    return MakeEffectOf<SetHitpointsEffect>(*this);
}

void SetHitpointsEffect::OnStart() {
    if (const Ref<Body> body = BodyOf(Target))
        body->SetHitpoints(KindConfig().Value, KindConfig().Reason);
}

const Registered<DamageEffectConfig, OneHitDeathEffectConfig, SetHitpointsEffectConfig> registered;

} // namespace corvane
