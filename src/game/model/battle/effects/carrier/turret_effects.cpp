/*
 * Acts on the turrets of a carrier platform and turns turret deaths into stat changes or into
 * effects and bonuses for the player's ship. An effect finds its platform or turret from Target in
 * OnStart, and what it adds or subscribes to is remembered in members for later removal. The two
 * stats effects share AddTurretStats, which both applies and takes back a change, and ListsClass,
 * which filters turrets by class. The two delegate effects keep what a holder's Add returned,
 * because Remove needs the same objects.
 */
#include "game/model/battle/effects/carrier/turret_effects.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/protocol/record.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/effects/effect_holder.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/battle/weapons/sequence_gun.h"
#include "game/model/carrier/battle/carrier_behaviour.h"
#include "game/model/carrier/slots/platform_slot.h"
#include "game/model/carrier/slots/turret_slot.h"
#include "game/model/carrier/turrets/turret_config.h"

namespace corvane {

namespace {

Ref<PlatformSlot> PlatformOf(const Ref<SceneObject>& target) {
    return target ? target->GetComponent<PlatformSlot>() : nullptr;
}

// Searches upwards, inactive parents included: TurretsDelegateEffect gives effects to a holder
// found below the turret's node, so the target may lie under the slot.
Ref<TurretSlot> TurretOf(const Ref<SceneObject>& target) {
    return target ? target->GetComponentInParent<TurretSlot>(Inactive::Include) : nullptr;
}

// A kind that lasts while its base says so takes itself off its holder once its limit is reached, whether or not the
// holder would.
template <class TEffect>
void RemoveWhenDone(TEffect& effect, const Ref<EffectHolder>& owner) {
    if (!effect.Active() && owner)
        owner->Remove(Ptr<IEffect>(static_cast<IEffectLimited*>(&effect)));
}

// A missing or empty list admits every turret, even one without a class. With a filled list a null
// class matches nothing, and configs are compared by address, not by content.
bool ListsClass(const std::optional<std::vector<TurretClassConfigLink>>& classes,
                const TurretClassConfig* turretClass) {
    if (OrEmpty(classes).empty())
        return true;
    for (const TurretClassConfigLink& link : *classes)
        if (link && turretClass && link.Config().Get() == turretClass)
            return true;
    return false;
}

// Null when the slot has no config or the config names no class; ListsClass accepts that null.
const TurretClassConfig* ClassOf(const TurretSlot& slot) {
    return slot.Config && slot.Config->TurretClass ? slot.Config->TurretClass.Config().Get() : nullptr;
}

} // namespace

// Adds the delta scaled by times: 1 applies it, -1 takes it back, -3 takes back three. A DamageAdd
// of 10 with a delta of 5 goes to 15 and with -1 back to 10. Multipliers are summed too, not
// multiplied together, so several effects can be undone in a different order. Without current
// stats the sum starts from a default TurretStats.
TurretStats AddTurretStats(const std::optional<TurretStats>& current, const TurretStats& delta, float times) {
    TurretStats sum = current.value_or(TurretStats{});
    sum.HitpointsMul += delta.HitpointsMul * times;
    sum.HitpointsAdd += delta.HitpointsAdd * times;
    sum.DamageMull += delta.DamageMull * times;
    sum.DamageAdd += delta.DamageAdd * times;
    sum.FireRateMul += delta.FireRateMul * times;
    sum.FireRateAdd += delta.FireRateAdd * times;
    sum.FireIntervalMul += delta.FireIntervalMul * times;
    sum.FireIntervalAdd += delta.FireIntervalAdd * times;
    sum.BulletSpeedMul += delta.BulletSpeedMul * times;
    sum.BulletSpeedAdd += delta.BulletSpeedAdd * times;
    // A field added to TurretStats needs a line above, or its change is dropped without notice.
    return sum;
}

// TurretsDelegateEffect

void TurretsDelegateEffectConfig::Describe(Fields<TurretsDelegateEffectConfig>& f) {
    f.With(ConfigTypeId{258});
    f.Base<EffectConfig>();
    f("OnStartEffects", &TurretsDelegateEffectConfig::OnStartEffects);
    f("OnStopEffects", &TurretsDelegateEffectConfig::OnStopEffects);
}

Ptr<IEffect> TurretsDelegateEffectConfig::MakeEffect() const {
    return MakeEffectOf<TurretsDelegateEffect>(*this);
}

// Yields the start effects first, then the stop effects. The latter are preloaded as well because
// OnDestroy hands them out.
Routine TurretsDelegateEffectConfig::PreloadEnumerator() const {
    co_yield PreloadEffects(OrEmpty(OnStartEffects));
    co_yield PreloadEffects(OrEmpty(OnStopEffects));
}

// Gives the start effects to the holder of each turret and notes the pairs. Three turrets, one of
// them without a holder, and two start effects make two entries of two effects each.
void TurretsDelegateEffect::OnStart() {
    const Ref<PlatformSlot> platform = PlatformOf(Target);
    if (!platform || platform->Turrets().empty())
        return;
    _effects.emplace();
    for (const Ref<TurretSlot>& turret : platform->Turrets()) {
        const Ref<EffectHolder> holder =
            turret ? turret->Node().GetComponentInChildren<EffectHolder>(Inactive::Include) : nullptr;
        if (!holder)
            continue;
        // This reference into _effects holds until the next emplace_back, so it is taken anew for
        // each turret.
        std::vector<Ptr<IEffect>>& given = _effects->emplace_back(holder, std::vector<Ptr<IEffect>>{}).second;
        for (const EffectConfigLink& link : OrEmpty(KindConfig().OnStartEffects))
            given.push_back(holder->Add(link.Config(), corvane::SlotKind::None, false));
    }
}

void TurretsDelegateEffect::DoFixedUpdate(float) {
    RemoveWhenDone(*this, Owner);
}

// Withdraws the start effects first, then gives out the stop effects. The first part works from
// the saved holders and needs no platform, so it must stay ahead of the early return below.
void TurretsDelegateEffect::OnDestroy() {
    // Emptied before the loop, so a second call would find nothing left to remove.
    const auto effects = std::exchange(_effects, std::nullopt);
    if (effects)
        for (const auto& [holder, given] : *effects)
            if (holder)
                for (const Ptr<IEffect>& effect : given)
                    if (effect)
                        holder->Remove(effect);
    // Looked up again rather than remembered: the stop effects go to the turrets the platform has
    // now, whether or not start effects were given.
    const Ref<PlatformSlot> platform = PlatformOf(Target);
    if (!platform)
        return;
    // The stop effects go to the holder that took the start effects.
    for (const Ref<TurretSlot>& turret : platform->Turrets()) {
        const Ref<EffectHolder> holder =
            turret ? turret->Node().GetComponentInChildren<EffectHolder>(Inactive::Include) : nullptr;
        if (!holder)
            continue;
        for (const EffectConfigLink& link : OrEmpty(KindConfig().OnStopEffects))
            holder->Add(link.Config(), corvane::SlotKind::None, false);
    }
}

// TurretShutdownEffect

void TurretShutdownEffectConfig::Describe(Fields<TurretShutdownEffectConfig>& f) {
    f.With(ConfigTypeId{259});
    f.Base<EffectConfig>();
}

Ptr<IEffect> TurretShutdownEffectConfig::MakeEffect() const {
    return MakeEffectOf<TurretShutdownEffect>(*this);
}

// Switches the nodes of base and advanced weapon points on or off; points of other types are left
// alone. Inactive objects must be part of the search, or points switched off by a call with false
// couldn't be found again by a call with true. A platform without turrets is skipped.
void TurretShutdownEffect::TurretRateChange(bool enable) {
    const Ref<PlatformSlot> platform = PlatformOf(Target);
    if (!platform || platform->Turrets().empty())
        return;
    for (const Ref<SlotPoint>& point : platform->Node().GetComponentsInChildren<SlotPoint>(Inactive::Include))
        if (point && (point->Type == SlotPointType::BaseWeapon || point->Type == SlotPointType::AdvancedWeapon))
            point->Node().SetActive(enable);
}

void TurretShutdownEffect::DoFixedUpdate(float) {
    RemoveWhenDone(*this, Owner);
}

// TurretStateOffsetEffect

void TurretStateOffsetEffectConfig::Describe(Fields<TurretStateOffsetEffectConfig>& f) {
    f.With(ConfigTypeId{260});
    f.Base<EffectConfig>();
    f("StateDelta", &TurretStateOffsetEffectConfig::StateDelta);
}

Ptr<IEffect> TurretStateOffsetEffectConfig::MakeEffect() const {
    return MakeEffectOf<TurretStateOffsetEffect>(*this);
}

// Adds the delta, so a positive StateDelta raises the offset: from 1, a delta of 2 gives 3. The
// turret weapon and the sequence guns are handled apart, and a target outside a turret slot still
// has its guns shifted.
void TurretStateOffsetEffect::OnStart() {
    const int32_t delta = KindConfig().StateDelta;
    if (const Ref<TurretSlot> turret = TurretOf(Target))
        if (const Ref<CarrierWeaponBehaviour> weapon = turret->Weapon())
            weapon->SetStateOffset(weapon->StateOffset() + delta);
    if (!Target)
        return;
    // Guns are sought below the target, not below the turret slot found above, and are reloaded
    // once the new offset is in place.
    for (const Ref<SequenceGunHelper>& gun : Target->GetComponentsInChildren<SequenceGunHelper>(Inactive::Include)) {
        gun->StateOffset += delta;
        gun->Reload();
    }
}

// TurretStatsEffect

void TurretStatsEffectConfig::Describe(Fields<TurretStatsEffectConfig>& f) {
    f.With(ConfigTypeId{262});
    f.Base<EffectConfig>();
    f("TurretStats", &TurretStatsEffectConfig::TurretStats);
    f("TurretClasses", &TurretStatsEffectConfig::TurretClasses);
}

Ptr<IEffect> TurretStatsEffectConfig::MakeEffect() const {
    return MakeEffectOf<TurretStatsEffect>(*this);
}

bool TurretStatsEffect::IsValidTurretClass(const TurretClassConfig* turretClass) const {
    return ListsClass(KindConfig().TurretClasses, turretClass);
}

// The slot and the verdict are kept in members so that OnDestroy undoes the change on the very
// turret that got it.
void TurretStatsEffect::OnStart() {
    _turretSlot = TurretOf(Target);
    // The order of the tests matters: ClassOf takes a reference, so the slot must be known to
    // exist first. A slot without a config is refused even when the class list is empty.
    _isValid = _turretSlot && _turretSlot->Config && IsValidTurretClass(ClassOf(*_turretSlot));
    if (_isValid && KindConfig().TurretStats)
        _turretSlot->SetStats(AddTurretStats(_turretSlot->Stats(), *KindConfig().TurretStats, 1));
}

// Subtracts the same delta from the stats as they are now, instead of restoring a saved copy, so
// changes made by other effects in the meantime survive.
void TurretStatsEffect::OnDestroy() {
    if (_isValid && _turretSlot && KindConfig().TurretStats)
        _turretSlot->SetStats(AddTurretStats(_turretSlot->Stats(), *KindConfig().TurretStats, -1));
}

// TurretStatsByDeathEffect

void TurretStatsByDeathEffectConfig::Describe(Fields<TurretStatsByDeathEffectConfig>& f) {
    f.With(ConfigTypeId{261});
    f.Base<EffectConfig>();
    f("TurretStats", &TurretStatsByDeathEffectConfig::TurretStats);
    f("TurretClasses", &TurretStatsByDeathEffectConfig::TurretClasses);
}

Ptr<IEffect> TurretStatsByDeathEffectConfig::MakeEffect() const {
    return MakeEffectOf<TurretStatsByDeathEffect>(*this);
}

bool TurretStatsByDeathEffect::IsValidTurretClass(const TurretClassConfig* turretClass) const {
    return ListsClass(KindConfig().TurretClasses, turretClass);
}

// The class is checked once, here. A turret that fails gets no subscriptions, and OnDestroy relies
// on the same flag.
void TurretStatsByDeathEffect::OnStart() {
    _turretSlot = TurretOf(Target);
    _isValid = _turretSlot && _turretSlot->Config && IsValidTurretClass(ClassOf(*_turretSlot));
    if (!_isValid)
        return;
    // Comes before the subscriptions, so counting starts from zero. With a count of zero the
    // scaled delta adds nothing.
    ResetStats();
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay()) {
        gameplay->TurretDeadEvent.Add(this, &TurretStatsByDeathEffect::OnTurretDeath);
        gameplay->BattleshipStageChangedEvent.Add(this, &TurretStatsByDeathEffect::ResetStats);
    }
}

