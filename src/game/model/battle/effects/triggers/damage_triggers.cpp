/*
 * Turns events of the target's body into trigger firings or held bonuses. The triggers start their
 * base first, then subscribe to the body; on destroy they empty their body reference, unsubscribe,
 * and end the base last. The damage, hit and hit point step triggers gather progress and spend it
 * only when ApplyEffects reports success, so a refused firing is tried again at a later event. The
 * last hit trigger gathers nothing, and the range trigger grants on entering its range and takes
 * back on leaving. A firing or a grant may release the effect, so the handlers hold a reference to
 * it while they work.
 */
#include "game/model/battle/effects/triggers/damage_triggers.h"

#include "base/fields/fields.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/effects/triggers/effect_grants.h"

#include <cmath>

namespace corvane {
namespace {

template <class T>
std::set<T> SetOf(const std::optional<std::vector<T>>& list) {
    return list ? std::set<T>(list->begin(), list->end()) : std::set<T>{};
}

// Truncated toward zero, as a 32-bit count of steps.
int32_t Steps(float value) {
    // A division by a tiny step can overflow to infinity, and converting such a value to an
    // integer is undefined.
    if (!std::isfinite(value))
        return 0;
    // The upper bound is the largest float below 2 to the power 31; the next float up would no
    // longer fit the integer. 2.7 gives 2 and -2.7 gives -2.
    return static_cast<int32_t>(std::clamp(std::trunc(value), -2147483648.0f, 2147483520.0f));
}

} // namespace

void DamageTriggerEffectConfig::Describe(Fields<DamageTriggerEffectConfig>& f) {
    f.With(ConfigTypeId{186});
    f.Base<ITriggerEffectConfig>();
    f("MinDamage", &DamageTriggerEffectConfig::MinDamage);
    f("IgnoreTypes", &DamageTriggerEffectConfig::IgnoreTypes);
    f("IgnoreReasons", &DamageTriggerEffectConfig::IgnoreReasons);
}

Ptr<IEffect> DamageTriggerEffectConfig::MakeEffect() const {
    return MakeEffectOf<DamageTriggerEffect>(*this);
}

// The config is copied into the base, not moved, because the initialisers after it still read from
// it. The ignore lists become sets once here, so the handler only does lookups.
DamageTriggerEffect::DamageTriggerEffect(Ptr<DamageTriggerEffectConfig> config)
    : EffectTrigger(config),
      _ignoreDamageReasons(SetOf(config->IgnoreReasons)),
      _ignoreDamageTypes(SetOf(config->IgnoreTypes)) {}

void DamageTriggerEffect::OnStart() {
    EffectTrigger::OnStart();
    _body = EffectGrants::OwnBody(Target);
    if (_body)
        _body->DamageEvent.Add(this, &DamageTriggerEffect::OnDamage);
}

void DamageTriggerEffect::OnDamage(Body&, const BodyDamageInfo& info) {
    // A cheat respawn is left out whatever the config lists.
    if (info.Reason == DamageReason::CheatRespawn || _ignoreDamageReasons.contains(info.Reason) ||
        _ignoreDamageTypes.contains(info.Damage.Type))
        return;
    const Ptr<Object> keep(this);
    _damage += info.Damage.Value;
    // The whole sum is dropped on a firing, with no remainder carried. With MinDamage 100, hits of
    // 60 and 70 reach 130 and fire, and the next hit counts from 0. If the firing is refused, the
    // sum stays and the next accepted hit tries again.
    if (_damage >= KindConfig().MinDamage && ApplyEffects())
        _damage = 0;
}

void DamageTriggerEffect::OnDestroy() {
    if (const Ref<Body> body = std::exchange(_body, nullptr))
        body->DamageEvent.Remove(this, &DamageTriggerEffect::OnDamage);
    EffectTrigger::OnDestroy();
}

void HitTriggerEffectConfig::Describe(Fields<HitTriggerEffectConfig>& f) {
    f.With(ConfigTypeId{202});
    f.Base<ITriggerEffectConfig>();
    f("HitMax", &HitTriggerEffectConfig::HitMax);
    f("OnlyWithDamage", &HitTriggerEffectConfig::OnlyWithDamage);
    f("IgnoreDamageReasons", &HitTriggerEffectConfig::IgnoreDamageReasons);
    f("IgnoreDamageTypes", &HitTriggerEffectConfig::IgnoreDamageTypes);
}

Ptr<IEffect> HitTriggerEffectConfig::MakeEffect() const {
    return MakeEffectOf<HitTriggerEffect>(*this);
}

HitTriggerEffect::HitTriggerEffect(Ptr<HitTriggerEffectConfig> config)
    : EffectTrigger(config),
      _ignoreDamageReasons(SetOf(config->IgnoreDamageReasons)),
      _ignoreDamageTypes(SetOf(config->IgnoreDamageTypes)) {}

void HitTriggerEffect::OnStart() {
    EffectTrigger::OnStart();
    _body = EffectGrants::OwnBody(Target);
    if (!_body)
        return;
    _body->DamageEvent.Add(this, &HitTriggerEffect::OnDamage);
    if (!KindConfig().OnlyWithDamage)
        _body->FakeDamageEvent.Add(this, &HitTriggerEffect::OnFakeDamageEvent);
}

void HitTriggerEffect::OnDamage(Body&, const BodyDamageInfo& info) {
    // With OnlyWithDamage off, a hit that did no damage still counts.
    if (_ignoreDamageReasons.contains(info.Reason) || _ignoreDamageTypes.contains(info.Damage.Type) ||
        (KindConfig().OnlyWithDamage && info.Damage.Value <= 0))
        return;
    OnHit();
}

void HitTriggerEffect::OnFakeDamageEvent(Body&, DamageType type) {
    // A fake hit comes with a type but no reason, so only the type filter can apply to it.
    if (!_ignoreDamageTypes.contains(type))
        OnHit();
}

void HitTriggerEffect::OnHit() {
    const Ptr<Object> keep(this);
    _hit += 1;
    // With HitMax 3 the third hit fires. A refused firing leaves the count at 3, and the fourth
    // hit tries again.
    if (_hit >= KindConfig().HitMax && ApplyEffects())
        _hit = 0;
}

void HitTriggerEffect::OnDestroy() {
    if (const Ref<Body> body = std::exchange(_body, nullptr)) {
        // Both handlers are removed whether or not the fake one was added, so this need not look
        // at the config.
        body->DamageEvent.Remove(this, &HitTriggerEffect::OnDamage);
        body->FakeDamageEvent.Remove(this, &HitTriggerEffect::OnFakeDamageEvent);
    }
    EffectTrigger::OnDestroy();
}

void LastHitTriggerEffectConfig::Describe(Fields<LastHitTriggerEffectConfig>& f) {
    f.With(ConfigTypeId{209});
    f.Base<ITriggerEffectConfig>();
}

Ptr<IEffect> LastHitTriggerEffectConfig::MakeEffect() const {
    return MakeEffectOf<LastHitTriggerEffect>(*this);
}

void LastHitTriggerEffect::OnStart() {
    EffectTrigger::OnStart();
    _body = EffectGrants::OwnBody(Target);
    if (_body)
        _body->DamageEvent.Add(this, &LastHitTriggerEffect::OnDamage);
}

void LastHitTriggerEffect::OnDamage(Body& body, const BodyDamageInfo& info) {
    // The body raises its damage event after the hit points changed and before its death goes out.
    if (!IsCommonDamage(info.Reason) || !Active() || !body.IsDead())
        return;
    const Ptr<Object> keep(this);
    ApplyEffects();
}

void LastHitTriggerEffect::OnDestroy() {
    if (const Ref<Body> body = std::exchange(_body, nullptr))
        body->DamageEvent.Remove(this, &LastHitTriggerEffect::OnDamage);
    EffectTrigger::OnDestroy();
}

void HitpointsTriggerEffectConfig::Describe(Fields<HitpointsTriggerEffectConfig>& f) {
    f.With(ConfigTypeId{200});
    f.Base<ITriggerEffectConfig>();
    f("HitpointsOffset", &HitpointsTriggerEffectConfig::HitpointsOffset);
}

Ptr<IEffect> HitpointsTriggerEffectConfig::MakeEffect() const {
    return MakeEffectOf<HitpointsTriggerEffect>(*this);
}

// The sign of HitpointsOffset picks the direction: above 0 the trigger answers to damage, below 0
// to healing, and at 0 to neither. All three handlers are added in each case and sort this out
// themselves.
void HitpointsTriggerEffect::OnStart() {
    EffectTrigger::OnStart();
    _body = EffectGrants::OwnBody(Target);
    _healHitpoints = 0;
    if (!_body)
        return;
    // Damage is measured from this level, which moves down by whole steps as the trigger fires.
    _hitpoints = _body->Hitpoints();
    _body->DamageEvent.Add(this, &HitpointsTriggerEffect::OnDamage);
    _body->HealEvent.Add(this, &HitpointsTriggerEffect::OnHeal);
    _body->HitpointsChangedEvent.Add(this, &HitpointsTriggerEffect::OnHitpointsChange);
}

void HitpointsTriggerEffect::OnDamage(Body& body, const BodyDamageInfo& info) {
    const float step = KindConfig().HitpointsOffset;
    if (!IsCommonDamage(info.Reason) || step <= 0)
        return;
    // With an offset of 10 and a level of 100, a drop to 75 makes 2 steps. The effects are applied
    // once, not twice, and the level moves to 80, so the odd 5 points count toward the next step.
    const int32_t steps = Steps((_hitpoints - body.Hitpoints()) / step);
    const Ptr<Object> keep(this);
    if (steps > 0 && ApplyEffects())
        _hitpoints -= step * static_cast<float>(steps);
}

void HitpointsTriggerEffect::OnHeal(Body&, float amount, DamageReason) {
    const float step = KindConfig().HitpointsOffset;
    if (step >= 0)
        return;
    _healHitpoints += amount;
    // With an offset of -20, 50 points healed make 2 steps and one firing, and 10 points are kept
    // for the next.
    const int32_t steps = Steps(_healHitpoints / -step);
    const Ptr<Object> keep(this);
    if (steps > 0 && ApplyEffects())
        _healHitpoints -= -step * static_cast<float>(steps);
}

void HitpointsTriggerEffect::OnHitpointsChange(Body& body, DamageReason) {
    const float step = KindConfig().HitpointsOffset;
    if (step == 0)
        return;
    const float max = body.HitpointsMax();
    // Puts the level back on the grid counted down from the maximum. With a maximum of 100, a step
    // of 30 and 55 points left, one whole step is gone and the level becomes 70, so the next
    // damage firing is due at 40. The sign of the step cancels out, so -30 gives 70 as well.
    _hitpoints = max - step * static_cast<float>(Steps((max - body.Hitpoints()) / step));
}

void HitpointsTriggerEffect::OnDestroy() {
    if (const Ref<Body> body = std::exchange(_body, nullptr)) {
        body->DamageEvent.Remove(this, &HitpointsTriggerEffect::OnDamage);
        body->HealEvent.Remove(this, &HitpointsTriggerEffect::OnHeal);
        body->HitpointsChangedEvent.Remove(this, &HitpointsTriggerEffect::OnHitpointsChange);
    }
    EffectTrigger::OnDestroy();
}

void HitpointsRangeTriggerEffectConfig::Describe(Fields<HitpointsRangeTriggerEffectConfig>& f) {
    f.With(ConfigTypeId{199});
    f.Base<ITriggerEffectConfig>();
    f("MinHitpointsPercent", &HitpointsRangeTriggerEffectConfig::MinHitpointsPercent);
    f("MaxHitpointsPercent", &HitpointsRangeTriggerEffectConfig::MaxHitpointsPercent);
    f("DamageOnly", &HitpointsRangeTriggerEffectConfig::DamageOnly);
    f("InRangeEffects", &HitpointsRangeTriggerEffectConfig::InRangeEffects);
    f("InRangeBonuses", &HitpointsRangeTriggerEffectConfig::InRangeBonuses);
}

Ptr<IEffect> HitpointsRangeTriggerEffectConfig::MakeEffect() const {
    return MakeEffectOf<HitpointsRangeTriggerEffect>(*this);
}

namespace {

// By value, so that the coroutine's frame owns the lists while it waits between its two parts.
Routine PreloadInRange(std::vector<EffectConfigLink> effects, std::vector<BonusConfigLink> bonuses) {
    co_yield PreloadEffects(std::move(effects));
    co_yield PreloadBonuses(std::move(bonuses));
}

} // namespace

Routine HitpointsRangeTriggerEffectConfig::DoPreloadEnumerator() const {
    return PreloadInRange(InRangeEffects.value_or(std::vector<EffectConfigLink>{}),
                          InRangeBonuses.value_or(std::vector<BonusConfigLink>{}));
}

void HitpointsRangeTriggerEffect::OnStart() {
    EffectTrigger::OnStart();
    _holder = EffectGrants::OwnBonusHolder(Target);
    _body = EffectGrants::OwnBody(Target);
    if (!_body)
        return;
    // With DamageOnly, healing out of the range goes unnoticed until the next damage event.
    if (KindConfig().DamageOnly)
        _body->DamageEvent.Add(this, &HitpointsRangeTriggerEffect::OnDamage);
    else
        _body->HitpointsChangedEvent.Add(this, &HitpointsRangeTriggerEffect::OnHitpointsChange);
    // Set before the check below, because a grant made there may end this effect, and OnDestroy
    // unsubscribes only when this is set.
    _subscribed = true;
    // A body that is already within the range gets its bonuses at once, without waiting for an
    // event.
    CheckHitpoints();
}

void HitpointsRangeTriggerEffect::OnDamage(Body&, const BodyDamageInfo&) {
    CheckHitpoints();
}

void HitpointsRangeTriggerEffect::OnHitpointsChange(Body&, DamageReason) {
    CheckHitpoints();
}

void HitpointsRangeTriggerEffect::CheckHitpoints() {
    const HitpointsRangeTriggerEffectConfig& config = KindConfig();
    bool inside = false;
    if (const Ref<Body> body = _body) {
        // A maximum of 0 gives no number or an infinite one, and either is outside.
        const float share = body->Hitpoints() / body->HitpointsMax();
        // The limits are shares from 0 to 1, not hundredths, and both ends belong to the range: 30
        // of 120 points is 0.25, which lies inside 0.25 to 0.5.
        inside = std::isfinite(share) && config.MinHitpointsPercent <= share && share <= config.MaxHitpointsPercent;
    }
    // Only a crossing of the border acts, so repeated hits within the range do not grant again.
    if (inside == _inRange)
        return;
    const Ptr<Object> keep(this);
    // Stored before the grants: a bonus that changes the hit points can lead back here, and would
    // otherwise be granted a second time.
    _inRange = inside;
    if (inside) {
        _bonuses.Grant(_holder, config.InRangeBonuses);
        // Effects and bonuses share one list, so a single TakeBack on leaving returns both.
        _bonuses.Grant(_holder, config.InRangeEffects);
    } else {
        _bonuses.TakeBack(_holder);
    }
}

void HitpointsRangeTriggerEffect::OnDestroy() {
    if (const Ref<Body> body = std::exchange(_body, nullptr); body && std::exchange(_subscribed, false)) {
        body->DamageEvent.Remove(this, &HitpointsRangeTriggerEffect::OnDamage);
        body->HitpointsChangedEvent.Remove(this, &HitpointsRangeTriggerEffect::OnHitpointsChange);
    }
    // Closed after unsubscribing, so that a change of hit points caused by the removal does not
    // come back to CheckHitpoints.
    _bonuses.Close(_holder);
    EffectTrigger::OnDestroy();
}

// A const object at namespace scope is local to its source file, so other files can use the same
// name for theirs.
const Registered<DamageTriggerEffectConfig, HitTriggerEffectConfig, LastHitTriggerEffectConfig,
                 HitpointsTriggerEffectConfig, HitpointsRangeTriggerEffectConfig>
    registered;

} // namespace corvane
