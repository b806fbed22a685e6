/*
 * Changes a carrier battle through effects that lower weapon states, add raid time, hold platform
 * obstacles or hand further effects on. A config describes its fields and builds its effect in
 * MakeEffect; the effect then works from OnStart, from a GameplayManager event or step by step in
 * DoFixedUpdate. OnDestroy drops the event subscriptions and releases obstacles that are still
 * held. Lowered weapon states and class indices are one-way changes that no OnDestroy here takes
 * back. A missing manager, carrier or platform ends the work quietly.
 */
#include "game/model/battle/effects/carrier/carrier_effects.h"

#include "base/fields/fields.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/effects/effect_holder.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/weapons/sequence_gun.h"
#include "game/model/carrier/battle/carrier_behaviour.h"
#include "game/model/carrier/slots/turret_slot.h"
#include "game/model/modes/mode_point_config.h"
#include "game/model/modes/mode_point_data.h"

#include <algorithm>

namespace corvane {

namespace {

// Looks on the target object itself, not on its parents, so an effect held by a turret below the
// platform gets null here.
Ref<PlatformSlot> PlatformOf(const Ref<SceneObject>& target) {
    return target ? target->GetComponent<PlatformSlot>() : nullptr;
}

// False for a null context, and for a battle whose point or point config is missing: the chain
// stops at the first null.
bool IsCarrierBattle(const IGameplayContext* context) {
    if (!context)
        return false;
    const GameplayOptions& options = context->Options();
    return options.Point && options.Point->Config() && options.Point->Config()->PointType == ModePointType::Carrier;
}

// Every turret weapon under the object, of active objects, down by that many states.
void LowerTurrets(const SceneObject& root, int32_t states) {
    // The change is relative, so calls add up: from offset 0, two calls with 1 state leave -2. A
    // negative count raises the offset, and no bound is applied here.
    for (const Ref<TurretSlot>& turret : root.GetComponentsInChildren<TurretSlot>())
        if (const Ref<CarrierWeaponBehaviour> weapon = turret->Weapon())
            weapon->SetStateOffset(weapon->StateOffset() - states);
}

// Meant to be polled from a fixed step: it does nothing while the effect is active, and nothing
// without an owner. The cast reaches IEffect by way of the IEffectLimited base.
template <class TEffect>
void RemoveWhenDone(TEffect& effect, const Ref<EffectHolder>& owner) {
    if (!effect.Active() && owner)
        owner->Remove(Ptr<IEffect>(static_cast<IEffectLimited*>(&effect)));
}

} // namespace

// BattleshipStageChangeEffect

void BattleshipStageChangeEffectConfig::Describe(Fields<BattleshipStageChangeEffectConfig>& f) {
    // Every config kind in this file declares a type id of its own, then its base, then its own
    // fields if it has some.
    f.With(ConfigTypeId{166});
    f.Base<ITriggerEffectConfig>();
}

Ptr<IEffect> BattleshipStageChangeEffectConfig::MakeEffect() const {
    return MakeEffectOf<BattleshipStageChangeEffect>(*this);
}

// The base trigger starts before the subscription, so a stage change can't reach ApplyEffects on a
// trigger that hasn't started.
void BattleshipStageChangeEffect::OnStart() {
    EffectTrigger::OnStart();
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->BattleshipStageChangedEvent.Add(this, &BattleshipStageChangeEffect::OnBattleshipStageChanged);
}

void BattleshipStageChangeEffect::OnBattleshipStageChanged() {
    ApplyEffects();
}

// Remove has to name the same object and method as Add in OnStart. The manager is fetched again,
// since it may be gone by now.
void BattleshipStageChangeEffect::OnDestroy() {
    EffectTrigger::OnDestroy();
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->BattleshipStageChangedEvent.Remove(this, &BattleshipStageChangeEffect::OnBattleshipStageChanged);
}

// CarrierStateDownEffect

void CarrierStateDownEffectConfig::Describe(Fields<CarrierStateDownEffectConfig>& f) {
    f.With(ConfigTypeId{171});
    f.Base<EffectConfig>();
    f("DebuffState", &CarrierStateDownEffectConfig::DebuffState);
}

Ptr<IEffect> CarrierStateDownEffectConfig::MakeEffect() const {
    return MakeEffectOf<CarrierStateDownEffect>(*this);
}

// Nothing is lowered yet: the turrets are reached through the carrier that the event passes in.
void CarrierStateDownEffect::OnStart() {
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->ShowNeutralPosition.Add(this, &CarrierStateDownEffect::PhaseRewind);
}

// A call without a carrier returns before unsubscribing, so the effect keeps waiting for one that
// has it.
void CarrierStateDownEffect::PhaseRewind(const Ref<CarrierBehaviour>& carrierBehaviour) {
    if (!carrierBehaviour)
        return;
    // Once: the first position with a carrier.
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->ShowNeutralPosition.Remove(this, &CarrierStateDownEffect::PhaseRewind);
    // Runs after the unsubscription, so a later position event can't lower the same turrets a
    // second time.
    LowerTurrets(carrierBehaviour->Node(), KindConfig().DebuffState);
}

// Needed when the effect ends before a carrier has taken its position. After PhaseRewind has run,
// the same Remove is just repeated.
void CarrierStateDownEffect::OnDestroy() {
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->ShowNeutralPosition.Remove(this, &CarrierStateDownEffect::PhaseRewind);
}

// CarrierTimeLimitEffect

void CarrierTimeLimitEffectConfig::Describe(Fields<CarrierTimeLimitEffectConfig>& f) {
    f.With(ConfigTypeId{172});
    f.Base<EffectConfig>();
    f("ExtraSeconds", &CarrierTimeLimitEffectConfig::ExtraSeconds);
}

Ptr<IEffect> CarrierTimeLimitEffectConfig::MakeEffect() const {
    return MakeEffectOf<CarrierTimeLimitEffect>(*this);
}

void CarrierTimeLimitEffect::OnStart() {
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->TurretDeadEvent.Add(this, &CarrierTimeLimitEffect::OnTurretDead);
}

// Goes from the dead turret's body up to its platform, inactive parents included, and from there
// to the carrier. A body outside a platform changes nothing. Deaths add up: with ExtraSeconds at
// 15, three turrets ask for 45 seconds, and with -10 one turret takes 10 away.
void CarrierTimeLimitEffect::OnTurretDead(Body& turret, DamageReason) {
    const Ref<PlatformSlot> platform = turret.Node().GetComponentInParent<PlatformSlot>(Inactive::Include);
    if (platform && platform->Carrier())
        platform->Carrier()->AddTimeLimit(KindConfig().ExtraSeconds);
}

void CarrierTimeLimitEffect::OnDestroy() {
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->TurretDeadEvent.Remove(this, &CarrierTimeLimitEffect::OnTurretDead);
}

// CarrierTurretClassIndexEffect

void CarrierTurretClassIndexEffectConfig::Describe(Fields<CarrierTurretClassIndexEffectConfig>& f) {
    f.With(ConfigTypeId{173});
    f.Base<EffectConfig>();
    f("ClassIndices", &CarrierTurretClassIndexEffectConfig::ClassIndices);
}

Ptr<IEffect> CarrierTurretClassIndexEffectConfig::MakeEffect() const {
    return MakeEffectOf<CarrierTurretClassIndexEffect>(*this);
}

// Works at start alone: if the battle isn't a carrier battle or the carrier isn't there yet, no
// platform is set up later. Otherwise the entries are applied in list order to the non-null slots,
// so two entries and three platforms make six SetClassIndex calls. Empty entries are skipped.
void CarrierTurretClassIndexEffect::OnStart() {
    if (!IsCarrierBattle(Context))
        return;
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const Ref<CarrierBehaviour> carrier = gameplay ? gameplay->Carrier() : nullptr;
    if (!carrier)
        return;
    for (const std::optional<ClassIndex>& entry : OrEmpty(KindConfig().ClassIndices))
        if (entry)
            for (const Ref<PlatformSlot>& platform : carrier->Slots())
                if (platform)
                    platform->SetClassIndex(*entry);
}

// PlatformAwakeEffect

void PlatformAwakeEffectConfig::Describe(Fields<PlatformAwakeEffectConfig>& f) {
    f.With(ConfigTypeId{225});
    f.Base<EffectConfig>();
    f("MovingTimers", &PlatformAwakeEffectConfig::MovingTimers);
    f("HoldTimers", &PlatformAwakeEffectConfig::HoldTimers);
}

Ptr<IEffect> PlatformAwakeEffectConfig::MakeEffect() const {
    return MakeEffectOf<PlatformAwakeEffect>(*this);
}

// May leave the slot null; the first fixed step then removes the effect.
void PlatformAwakeEffect::OnStart() {
    _targetSlot = PlatformOf(Target);
}

// Both uses in DoFixedUpdate are the last thing that step does, so no member is touched after the
// removal.
void PlatformAwakeEffect::RemoveSelf() {
    if (const Ref<EffectHolder> owner = Owner)
        owner->Remove(Ptr<IEffect>(static_cast<IEffectLimited*>(this)));
}

// Steps through the phases, starting with movement. With MovingTimers {5, 3} and HoldTimers {2}: 5
// seconds moving, 2 held, 3 moving, 2 held again, then the index is 2, past the last moving phase,
// and the effect removes itself. Without moving phases it goes at the first step.
void PlatformAwakeEffect::DoFixedUpdate(float deltaTime) {
    const Ref<PlatformSlot> slot = _targetSlot;
    if (!slot)
        return RemoveSelf();
    _currentTime += deltaTime;
    const std::vector<float>& holds = OrEmpty(KindConfig().HoldTimers);
    const std::vector<float>& moves = OrEmpty(KindConfig().MovingTimers);
    // The index is clamped to the last hold: with one hold and _currentIndex at 1, min(1, 0) picks
    // entry 0. The empty case is tested first because size() - 1 would wrap round.
    if (_hold) {
        // The content compiler refuses moving phases without holds; such a record ends the hold at once.
        const float hold = holds.empty() ? 0 : holds[std::min(static_cast<size_t>(_currentIndex), holds.size() - 1)];
        if (_currentTime >= hold) {
            // The clock restarts from zero instead of keeping the overshoot, so a phase can last
            // up to one step longer than its timer.
            _currentTime = 0;
            _hold = false;
            slot->HoldObstacles(false, false);
            // The index moves on when a hold ends, not when it begins, so a moving phase and the
            // hold after it share one index.
            ++_currentIndex;
        }
        if (_hold)
            return;
    }
    // Also reached in the step that ended a hold. After the last hold the index equals the size,
    // and the effect is removed without waiting for another step.
    if (static_cast<size_t>(_currentIndex) < moves.size()) {
        if (_currentTime >= moves[static_cast<size_t>(_currentIndex)]) {
            _currentTime = 0;
            _hold = true;
            slot->HoldObstacles(true, false);
        }
        return;
    }
    RemoveSelf();
}

// Removed in the middle of a hold, by its limit or by its holder, it lets the obstacles go: nothing else would.
void PlatformAwakeEffect::OnDestroy() {
    // The flag is cleared as it is read, so the obstacles are released once at most. After a
    // normal finish it is already false and nothing happens.
    if (!std::exchange(_hold, false))
        return;
    if (const Ref<PlatformSlot> slot = _targetSlot)
        slot->HoldObstacles(false, false);
}

// PlatformDelegateEffect

void PlatformDelegateEffectConfig::Describe(Fields<PlatformDelegateEffectConfig>& f) {
    f.With(ConfigTypeId{226});
    f.Base<EffectConfig>();
    f("OnStartEffects", &PlatformDelegateEffectConfig::OnStartEffects);
}

Ptr<IEffect> PlatformDelegateEffectConfig::MakeEffect() const {
    return MakeEffectOf<PlatformDelegateEffect>(*this);
}

// Yields the preload of the start effects, so they can be loaded before OnStart hands them out. A
// missing list counts as empty.
Routine PlatformDelegateEffectConfig::PreloadEnumerator() const {
    co_yield PreloadEffects(OrEmpty(OnStartEffects));
}

// Finds the platform through the enemy ships pool: pool node, carrier below it, current slot. A
// break in that chain means no effects are given, with no second try.
void PlatformDelegateEffect::OnStart() {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const Ref<GameplayContext> context = gameplay ? gameplay->Context() : nullptr;
    if (!IsCarrierBattle(context.Get()))
        return;
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> enemies = pools ? pools->EnemyShipsPool() : nullptr;
    // Inactive objects are searched too, so a carrier that isn't switched on yet is still found.
    const Ref<CarrierBehaviour> carrier =
        enemies ? enemies->Node().GetComponentInChildren<CarrierBehaviour>(Inactive::Include) : nullptr;
    const Ref<PlatformSlot> slot = carrier ? carrier->GetCurrentSlot() : nullptr;
    if (!slot)
        return;
    // A platform without a holder gets one here, so the loop below can rely on it.
    _targetEffectHolder = slot->Node().GetComponent<EffectHolder>();
    if (!_targetEffectHolder)
        _targetEffectHolder = slot->Node().AddComponent<EffectHolder>();
    for (const EffectConfigLink& link : OrEmpty(KindConfig().OnStartEffects))
        _targetEffectHolder->Add(link.Config(), corvane::SlotKind::None, true);
}

// PlatformShutdownEffect

void PlatformShutdownEffectConfig::Describe(Fields<PlatformShutdownEffectConfig>& f) {
    f.With(ConfigTypeId{227});
    f.Base<EffectConfig>();
}

Ptr<IEffect> PlatformShutdownEffectConfig::MakeEffect() const {
    return MakeEffectOf<PlatformShutdownEffect>(*this);
}

// Runs with true at start and with false on destroy. The platform is looked up afresh for both,
// and the second argument of HoldObstacles stays true so that hold and release match.
void PlatformShutdownEffect::Pause(bool hold) {
    if (const Ref<PlatformSlot> slot = PlatformOf(Target)) {
        slot->HoldObstacles(hold, true);
        slot->PauseDevices(hold);
    }
}

// Polls the limit. The removal leads to the release of the platform through OnDestroy.
void PlatformShutdownEffect::DoFixedUpdate(float) {
    RemoveWhenDone(*this, Owner);
}

// PlatformStateDownEffect

void PlatformStateDownEffectConfig::Describe(Fields<PlatformStateDownEffectConfig>& f) {
    f.With(ConfigTypeId{228});
    f.Base<EffectConfig>();
    f("DebuffState", &PlatformStateDownEffectConfig::DebuffState);
}

Ptr<IEffect> PlatformStateDownEffectConfig::MakeEffect() const {
    return MakeEffectOf<PlatformStateDownEffect>(*this);
}

// The platform must sit on the target itself. That test also proves Target non-null for the
// dereference below.
void PlatformStateDownEffect::OnStart() {
    if (!PlatformOf(Target))
        return;
    const int32_t states = KindConfig().DebuffState;
    LowerTurrets(*Target, states);
    // Sequence guns keep an offset of their own, apart from the turret weapons. Reload comes after
    // the change so that it works with the new offset.
    for (const Ref<SequenceGunHelper>& gun : Target->GetComponentsInChildren<SequenceGunHelper>(Inactive::Include)) {
        gun->StateOffset -= states;
        gun->Reload();
    }
}

namespace {
// Lists the eight config kinds described above; a new kind in this file belongs here too. It is a
// namespace-scope constant, so no call from this file sets it up.
const Registered<BattleshipStageChangeEffectConfig, CarrierStateDownEffectConfig, CarrierTimeLimitEffectConfig,
                 CarrierTurretClassIndexEffectConfig, PlatformAwakeEffectConfig, PlatformDelegateEffectConfig,
                 PlatformShutdownEffectConfig, PlatformStateDownEffectConfig>
    registered;
}

} // namespace corvane