// Takes the event's arguments and ignores them: whichever turret the event reports, this turret
// gets the bonus.
void TurretStatsByDeathEffect::OnTurretDeath(Body&, DamageReason) {
    AddTurretStats();
}

void TurretStatsByDeathEffect::AddTurretStats() {
    if (!_turretSlot || !_isValid || !KindConfig().TurretStats)
        return;
    // The namespace is spelled out because the member function of the same name hides the free
    // one.
    _turretSlot->SetStats(corvane::AddTurretStats(_turretSlot->Stats(), *KindConfig().TurretStats, 1));
    // Must rise once for each delta applied, as ResetStats relies on it to know how much to take
    // back.
    ++_addCount;
}

// Takes back all deaths counted since the last reset in one go. With a DamageAdd of 2 and three
// deaths the turret stands 6 higher; the delta times -3 removes those 6. It also handles stage
// changes, so the bonus builds up within one stage.
void TurretStatsByDeathEffect::ResetStats() {
    if (_turretSlot && KindConfig().TurretStats)
        _turretSlot->SetStats(
            corvane::AddTurretStats(_turretSlot->Stats(), *KindConfig().TurretStats, -static_cast<float>(_addCount)));
    // Cleared even when there is no slot or no stats. If it kept its value, the next reset would
    // subtract the same deaths again.
    _addCount = 0;
}

