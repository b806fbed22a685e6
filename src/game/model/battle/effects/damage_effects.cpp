/*
 * Carries out the effects that hurt or kill bodies, or set their hit points. Most look up a body
 * or ship on Target in OnStart and stay idle when it is missing; the two that clear enemy ships or
 * bullets search the battle instead. The timed kinds gather or count down time in DoFixedUpdate,
 * which does not run while the effect is paused, and do a last piece of work in OnDestroy. The
 * kinds that listen to a damage event drop their handler before the kill or hold it off with a
 * flag, because their own damage can raise the same event again.
 */
#include "game/model/battle/effects/damage_effects.h"

#include "base/fields/fields.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/foundation/list_pool.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_spawn_data.h"
#include "game/model/battle/weapons/bullet_pool.h"

namespace corvane {
namespace {

// A missing target and a target without a body both give null, so callers have one case to test.
Ref<Body> BodyOf(const Ref<SceneObject>& target) {
    return target ? target->GetComponent<Body>() : nullptr;
}

// False on the co-op partner's player ship: its copy here only mirrors the partner's own hit points, so a local hit
// on it could kill the copy, and the copy's death would kill the real ship.
bool IsLocalTarget(const Body& body) {
    // A body without a ship counts as local, and so does a ship of any player type but Remote.
    const Ref<Ship> ship = body.Ship();
    if (!ship || ship->PlayerType != PlayerType::Remote)
        return true;
    // A remote ship is still a local target when it has no config or its control type is not
    // Player; only the partner's own player ship is left out.
    const Ptr<ShipConfig> config = ship->Config();
    return !config || config->ControlType != ShipType::Player;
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
    // Value wins over Percent whenever it is above 0. Otherwise a Percent of 25 on a body with a
    // maximum of 400 gives 25 * (400 / 100) = 100. With neither above 0 there is no hit at all.
    if (config.Value.Value > 0)
        damage = config.Value;
    else if (config.Percent.Value > 0)
        damage = {config.Percent.Type, config.Percent.Value * (body->HitpointsMax() / 100)};
    else
        return;
    // A hit that the filters reduce to 0 or less ends here and never reaches ApplyDamage, unlike a
    // tick of the over-time effect.
    const DamageValue filtered = body->FilterDamage(damage);
    if (filtered.Value <= 0)
        return;
    const Vector3 at = body->Position();
    body->ApplyDamage(filtered, Vector2(at.x, at.y), IsLocalTarget(*body), config.Reason, Ref<Object>(this));
}

void DamageOverTimeEffectConfig::Describe(Fields<DamageOverTimeEffectConfig>& f) {
    f.With(ConfigTypeId{183});
    f.Base<EffectConfig>();
    f("DamageSpeed", &DamageOverTimeEffectConfig::DamageSpeed);
    f("PercentDamageSpeed", &DamageOverTimeEffectConfig::PercentDamageSpeed);
    f("Reason", &DamageOverTimeEffectConfig::Reason);
    f("Period", &DamageOverTimeEffectConfig::Period);
}

Ptr<IEffect> DamageOverTimeEffectConfig::MakeEffect() const {
    return MakeEffectOf<DamageOverTimeEffect>(*this);
}

void DamageOverTimeEffect::OnStart() {
    _targetBody = BodyOf(Target);
    _time = 0;
}

void DamageOverTimeEffect::DoFixedUpdate(float deltaTime) {
    if (!_targetBody)
        return;
    _time += deltaTime;
    // The tick deals the whole gathered time, not just one Period, so overshoot is not lost: with
    // Period 0.5 and steps of 0.2 it comes at 0.6, and a rate of 10 deals 6 before filtering.
    if (_time >= KindConfig().Period)
        ProcessDamage();
}

void DamageOverTimeEffect::ProcessDamage() {
    const Ref<Body> body = _targetBody;
    if (!body)
        return;
    const DamageOverTimeEffectConfig& config = KindConfig();
    DamageValue rate;
    if (config.DamageSpeed.Value > 0)
        rate = config.DamageSpeed;
    else if (config.PercentDamageSpeed.Value > 0)
        rate = {config.PercentDamageSpeed.Type, config.PercentDamageSpeed.Value * (body->HitpointsMax() / 100)};
    else {
        // Without a rate there is nothing to deal, and the gathered time is dropped so that it
        // does not pile up.
        _time = 0;
        return;
    }
    // Even a tick filtered down to nothing is dealt.
    const DamageValue damage = body->FilterDamage({rate.Type, rate.Value * _time});
    // Cleared before the damage goes out: should the hit end this effect, OnDestroy would
    // otherwise find the same seconds still waiting and deal them twice.
    _time = 0;
    const Vector3 at = body->Position();
    body->ApplyDamage(damage, Vector2(at.x, at.y), IsLocalTarget(*body), config.Reason, Ref<Object>(this));
}

void DamageOverTimeEffect::OnDestroy() {
    // Pays out the seconds since the last tick: 0.3 left at a rate of 10 is 3 more damage before
    // filtering. An effect that ends right after a tick has nothing left to deal.
    if (_time > 0 && _targetBody)
        ProcessDamage();
    _targetBody = nullptr;
}

void DamageReflectionEffectConfig::Describe(Fields<DamageReflectionEffectConfig>& f) {
    f.With(ConfigTypeId{184});
    f.Base<EffectConfig>();
    f("Multiplier", &DamageReflectionEffectConfig::Multiplier);
    f("Reason", &DamageReflectionEffectConfig::Reason);
}

Ptr<IEffect> DamageReflectionEffectConfig::MakeEffect() const {
    return MakeEffectOf<DamageReflectionEffect>(*this);
}

void DamageReflectionEffect::OnStart() {
    _ship = Target ? Target->GetComponent<Ship>() : nullptr;
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    if (!_ship || !gameplay)
        return;
    const Ptr<ShipConfig> config = _ship->Config();
    // Settled once and kept, because OnDestroy has to pick the same event to unsubscribe from. A
    // ship without a config counts as an enemy and listens for damage to the player's ship.
    _isPlayer = config && config->ControlType == ShipType::Player;
    (_isPlayer ? gameplay->EnemyDamageEvent : gameplay->PlayerShipDamageEvent)
        .Add(this, &DamageReflectionEffect::OnDamage);
    // Stays false when the ship or the gameplay manager was missing, so OnDestroy knows that there
    // is no handler to take off.
    _subscribed = true;
}

void DamageReflectionEffect::OnDamage(const DamageValue& damage, bool local) {
    const Ref<Body> body = _ship ? _ship->Body() : nullptr;
    // What its own reflected damage raises is not answered: two reflecting sides would answer each other for ever.
    if (!local || !body || _reflecting)
        return;
    const Vector3 at = _ship->Position();
    // The damage may end the ship and with it this effect.
    const Ptr<Object> keep(this);
    _reflecting = true;
    // The damage type is kept and only the amount scaled: 50 with a Multiplier of 0.2 comes back
    // as 10.
    body->ApplyDamage({damage.Type, damage.Value * KindConfig().Multiplier}, Vector2(at.x, at.y), true,
                      KindConfig().Reason, Ref<Object>(this));
    // Writes to a member after the damage has run, which needs the object that the pointer above
    // keeps alive.
    _reflecting = false;
}

void DamageReflectionEffect::OnDestroy() {
    _ship = nullptr;
    // Clears the flag as it reads it, so a second call does nothing.
    if (!std::exchange(_subscribed, false))
        return;
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        (_isPlayer ? gameplay->EnemyDamageEvent : gameplay->PlayerShipDamageEvent)
            .Remove(this, &DamageReflectionEffect::OnDamage);
}

void KillAllEffectConfig::Describe(Fields<KillAllEffectConfig>& f) {
    f.With(ConfigTypeId{206});
    f.Base<EffectConfig>();
}

Ptr<IEffect> KillAllEffectConfig::MakeEffect() const {
    return MakeEffectOf<KillAllEffect>(*this);
}

void KillAllEffect::OnStart() {
    // Gathered first: the deaths change the scene.
    for (const Ref<Ship>& ship : World::Current().FindComponents<Ship>()) {
        // An earlier kill in this loop may have taken a later ship out of the scene, so each entry
        // is tested when its turn comes.
        if (!ship || !ship->IsActiveAndEnabled() || ship->Ally)
            continue;
        const Ref<Body> body = ship->Body();
        const Ptr<ShipConfig> config = ship->Config();
        // A ship without a config is not taken for a player's and is killed like the rest.
        if (!body || body->IsDead() || (config && config->ControlType == ShipType::Player))
            continue;
        body->Kill(DamageReason::Destroy);
    }
}

void KillAllBulletsEffectConfig::Describe(Fields<KillAllBulletsEffectConfig>& f) {
    f.With(ConfigTypeId{205});
    f.Base<EffectConfig>();
    f("Period", &KillAllBulletsEffectConfig::Period);
}

Ptr<IEffect> KillAllBulletsEffectConfig::MakeEffect() const {
    return MakeEffectOf<KillAllBulletsEffect>(*this);
}

void KillAllBulletsEffect::KillAllBullets() {
    // Gathered first: a death sends its bullet back to the pool.
    PoolList<Ref<Body>> bodies = ListPool<Ref<Body>>::Get();
    for (const Ref<Bullet>& bullet : BulletPool::Instance().Instances()) {
        // The pool's instances include the bullets resting in it, which must not be killed.
        if (!bullet || bullet->InPool)
            continue;
        const Ref<Body> body = bullet->Body();
        if (body && (body->BodyLayerDefault == BodyLayer::EnemyBullets ||
                     body->BodyLayerDefault == BodyLayer::FragileEnemyBullets))
            bodies.push_back(body);
    }
    // Each body is tested again, since the death of one may have removed another.
    for (const Ref<Body>& body : bodies)
        if (body)
            body->Kill(DamageReason::Damage);
}

void KillAllBulletsEffect::OnStart() {
    _timeToKill = KindConfig().Period;
}

void KillAllBulletsEffect::DoFixedUpdate(float deltaTime) {
    // Without this test a Period of 0 would clear the bullets on every step.
    if (KindConfig().Period <= 0)
        return;
    _timeToKill -= deltaTime;
    if (_timeToKill > 0)
        return;
    KillAllBullets();
    // Starts again from the full Period without carrying the overshoot: with Period 0.5 and steps
    // of 0.2, the clearings come 0.6 apart.
    _timeToKill = KindConfig().Period;
}

void KillAllBulletsEffect::OnDestroy() {
    KillAllBullets();
}

void OneHitDeathEffectConfig::Describe(Fields<OneHitDeathEffectConfig>& f) {
    f.With(ConfigTypeId{222});
    f.Base<EffectConfig>();
    f("HitpointsMultiplier", &OneHitDeathEffectConfig::HitpointsMultiplier);
}

Ptr<IEffect> OneHitDeathEffectConfig::MakeEffect() const {
    return MakeEffectOf<OneHitDeathEffect>(*this);
}

// Needs _body to be set. With a maximum of 200 and a multiplier of 0.5 the body is put at 100,
// then the handler is added. Runs at the start and again after a kill that the body outlived.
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
    // A hit with no damage left does not trigger the kill, and neither does one on a body that is
    // already dead.
    if (info.Damage.Value <= 0 || body.IsDead() || !_body)
        return;
    // Let go first, so that the kill's own damage event does not come back here.
    _body->DamageEvent.Remove(this, &OneHitDeathEffect::OnDamage);
    const Ref<Body> held = _body;
    held->Kill(DamageReason::Damage);
    // The kill may have ended this effect, in which case OnDestroy has emptied _body and the
    // handler must not be added again. A body that is still alive gets its share of hit points
    // back and waits for the next hit.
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

// Being const at namespace scope, this object is private to its source file, so others may use the
// same name.
const Registered<DamageEffectConfig, DamageOverTimeEffectConfig, DamageReflectionEffectConfig, KillAllEffectConfig,
                 KillAllBulletsEffectConfig, OneHitDeathEffectConfig, SetHitpointsEffectConfig>
    registered;

} // namespace corvane
