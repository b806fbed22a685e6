/*
 * Turns deaths of ships, turrets and bodies into granted effects and bonuses. A config's
 * MakeEffect builds the running effect, whose OnStart finds what it needs on Target and subscribes
 * to death events, either battle-wide ones on the gameplay manager or those of its own body. The
 * handlers filter by reason, tag or template, then fire through ApplyEffects or grant straight to
 * a bonus holder. OnDestroy must undo exactly the subscriptions OnStart made, so the effects
 * remember which side or body they chose. Firing can release the effect itself, hence the strong
 * reference to this taken beforehand.
 */
#include "game/model/battle/effects/triggers/death_triggers.h"

#include "base/fields/fields.h"
#include "game/ground/app/app_controller.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/effects/triggers/effect_grants.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"

#include <algorithm>

namespace corvane {

void DeathTriggerEffectConfig::Describe(Fields<DeathTriggerEffectConfig>& f) {
    f.With(ConfigTypeId{188});
    f.Base<ITriggerEffectConfig>();
}

Ptr<IEffect> DeathTriggerEffectConfig::MakeEffect() const {
    return MakeEffectOf<DeathTriggerEffect>(*this);
}

void DeathTriggerEffect::OnStart() {
    EffectTrigger::OnStart();
    const Ref<Ship> ship = EffectGrants::OwnShip(Target);
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    // Started on something that is not a ship, it listens to nothing.
    if (!ship || !gameplay)
        return;
    // Kept for OnDestroy, which has to pick the same event again; reading the ship a second time
    // could fail once it is gone.
    _isPlayer = EffectGrants::IsPlayerShip(ship);
    (_isPlayer ? gameplay->PlayerShipDeadEvent : gameplay->EnemyShipDeadEvent)
        .Add(this, &DeathTriggerEffect::OnPlayerShipDeath);
    _subscribed = true;
}

// Serves both events chosen in OnStart, so despite its name it also receives hostile ships'
// deaths. The ship is ignored; the reason alone decides.
void DeathTriggerEffect::OnPlayerShipDeath(const Ref<Ship>&, DamageReason reason) {
    // The listed reasons remove a ship without it being beaten. A reason not named here falls to
    // default and fires, so a new one of that sort has to be added to the list.
    switch (reason) {
    case DamageReason::Timeout:
    case DamageReason::Destroy:
    case DamageReason::Hidden:
    case DamageReason::CheatRespawn:
    case DamageReason::OutOfBounds:
    case DamageReason::ExitGameplay: return;
    default: break;
    }
    const Ptr<Object> keep(this);
    ApplyEffects();
}

// The flag is cleared as it is read, so a second call removes nothing, and an effect whose OnStart
// returned early skips the removal altogether.
void DeathTriggerEffect::OnDestroy() {
    if (std::exchange(_subscribed, false))
        if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
            (_isPlayer ? gameplay->PlayerShipDeadEvent : gameplay->EnemyShipDeadEvent)
                .Remove(this, &DeathTriggerEffect::OnPlayerShipDeath);
    EffectTrigger::OnDestroy();
}

void SelfDeathTriggerEffectConfig::Describe(Fields<SelfDeathTriggerEffectConfig>& f) {
    f.With(ConfigTypeId{237});
    f.Base<ITriggerEffectConfig>();
}

Ptr<IEffect> SelfDeathTriggerEffectConfig::MakeEffect() const {
    return MakeEffectOf<SelfDeathTriggerEffect>(*this);
}

void SelfDeathTriggerEffect::OnStart() {
    EffectTrigger::OnStart();
    _body = EffectGrants::OwnBody(Target);
    if (_body)
        _body->DeathEvent.Add(this, &SelfDeathTriggerEffect::BodyOnDeathEvent);
}

// The third argument, which DeathChainTrigger uses to drop deaths that are not local, is left
// unread here.
void SelfDeathTriggerEffect::BodyOnDeathEvent(Body&, DamageReason reason, bool) {
    // A death dealt on the co-op partner's side counts as well.
    if (!IsCommonDamage(reason))
        return;
    const Ptr<Object> keep(this);
    ApplyEffects();
}

// _body is emptied before the removal, and a body that is already gone reads as null, leaving
// nothing to unsubscribe from.
void SelfDeathTriggerEffect::OnDestroy() {
    if (const Ref<Body> body = std::exchange(_body, nullptr))
        body->DeathEvent.Remove(this, &SelfDeathTriggerEffect::BodyOnDeathEvent);
    EffectTrigger::OnDestroy();
}

void KillTriggerEffectConfig::Describe(Fields<KillTriggerEffectConfig>& f) {
    f.With(ConfigTypeId{208});
    f.Base<ITriggerEffectConfig>();
    f("Tags", &KillTriggerEffectConfig::Tags);
    f("KillMax", &KillTriggerEffectConfig::KillMax);
}

Ptr<IEffect> KillTriggerEffectConfig::MakeEffect() const {
    return MakeEffectOf<KillTriggerEffect>(*this);
}

// Without a ship on Target or a running gameplay manager nothing is subscribed and the count stays
// at 0.
void KillTriggerEffect::OnStart() {
    EffectTrigger::OnStart();
    const Ref<Ship> ship = EffectGrants::OwnShip(Target);
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    if (!ship || !gameplay)
        return;
    _isPlayer = EffectGrants::IsPlayerShip(ship);
    if (_isPlayer) {
        gameplay->EnemyShipDeadEvent.Add(this, &KillTriggerEffect::OnEnemyShipDead);
        gameplay->TurretDeadEvent.Add(this, &KillTriggerEffect::OnTurretKill);
    } else {
        // On an enemy the kills are those of the local player's ship.
        gameplay->PlayerShipDeadEvent.Add(this, &KillTriggerEffect::OnEnemyShipDead);
    }
    _subscribed = true;
}

// Dereferences Tags unchecked, so callers must first make sure the list is present, as both
// handlers do.
bool KillTriggerEffect::Listed(const TagConfigLink& tag) const {
    const auto& tags = *KindConfig().Tags;
    return std::any_of(tags.begin(), tags.end(), [&](const TagConfigLink& listed) { return listed == tag; });
}

// One tag shared between the ship's config and the list is enough. With a filter set, a missing
// ship, config or tag list means no count; with no filter even a null ship counts. The filter also
// applies when the dead ship is the player's, since both sides use this handler.
void KillTriggerEffect::OnEnemyShipDead(const Ref<Ship>& ship, DamageReason) {
    const auto& tags = KindConfig().Tags;
    if (tags && !tags->empty()) {
        const Ptr<ShipConfig> config = ship ? ship->Config() : nullptr;
        if (!config || !config->Tags ||
            std::none_of(config->Tags->begin(), config->Tags->end(),
                         [&](const TagConfigLink& tag) { return Listed(tag); }))
            return;
    }
    OnKill();
}

// A turret carries a single tag of its own, so it is compared directly instead of through a ship
// config.
void KillTriggerEffect::OnTurretKill(Body& turret, DamageReason) {
    const auto& tags = KindConfig().Tags;
    if (tags && !tags->empty() && !Listed(turret.Tag))
        return;
    OnKill();
}

// The count restarts only if ApplyEffects reports success. With KillMax 3, the third kill tries to
// fire; if that fails the count stays 3, and the fourth kill makes it 4 and tries again. A KillMax
// of 0 or 1 tries on every kill.
void KillTriggerEffect::OnKill() {
    // The count is written after ApplyEffects returns, so the effect has to outlive the call even
    // if firing releases it.
    const Ptr<Object> keep(this);
    _killCount += 1;
    if (_killCount >= KindConfig().KillMax && ApplyEffects())
        _killCount = 0;
}

void KillTriggerEffect::OnDestroy() {
    if (std::exchange(_subscribed, false))
        if (const Ref<GameplayManager> gameplay = AppController::Gameplay()) {
            // Mirrors the branches of OnStart; a subscription added there needs its removal here.
            if (_isPlayer) {
                gameplay->EnemyShipDeadEvent.Remove(this, &KillTriggerEffect::OnEnemyShipDead);
                gameplay->TurretDeadEvent.Remove(this, &KillTriggerEffect::OnTurretKill);
            } else {
                gameplay->PlayerShipDeadEvent.Remove(this, &KillTriggerEffect::OnEnemyShipDead);
            }
        }
    EffectTrigger::OnDestroy();
}

void TriggerEntry::Describe(Fields<TriggerEntry>& f) {
    f("EnemyPrefab", &TriggerEntry::EnemyPrefab);
    f("Effects", &TriggerEntry::Effects);
    f("Bonuses", &TriggerEntry::Bonuses);
}

void EnemyDeathTriggerConfig::Describe(Fields<EnemyDeathTriggerConfig>& f) {
    f.With(ConfigTypeId{193});
    f.Base<EffectConfig>();
    f("Triggers", &EnemyDeathTriggerConfig::Triggers);
}

Ptr<IEffect> EnemyDeathTriggerConfig::MakeEffect() const {
    return MakeEffectOf<EnemyDeathTriggerEffect>(*this);
}

namespace {

// Takes the list by value because a coroutine keeps its parameters in its own frame: a reference
// to the caller's temporary would dangle after the first suspension.
Routine PreloadEntries(std::vector<TriggerEntry> entries) {
    for (const TriggerEntry& entry : entries) {
        co_yield PreloadBonuses(entry.Bonuses.value_or(std::vector<BonusConfigLink>{}));
        co_yield PreloadEffects(entry.Effects.value_or(std::vector<EffectConfigLink>{}));
    }
}

Routine PreloadBoth(std::vector<BonusConfigLink> bonuses, std::vector<EffectConfigLink> effects) {
    co_yield PreloadBonuses(std::move(bonuses));
    co_yield PreloadEffects(std::move(effects));
}

} // namespace

Routine EnemyDeathTriggerConfig::PreloadEnumerator() const {
    return PreloadEntries(Triggers.value_or(std::vector<TriggerEntry>{}));
}

// The holder may sit on a child of Target. The subscription is made even when none is found, and
// the handler then returns early.
void EnemyDeathTriggerEffect::OnStart() {
    _bonusHolder = EffectGrants::BonusHolderBelow(Target);
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay()) {
        gameplay->EnemyShipDeadEvent.Add(this, &EnemyDeathTriggerEffect::OnEnemyShipDeath);
        _subscribed = true;
    }
}