// An effect refused in OnStart never subscribed, so it has nothing to drop.
void TurretStatsByDeathEffect::OnDestroy() {
    if (!_isValid)
        return;
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay()) {
        gameplay->TurretDeadEvent.Remove(this, &TurretStatsByDeathEffect::OnTurretDeath);
        gameplay->BattleshipStageChangedEvent.Remove(this, &TurretStatsByDeathEffect::ResetStats);
    }
}

// TurretDeathDelegateEffect

void TurretDeathDelegateEffectConfig::Describe(Fields<TurretDeathDelegateEffectConfig>& f) {
    f.With(ConfigTypeId{257});
    f.Base<EffectConfig>();
    f("CleanAfterDestroyingPlatform", &TurretDeathDelegateEffectConfig::CleanAfterDestroyingPlatform);
    f("EffectsArray", &TurretDeathDelegateEffectConfig::EffectsArray);
    f("BonusArray", &TurretDeathDelegateEffectConfig::BonusArray);
}

Ptr<IEffect> TurretDeathDelegateEffectConfig::MakeEffect() const {
    return MakeEffectOf<TurretDeathDelegateEffect>(*this);
}

// Remembers the player's holders and then waits for the carrier. The turret bodies are hooked up
// later, in GameplayOnShowNeutralPosition. Without a player ship the wait goes on, but TurretDeath
// has no holder to give to.
void TurretDeathDelegateEffect::OnStart() {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    if (!gameplay)
        return;
    if (const Ref<Ship> ship = gameplay->Data() ? gameplay->Data()->PlayerShip : nullptr) {
        _playerEffectsHolder = ship->EffectHolder();
        _playerBonusHolder = ship->BonusHolder();
    }
    gameplay->ShowNeutralPosition.Add(this, &TurretDeathDelegateEffect::GameplayOnShowNeutralPosition);
}

