/*
 * Heals ships in two ways: steadily in the fixed update, by where the two co-op players are, and
 * in answer to damage events, as a share of the damage dealt. Life steal subscribes to one of two
 * events on the battle controller and must leave that same one at its end, so the choice is stored
 * at the start.
 */
#include "game/model/battle/effects/regeneration_effects.h"

#include "base/fields/fields.h"
#include "game/ground/app/app_controller.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"

namespace corvane {

void HitpointsRegenerationConfig::Describe(Fields<HitpointsRegenerationConfig>& f) {
    f.With(ConfigTypeId{268});
    f.Base<EffectConfig>();
    f("Radius", &HitpointsRegenerationConfig::Radius);
    f("HitpointsPerSecondInside", &HitpointsRegenerationConfig::HitpointsPerSecondInside);
    f("HitpointsPerSecondOutside", &HitpointsRegenerationConfig::HitpointsPerSecondOutside);
}

Ptr<IEffect> HitpointsRegenerationConfig::MakeEffect() const {
    return MakeEffectOf<HitpointsRegenerationEffect>(*this);
}

// Whichever ship holds the effect, it is the local player's body that is healed. On the player's
// own ship the inside rate applies without a distance check; on the partner's ship the distance
// between the two decides; any other holder does nothing.
void HitpointsRegenerationEffect::DoFixedUpdate(float deltaTime) {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    if (!gameplay || !gameplay->Data() || !Target)
        return;
    const Ref<Ship> player = gameplay->Data()->PlayerShip;
    if (!player || !player->Body())
        return;
    const HitpointsRegenerationConfig& config = KindConfig();
    if (&player->Node() == Target.Get()) {
        player->Body()->Heal(config.HitpointsPerSecondInside * deltaTime, DamageReason::Heal);
        return;
    }
    const Ref<Ship> partner = gameplay->Data()->RemotePlayerShip;
    if (!partner || &partner->Node() != Target.Get())
        return;
    const float distance = (player->Position() - partner->Position()).Length();
    // The edge belongs to the inside. With Radius 10, rates 5 and 1 and a step of 0.02 s, a
    // distance of 10 heals 0.1 and a distance of 11 heals 0.02.
    const float rate = distance <= config.Radius ? config.HitpointsPerSecondInside : config.HitpointsPerSecondOutside;
    player->Body()->Heal(rate * deltaTime, DamageReason::Heal);
}

void LifeStealEffectConfig::Describe(Fields<LifeStealEffectConfig>& f) {
    f.With(ConfigTypeId{211});
    f.Base<EffectConfig>();
    f("Multiplier", &LifeStealEffectConfig::Multiplier);
    f("MaxStealHitpointsFactor", &LifeStealEffectConfig::MaxStealHitpointsFactor);
    f("DamageType", &LifeStealEffectConfig::DamageType);
}

Ptr<IEffect> LifeStealEffectConfig::MakeEffect() const {
    return MakeEffectOf<LifeStealEffect>(*this);
}

void LifeStealEffect::OnStart() {
    _ship = Target ? Target->GetComponent<Ship>() : nullptr;
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    if (!_ship || !gameplay) {
        _ship = nullptr;
        return;
    }
    const Ptr<ShipConfig> config = _ship->Config();
    // A player's ship steals from damage to enemies, any other ship from damage to the player's
    // ship. A missing config counts as not a player.
    _isPlayer = config && config->ControlType == ShipType::Player;
    (_isPlayer ? gameplay->EnemyDamageEvent : gameplay->PlayerShipDamageEvent).Add(this, &LifeStealEffect::OnDamage);
    _subscribed = true;
}

// The share must be strictly below the factor: with 0.5, 40 of 100 hitpoints may steal and 50 may
// not. The guard on the maximum also prevents a division by zero.
bool LifeStealEffect::CheckMaxStealHitpoints() const {
    const Ref<Body> body = _ship ? _ship->Body() : nullptr;
    if (!body || body->HitpointsMax() <= 0)
        return false;
    return body->Hitpoints() / body->HitpointsMax() < KindConfig().MaxStealHitpointsFactor;
}

// CheckMaxStealHitpoints has to come before the heal, as it also proves that the body exists. It
// looks at hitpoints before healing, so one heal may pass the mark. Multiplier 0.1 on 30 damage
// asks for 3.
void LifeStealEffect::OnDamage(const DamageValue& damage, bool local) {
    if (!local || !_ship || damage.Type != KindConfig().DamageType || !CheckMaxStealHitpoints())
        return;
    _ship->Body()->Heal(KindConfig().Multiplier * damage.Value, DamageReason::Heal);
}

void LifeStealEffect::OnDestroy() {
    _ship = nullptr;
    // The ship may be gone by now; the subscription is on the battle controller.
    if (!std::exchange(_subscribed, false))
        return;
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        (_isPlayer ? gameplay->EnemyDamageEvent : gameplay->PlayerShipDamageEvent)
            .Remove(this, &LifeStealEffect::OnDamage);
}

const Registered<HitpointsRegenerationConfig, LifeStealEffectConfig> registered;

} // namespace corvane
