/*
 * Puts damage blockers in front of a ship and takes them away again. One effect spawns the blocker
 * from a pool, sets up its body and grants further effects when it dies. The other works on a
 * timer: it adds a bonus, looks for the blocker that this brought under the target, counts its
 * hits and breaks or restores it. The two meet in the blocker's state index, which the controller
 * changes and sends over the network, and which the spawning effect on the partner's side applies.
 * Blockers can vanish through death, the pool or the end of an effect, so each path drops its
 * listeners and references before it goes on.
 */
#include "game/model/battle/effects/combat/damage_blocker_effects.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "base/log.h"
#include "base/math/scalar.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/foundation/dispatcher/observable_utils.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/model/battle/collectables/preload_helper.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/combat/damage_blocker.h"
#include "game/model/battle/controller/gameplay_options.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/effects/bonus_config.h"
#include "game/model/battle/effects/visuals/fx_point.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/object_messages.h"
#include "game/model/coop/network_id.h"

namespace corvane {

void AddDamageBlockerEffectConfig::Describe(Fields<AddDamageBlockerEffectConfig>& f) {
    f.With(ConfigTypeId{160});
    f.Base<EffectConfig>();
    f("Prefab", &AddDamageBlockerEffectConfig::Prefab);
    f("ToFxPoint", &AddDamageBlockerEffectConfig::ToFxPoint);
    f("FxPointIndex", &AddDamageBlockerEffectConfig::FxPointIndex);
    f("SetLayer", &AddDamageBlockerEffectConfig::SetLayer);
    f("Layer", &AddDamageBlockerEffectConfig::Layer);
    f("SetDamage", &AddDamageBlockerEffectConfig::SetDamage);
    f("Damage", &AddDamageBlockerEffectConfig::Damage);
    f("DestroyEffects", &AddDamageBlockerEffectConfig::DestroyEffects);
}

Ptr<IEffect> AddDamageBlockerEffectConfig::MakeEffect() const {
    return MakeEffectOf<AddDamageBlockerEffect>(*this);
}

namespace {

// A blocker for each ship that can hold one at once: the own ship's, and in a co-op battle the partner's too, whose
// effects this side plays.
int BlockersAtOnce() {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const IGameplayContext* context = gameplay ? gameplay->Context().Get() : nullptr;
    return context && context->Options().Coop ? 2 : 1;
}

// The parameters are taken by value, so the coroutine holds its own copies and does not depend on
// the config while it is suspended.
Routine PreloadBlocker(SceneObjectLinkSafe prefab, std::optional<std::vector<EffectConfigLink>> destroyEffects) {
    const Ref<SceneObject> original = prefab.Config();
    if (const Ref<IPoolManager> pools = AppController::Pool())
        if (const Ref<SpawnPool> pool = pools->PlayerShipsPool())
            pool->EnsurePrefabPool(original, BlockersAtOnce());
    if (const Ref<Body> body = original ? original->GetComponent<Body>() : nullptr)
        co_yield body->PreloadEnumerator(1);
    if (destroyEffects)
        co_yield PreloadHelper::PreloadEffects(destroyEffects);
}

Routine PreloadControllerBonus(BonusConfigLink bonus) {
    if (const Ptr<BonusConfig> config = bonus.Load(); config && config->EffectConfigs)
        co_yield PreloadHelper::PreloadEffects(config->EffectConfigs);
}

} // namespace

Routine AddDamageBlockerEffectConfig::PreloadEnumerator() const {
    return PreloadBlocker(Prefab, DestroyEffects);
}

// Counts as active only while the blocker's body is alive: it is false before the spawn, after a
// despawn and once the blocker has died, even if the base still runs.
bool AddDamageBlockerEffect::Active() const {
    const Ref<Body> body = _damageBlocker ? _damageBlocker->Body() : nullptr;
    return EffectBase::Active() && body && !body->IsDead();
}

void AddDamageBlockerEffect::OnStart() {
    if (!Target)
        return;
    const AddDamageBlockerEffectConfig& config = KindConfig();
    _bonusHolder = Target->GetComponent<BonusHolder>();
    if (config.ToFxPoint) {
        // A missing point falls back to the target itself, so a wrong index still yields a blocker
        // on the ship.
        _point = FxPoint::Find(*Target, config.FxPointIndex);
        if (!_point)
            _point = Target;
    }
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->PlayerShipsPool() : nullptr;
    const Ref<SceneObject> prefab = config.Prefab.Config();
    if (!pool)
        return;
    const Ref<SceneObject> spawned =
        pool->Spawn(prefab, Vector3::Zero, Quaternion::Identity, _point, {this, &AddDamageBlockerEffect::OnDespawned});
    if (!spawned)
        return;
    _damageBlocker = spawned->GetComponent<DamageBlocker>();
    const Ref<Body> body = _damageBlocker ? _damageBlocker->Body() : nullptr;
    // The reference is cleared before the object goes back, so an OnDespawned call that this
    // causes stops at its first check.
    if (!body) {
        Log::Error("Damage blocker hasn't component DamageBlocker");
        _damageBlocker = nullptr;
        DestroyOrMoveToPool(spawned);
        return;
    }
    // Layer and damage are overridden only where their flag is set; otherwise the spawned body
    // keeps what it has.
    if (config.SetLayer)
        body->SetBodyLayerDefault(config.Layer, false);
    if (config.SetDamage)
        body->SetDamage(config.Damage, false);
    // The blocker goes by the ship's network id. The controller addresses its state messages with
    // it, and OnMessageReceived compares against it.
    _damageBlocker->NetworkId = Target->GetComponent<NetworkId>();
    body->DeathEvent.Add(this, &AddDamageBlockerEffect::OnDeath);
    // The partner's controller reports the state of its blocker, which this one shows.
    if (const Ref<INetworkManager> network = AppController::Network()) {
        // Removing first keeps a single subscription if the effect is started again.
        network->ReceivedEvent.Remove(this, &AddDamageBlockerEffect::OnMessageReceived);
        network->ReceivedEvent.Add(this, &AddDamageBlockerEffect::OnMessageReceived);
    }
}

// The message type is checked before the cast, which is valid for this one type only. The event
// also carries messages about other objects, so the id decides whether the state belongs to this
// blocker.
void AddDamageBlockerEffect::OnMessageReceived(const MessageBase& message) {
    if (message.Type() != MessageType::DamageBlockerStateMessage || !_damageBlocker || !_damageBlocker->NetworkId)
        return;
    const auto& state = static_cast<const DamageBlockerStateMessage&>(message);
    if (state.ObjectId == _damageBlocker->NetworkId->ObjectId())
        _damageBlocker->SetStateIndex(state.State);
}

void AddDamageBlockerEffect::StopListening() {
    if (const Ref<INetworkManager> network = AppController::Network())
        network->ReceivedEvent.Remove(this, &AddDamageBlockerEffect::OnMessageReceived);
}

// Grants the effects when the blocker dies. A blocker that merely despawns, or that OnDestroy
// removes, grants nothing.
void AddDamageBlockerEffect::OnDeath(Body&, DamageReason, bool) {
    const auto& effects = KindConfig().DestroyEffects;
    if (effects && _bonusHolder)
        _bonusHolder->Add(*effects, SlotKind::None);
}

// Handles a despawn that this effect did not ask for. The object may be handed out again by the
// pool, so the death listener has to go, or the death of its next use would grant this effect's
// rewards.
void AddDamageBlockerEffect::OnDespawned(Ref<SceneObject> object) {
    if (!_damageBlocker || object.Get() != &_damageBlocker->Node())
        return;
    if (const Ref<Body> body = _damageBlocker->Body())
        body->DeathEvent.Remove(this, &AddDamageBlockerEffect::OnDeath);
    _damageBlocker = nullptr;
    StopListening();
}

void AddDamageBlockerEffect::OnDestroy() {
    StopListening();
    // The field is emptied before the body is destroyed, so a despawn during that call finds no
    // blocker and is ignored.
    const Ref<DamageBlocker> blocker = std::exchange(_damageBlocker, nullptr);
    if (!blocker)
        return;
    if (const Ref<Body> body = blocker->Body()) {
        // Removed before DestroyBody: otherwise ending the effect would count as a death and grant
        // DestroyEffects.
        body->DeathEvent.Remove(this, &AddDamageBlockerEffect::OnDeath);
        if (!body->IsDead())
            body->DestroyBody(DamageReason::Damage);
    }
}

void DamageBlockerControllerEffectConfig::Describe(Fields<DamageBlockerControllerEffectConfig>& f) {
    f.With(ConfigTypeId{179});
    f.Base<EffectConfig>();
    f("HitCount", &DamageBlockerControllerEffectConfig::HitCount);
    f("Period", &DamageBlockerControllerEffectConfig::Period);
    f("Damage", &DamageBlockerControllerEffectConfig::Damage);
    f("Bonus", &DamageBlockerControllerEffectConfig::Bonus);
    f("Restore", &DamageBlockerControllerEffectConfig::Restore);
    f("ImmortalWithNoCollide", &DamageBlockerControllerEffectConfig::ImmortalWithNoCollide);
    f("ImmortalWithDamageFilter", &DamageBlockerControllerEffectConfig::ImmortalWithDamageFilter);
    f("ImmortalWithForceImmortal", &DamageBlockerControllerEffectConfig::ImmortalWithForceImmortal);
}

Ptr<IEffect> DamageBlockerControllerEffectConfig::MakeEffect() const {
    return MakeEffectOf<DamageBlockerControllerEffect>(*this);
}

Routine DamageBlockerControllerEffectConfig::PreloadEnumerator() const {
    return PreloadControllerBonus(Bonus);
}

// The timer starts at 0, so the first blocker comes after a full period and not at once.
void DamageBlockerControllerEffect::OnStart() {
    _targetBody = Target ? Target->GetComponent<Body>() : nullptr;
    _bonusHolder = Target ? Target->GetComponent<BonusHolder>() : nullptr;
    _time = 0;
}

// A period of 0 or less turns the controller off. Time runs while there is no blocker or, with
// Restore, while the blocker has counted hits; an unhurt blocker stops the clock. With a period of
// 5 and steps of 0.02, the blocker appears after about 250 steps.
void DamageBlockerControllerEffect::DoFixedUpdate(float deltaTime) {
    const DamageBlockerControllerEffectConfig& config = KindConfig();
    if (config.Period <= 0)
        return;
    if (_damageBlocker && (!config.Restore || _hitCount == 0))
        return;
    _time += deltaTime;
    if (_time < config.Period)
        return;
    // The time is not reset here. If no blocker results, the next step tries again; if one does,
    // the checks above stop the clock until a counted hit or a despawn sets it back to 0.
    _hitCount = 0;
    if (config.Restore && _damageBlocker)
        ResetDamageBlocker();
    else
        SpawnDamageBlocker();
}

// Relies on the bonus to create the blocker during Add, because the target's children are searched
// straight afterwards.
void DamageBlockerControllerEffect::SpawnDamageBlocker() {
    const Ptr<BonusConfig> bonus = KindConfig().Bonus.Load();
    if (!_targetBody || !_bonusHolder || !bonus || !Target)
        return;
    // The bonus may end this effect or its object.
    const Ptr<Object> keep(this);
    _bonusData = _bonusHolder->Add(bonus, SlotKind::None);
    // Checked again because adding the bonus can end this effect, and OnDestroy clears the target
    // body.
    if (!Target || !_targetBody)
        return;
    _damageBlocker = Target->GetComponentInChildren<DamageBlocker>();
    const Ref<Body> body = _damageBlocker ? _damageBlocker->Body() : nullptr;
    if (!body) {
        Log::Error("Hasn't component DamageBlocker");
        _damageBlocker = nullptr;
        // A bonus that brought no usable blocker is taken back, so failed tries do not pile up on
        // the holder.
        if (const Ref<IBonusData> made = std::exchange(_bonusData, nullptr); made && _bonusHolder)
            _bonusHolder->Remove(*made);
        return;
    }
    _damageBlocker->SetStateIndex(0);
    _blockerPoolMarker = _damageBlocker->Node().GetComponent<PoolMarker>();
    if (_blockerPoolMarker)
        _blockerPoolMarker->BeforeDespawnEvent.Add(this, &DamageBlockerControllerEffect::OnBlockerDespawned);
    // Copies the target's default layer, not its current one, so a target that is on the
    // no-collide layer for a while does not pass that on to the blocker.
    body->SetBodyLayerDefault(_targetBody->BodyLayerDefault, false);
    body->SetDamage(KindConfig().Damage, false);
    body->DamageEvent.Add(this, &DamageBlockerControllerEffect::OnDamage);
    body->DeathEvent.Add(this, &DamageBlockerControllerEffect::OnBlockerDeath);
    _targetBody->DeathEvent.Add(this, &DamageBlockerControllerEffect::OnTargetDeath);
}

// Counts hits, not damage: a weak and a strong hit both add 1. The three config flags let the
// blocker share the ship's protection, and a hit stopped by one of them neither counts nor
// restarts the timer.
void DamageBlockerControllerEffect::OnDamage(Body&, const BodyDamageInfo& info) {
    const DamageBlockerControllerEffectConfig& config = KindConfig();
    const Ref<DamageBlocker> blocker = _damageBlocker;
    if (!blocker || !_targetBody)
        return;
    if (config.ImmortalWithForceImmortal && _targetBody->IsImmortal())
        return;
    if (config.ImmortalWithNoCollide && _targetBody->CurrentLayer == BodyLayer::NoCollide)
        return;
    // Asks what the ship itself would take from this hit; if its filters leave about 0, the
    // blocker is spared too.
    if (config.ImmortalWithDamageFilter && Math::Approximately(_targetBody->FilterDamage(info.Damage).Value, 0))
        return;
    // With Restore, a counted hit restarts the wait, so the blocker recovers only after a whole
    // period without one.
    if (config.Restore)
        _time = 0;
    _hitCount += 1;
    // Held at the last state: the blocker ignores an index past its states.
    blocker->SetStateIndex(blocker->StateIndex() + 1);
    SyncState();
    // With a HitCount of 3, the first two hits only move the state, and the third plans the break.
    // The break waits for the next frame, so the body is not killed from inside its own damage
    // event, and the _break check keeps further hits in that frame from planning a second one.
    if (_hitCount >= config.HitCount && !_break)
        _break = ObservableUtils::NextFrame({this, [this] {
                                                 _break = nullptr;
                                                 DeSpawnDamageBlocker(DamageReason::Damage);
                                             }});
}

// Puts back the state alone and tells the partner; DoFixedUpdate has already zeroed the hit count.
void DamageBlockerControllerEffect::ResetDamageBlocker() {
    if (!_damageBlocker)
        return;
    _damageBlocker->SetStateIndex(0);
    SyncState();
}

// Sends the index the blocker really holds, after its own limit was applied, so both sides show
// the same state. Nothing is sent in single player or for a blocker without a network id.
void DamageBlockerControllerEffect::SyncState() {
    const Ref<INetworkManager> network = AppController::Network();
    if (_damageBlocker && _damageBlocker->NetworkId && network && !network->IsSinglePlayer())
        network->Send(
            DamageBlockerStateMessage(MessageTarget(_damageBlocker->NetworkId), _damageBlocker->StateIndex()));
}

// Takes the blocker as a parameter because the field is already empty when this is called. The
// listener on the target's body is not dropped here; DeSpawnDamageBlocker does that.
void DamageBlockerControllerEffect::Unbind(const Ref<DamageBlocker>& blocker) {
    if (const Ref<PoolMarker> marker = std::exchange(_blockerPoolMarker, nullptr))
        marker->BeforeDespawnEvent.Remove(this, &DamageBlockerControllerEffect::OnBlockerDespawned);
    if (const Ref<Body> body = blocker ? blocker->Body() : nullptr) {
        body->DamageEvent.Remove(this, &DamageBlockerControllerEffect::OnDamage);
        body->DeathEvent.Remove(this, &DamageBlockerControllerEffect::OnBlockerDeath);
    }
}

// The common end for a break, the blocker's death, the target's death, a return to the pool and
// the end of the effect. Blocker and bonus are each taken out of their field before use, so a
// nested or repeated call finds null and does not kill or remove twice.
void DamageBlockerControllerEffect::DeSpawnDamageBlocker(DamageReason reason) {
    const Ptr<Object> keep(this);
    // The next blocker has to wait a full period from here.
    _time = 0;
    if (_targetBody)
        _targetBody->DeathEvent.Remove(this, &DamageBlockerControllerEffect::OnTargetDeath);
    if (const Ref<DamageBlocker> blocker = std::exchange(_damageBlocker, nullptr)) {
        // Let go first, so that the kill does not come back here.
        Unbind(blocker);
        if (const Ref<Body> body = blocker->Body())
            body->Kill(reason);
    }
    const Ref<IBonusData> bonus = std::exchange(_bonusData, nullptr);
    if (bonus && _bonusHolder && KindConfig().Bonus.Load())
        _bonusHolder->Remove(*bonus);
}

void DamageBlockerControllerEffect::OnBlockerDeath(Body&, DamageReason, bool) {
    DeSpawnDamageBlocker(DamageReason::Damage);
}

void DamageBlockerControllerEffect::OnTargetDeath(Body&, DamageReason, bool) {
    DeSpawnDamageBlocker(DamageReason::Destroy);
}

void DamageBlockerControllerEffect::OnBlockerDespawned(Ref<SceneObject>) {
    // The marker drops its listeners after each despawn.
    _blockerPoolMarker = nullptr;
    DeSpawnDamageBlocker(DamageReason::Destroy);
}

void DamageBlockerControllerEffect::OnDestroy() {
    // The planned break captures this effect, so it is cancelled before anything else is let go.
    std::exchange(_break, nullptr).Dispose();
    DeSpawnDamageBlocker(DamageReason::Destroy);
    // Cleared last, since DeSpawnDamageBlocker still needs the body to unsubscribe and the holder
    // to remove the bonus.
    _targetBody = nullptr;
    _bonusHolder = nullptr;
}

const Registered<AddDamageBlockerEffectConfig, DamageBlockerControllerEffectConfig> registered;

} // namespace corvane