// Runs once: it unsubscribes before looking at the carrier, so a null carrier uses up the call as
// well. After that it listens for the death of each turret body on the carrier, on all platforms
// and not just the current one.
void TurretDeathDelegateEffect::GameplayOnShowNeutralPosition(const Ref<CarrierBehaviour>& carrier) {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    if (gameplay) {
        gameplay->ShowNeutralPosition.Remove(this, &TurretDeathDelegateEffect::GameplayOnShowNeutralPosition);
        // The flag prevents a second subscription and tells OnDestroy whether there is one to
        // drop. Without the clean option, PlatformChanged is never hooked up.
        if (KindConfig().CleanAfterDestroyingPlatform && !_listensToStages) {
            gameplay->BattleshipStageChangedEvent.Add(this, &TurretDeathDelegateEffect::PlatformChanged);
            _listensToStages = true;
        }
    }
    _turretBodies.clear();
    if (!carrier)
        return;
    for (const Ref<PlatformSlot>& platform : carrier->Slots()) {
        if (!platform)
            continue;
        // A slot can exist without a platform in it; it is logged and passed over so that the
        // other slots still get their listeners.
        if (!platform->Platform()) {
            Log::Warning("Empty platform");
            continue;
        }
        for (const Ref<TurretSlot>& turret : platform->Turrets()) {
            const Ref<Body> body = turret ? turret->TurretBody() : nullptr;
            if (!body)
                continue;
            body->DeathEvent.Add(this, &TurretDeathDelegateEffect::TurretDeath);
            // Kept so that OnDestroy can unsubscribe from exactly these bodies.
            _turretBodies.push_back(body);
        }
    }
}