void EnemyDeathTriggerEffect::OnEnemyShipDeath(const Ref<Ship>& ship, DamageReason) {
    const auto& entries = KindConfig().Triggers;
    if (!_bonusHolder || !entries || entries->empty() || !ship)
        return;
    const Ptr<ShipConfig> config = ship->Config();
    const uint32_t prefab = config ? config->GetShipPrefab(false, false).Id().Id : 0;
    const Ptr<Object> keep(this);
    // The list is copied: a grant may let go of this effect and its config.
    const std::vector<TriggerEntry> copy = *entries;
    // The loop doesn't stop at the first match: two entries naming the same template both grant,
    // in list order, effects before bonuses.
    for (const TriggerEntry& entry : copy) {
        if (entry.EnemyPrefab.Id().Id != prefab)
            continue;
        EffectGrants::Grant(_bonusHolder, entry.Effects);
        EffectGrants::Grant(_bonusHolder, entry.Bonuses);
    }
}

void EnemyDeathTriggerEffect::OnDestroy() {
    if (std::exchange(_subscribed, false))
        if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
            gameplay->EnemyShipDeadEvent.Remove(this, &EnemyDeathTriggerEffect::OnEnemyShipDeath);
}

void DeathChainTriggerConfig::Describe(Fields<DeathChainTriggerConfig>& f) {
    f.With(ConfigTypeId{187});
    f.Base<EffectConfig>();
    f("Tag", &DeathChainTriggerConfig::Tag);
    f("Count", &DeathChainTriggerConfig::Count);
    f("Effects", &DeathChainTriggerConfig::Effects);
    f("Bonuses", &DeathChainTriggerConfig::Bonuses);
}