// Gives the full set again for each death: two deaths with two effects in EffectsArray leave four
// entries in _currentEffects. Without an effects holder the bonuses are left out too.
void TurretDeathDelegateEffect::TurretDeath(Body&, DamageReason, bool) {
    if (!_playerEffectsHolder)
        return;
    for (const EffectConfigLinkSafe& link : OrEmpty(KindConfig().EffectsArray))
        _currentEffects.push_back(_playerEffectsHolder->Add(link.Config(), corvane::SlotKind::None, false));
    if (!_playerBonusHolder)
        return;
    for (const BonusConfigLinkSafe& link : OrEmpty(KindConfig().BonusArray))
        _currentBonuses.push_back(_playerBonusHolder->Add(link.Config(), corvane::SlotKind::None));
}

// Takes back what the deaths of the stage brought, so the next stage starts without it.
void TurretDeathDelegateEffect::PlatformChanged() {
    if (!_playerEffectsHolder)
        return;
    // The list is swapped out before the loop, so an effect is removed once at most, and entries
    // added meanwhile go to a fresh list.
    for (const Ptr<IEffect>& effect : std::exchange(_currentEffects, {}))
        if (effect)
            _playerEffectsHolder->Remove(effect);
    // Emptied ahead of the holder test, so old bonuses don't linger in the list when there is no
    // bonus holder.
    const std::vector<Ref<IBonusData>> bonuses = std::exchange(_currentBonuses, {});
    if (!_playerBonusHolder)
        return;
    // An entry may no longer point to a bonus, and Remove takes a reference, so it is tested
    // before being dereferenced.
    for (const Ref<IBonusData>& bonus : bonuses)
        if (const auto held = bonus.Get())
            _playerBonusHolder->Remove(*held);
}

// Drops the three kinds of subscription: the position event, the stage event if it was taken, and
// the death events of the bodies. The bodies are handled outside the manager test because their
// listeners must go even when the manager is gone.
void TurretDeathDelegateEffect::OnDestroy() {
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay()) {
        gameplay->ShowNeutralPosition.Remove(this, &TurretDeathDelegateEffect::GameplayOnShowNeutralPosition);
        if (std::exchange(_listensToStages, false))
            gameplay->BattleshipStageChangedEvent.Remove(this, &TurretDeathDelegateEffect::PlatformChanged);
    }
    for (const Ref<Body>& body : std::exchange(_turretBodies, {}))
        if (body)
            body->DeathEvent.Remove(this, &TurretDeathDelegateEffect::TurretDeath);
}

namespace {
// Lists the six config kinds described in this file; a further kind belongs here as well.
const Registered<TurretsDelegateEffectConfig, TurretShutdownEffectConfig, TurretStateOffsetEffectConfig,
                 TurretStatsEffectConfig, TurretStatsByDeathEffectConfig, TurretDeathDelegateEffectConfig>
    registered;
}

} // namespace corvane