Ptr<IEffect> DeathChainTriggerConfig::MakeEffect() const {
    return MakeEffectOf<DeathChainTrigger>(*this);
}

// An absent list is passed on as an empty one, so the routine needs no checks of its own.
Routine DeathChainTriggerConfig::PreloadEnumerator() const {
    return PreloadBoth(Bonuses.value_or(std::vector<BonusConfigLink>{}),
                       Effects.value_or(std::vector<EffectConfigLink>{}));
}

// Unlike EnemyDeathTriggerEffect, it looks for the holder on Target itself and not on its
// children.
void DeathChainTrigger::OnStart() {
    _body = EffectGrants::OwnBody(Target);
    _bonusHolder = EffectGrants::OwnBonusHolder(Target);
    if (_body)
        _body->DeathEvent.Add(this, &DeathChainTrigger::OnDeathEvent);
}

// Only a local death by common damage, on a body whose tag equals the configured one, gets as far
// as the count.
void DeathChainTrigger::OnDeathEvent(Body& body, DamageReason reason, bool local) {
    if (!local || !IsCommonDamage(reason) || body.BodyTag() != KindConfig().Tag)
        return;
    // The counts live outside the effect, keyed by tag, so effects on different bodies add to one
    // number and it outlasts each of them.
    auto& counts = EffectGlobalValues::KillsByBodyTag();
    const std::string tag = body.BodyTag();
    // A tag not seen before starts from 0. With Count 3, the first two deaths store 1 and 2; the
    // third reaches 3, stores 0 and grants.
    int n = counts[tag] + 1;
    if (n >= KindConfig().Count) {
        n = 0;
        // Stored first: what the grant sets off may count another death of the tag.
        counts[tag] = n;
        const Ptr<Object> keep(this);
        Apply();
        return;
    }
    counts[tag] = n;
}

// Without a holder nothing is granted, yet the caller has already restarted the count, so that
// round is spent.
void DeathChainTrigger::Apply() {
    if (!_bonusHolder)
        return;
    EffectGrants::Grant(_bonusHolder, KindConfig().Effects);
    EffectGrants::Grant(_bonusHolder, KindConfig().Bonuses);
}

void DeathChainTrigger::OnDestroy() {
    if (const Ref<Body> body = std::exchange(_body, nullptr))
        body->DeathEvent.Remove(this, &DeathChainTrigger::OnDeathEvent);
}

// Being at namespace scope, it is constructed during static initialisation. TriggerEntry is listed
// beside the configs because it has a Describe of its own.
const Registered<DeathTriggerEffectConfig, SelfDeathTriggerEffectConfig, KillTriggerEffectConfig, TriggerEntry,
                 EnemyDeathTriggerConfig, DeathChainTriggerConfig>
    registered;

} // namespace corvane
