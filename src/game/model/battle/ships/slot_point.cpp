/*
 * Runs a weapon mount through a ship's life. Init wipes the last life, ReSpawnWeapon picks a
 * template by rank and level and brings the weapon in, and Pause and TriggerBlock count holds that
 * may overlap, telling the weapon when its own type goes from free to held or back. Holds also go
 * on to the slots of attached mates, which receive the current counts on joining. The weapon's
 * events just raise flags, and OnFixedUpdate turns these into the slot's own events, so listeners
 * hear of firing only while the slot is registered with the LoopManager, from OnEnable to
 * OnDisable.
 */
#include "game/model/battle/ships/slot_point.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/weapons/weapon_base.h"
#include "game/model/battle/weapons/weapon_shelf.h"
#include "game/model/coop/network_id.h"

#include <algorithm>

namespace corvane {

// Step walks this list, so a type left out of it could not be paused or blocked there. Each type's
// value is also its index into the counters and must stay below CounterCount.
const std::array<SlotPointType, 6> SlotPoint::SlotPointTypes{SlotPointType::BaseWeapon,     SlotPointType::MegaBoost,
                                                             SlotPointType::AdvancedWeapon, SlotPointType::Drone,
                                                             SlotPointType::MateAbility,    SlotPointType::CoopDrone};

void WeaponBaseByLevel::Describe(Fields<WeaponBaseByLevel>& f) {
    f("MinRank", &WeaponBaseByLevel::MinRank);
    f("UseMaxRank", &WeaponBaseByLevel::UseMaxRank);
    f("MaxRank", &WeaponBaseByLevel::MaxRank);
    f("MinLevel", &WeaponBaseByLevel::MinLevel);
    f("MaxLevel", &WeaponBaseByLevel::MaxLevel);
    f("Prefab", &WeaponBaseByLevel::Prefab);
}

void SlotPoint::Describe(Fields<SlotPoint>& f) {
    f("Type", &SlotPoint::Type);
    f("Kind", &SlotPoint::Kind);
    f("Id", &SlotPoint::_id);
    f("WeaponByLevel", &SlotPoint::WeaponByLevel);
    f("Tags", &SlotPoint::Tags);
    f("WeaponPauseRequestFromAnimation", &SlotPoint::WeaponPauseRequestFromAnimation);
    f("PauseAtStart", &SlotPoint::PauseAtStart);
    f("NoResetPauseOnDisable", &SlotPoint::_noResetPauseOnDisable);
}

void SlotPoint::OnPrepare() {
    _id = Node().GetComponent<corvane::NetworkId>();
}

void SlotPoint::OnCreate() {
    // A pooled ship is made while the mission loads: its first life then takes no room for its weapon.
    _weaponEvents.reserve(WeaponEventCount);
    Node().ReserveChildren(Node().ChildCount() + 1);
}

// A ship life

void SlotPoint::Init(BodyLayer, const Ref<Body>&) {
    // Mates are let go below without being killed, unlike in DestroyMates, and no pause or block
    // event goes out for the wiped counters.
    _pauseCounter.fill(0);
    _triggerCounter.fill(0);
    _offVisualCounter.fill(0);
    _pauseMask = SlotPointMask::None;
    _triggerBlockMask = SlotPointMask::None;
    _isUsed = false;
    ClearWeapon();
    for (const Ref<Ship>& mate : std::vector<Ref<Ship>>(_mates))
        Unsubscribe(mate);
    _mates.clear();
}

SceneObjectLink SlotPoint::GetPrefabLink(corvane::Rank rank, int level) const {
    for (const WeaponBaseByLevel& row : WeaponByLevel) {
        // Rows are tried in order and the first fit wins: with rows for levels 1 to 5 and 5 to 10,
        // level 5 takes the first if the rank fits too. MaxRank counts only when UseMaxRank is
        // set; otherwise the row has no upper rank.
        if (row.MinLevel <= level && level <= row.MaxLevel && rank >= row.MinRank &&
            (!row.UseMaxRank || rank <= row.MaxRank))
            return row.Prefab;
    }
    return SceneObjectLink();
}

void SlotPoint::ReSpawnWeapon(corvane::Rank rank, int level, const Ref<Body>& owner, const WeaponData& data) {
    // The old weapon has to go first, as SpawnWeapon overwrites _weapon without destroying what it
    // held.
    ClearWeapon();
    SpawnWeapon(GetPrefabLink(rank, level), owner, data);
}

void SlotPoint::SpawnWeapon(const SceneObjectLink& prefabLink, const Ref<Body>& owner, const WeaponData& data) {
    // Stored before the template is looked up, so a slot that ends up without a weapon still has
    // its data.
    _weaponData = data;
    const Ref<SceneObject> prefab = prefabLink.Config();
    if (!prefab)
        return;
    // A copy made while the mission loaded is the same as one made now, and costs the frame nothing.
    Ref<SceneObject> instance;
    if (const Ref<WeaponShelf> shelf = WeaponShelf::GetOptional()) {
        if (const Ptr<SceneObject> copy = shelf->Take(*prefab)) {
            copy->SetParent(Ref<SceneObject>(&Node()));
            instance = copy;
        }
    }
    if (!instance)
        instance = Instantiate(prefab, Ref<SceneObject>(&Node()));
    instance->SetLocalPosition(Vector3());
    instance->SetLocalRotation(Quaternion::Identity);
    instance->SetLocalScale(Vector3(1, 1, 1));
    const Ref<WeaponBase> weapon = instance->GetComponent<WeaponBase>();
    if (!weapon) {
        Log::Error("No {0} in {1}", TypeName(typeid(WeaponBase)), instance->Name());
        return;
    }
    _weapon = weapon;
    _weapon->Init(owner, owner ? owner->BodyLayerDefault : BodyLayer::None);
    _weapon->SetWeaponData(GetWeaponDataWithBonus(data));
    // The counters outlive a weapon replaced in mid-life, and Pause and TriggerBlock speak to the
    // weapon only on a change. A new weapon must therefore be told the current state here, or it
    // would miss a hold taken earlier.
    _weapon->SetPaused(WeaponPaused());
    _weapon->SetTriggerBlocked(WeaponTriggerBlocked());
    SubscribeWeapon();
    if (PauseAtStart)
        Pause(true, SlotPointMask::All, false);
}

void SlotPoint::SubscribeWeapon() {
    // The handlers only set flags for OnFixedUpdate. A further subscription needs WeaponEventCount
    // raised with it, or the vector outgrows the room reserved in OnCreate.
    _weaponEvents.push_back(
        _weapon->FireStartEvent.Subscribe(this, [this](WeaponBase&) { _needFireStartEvent = true; }));
    _weaponEvents.push_back(_weapon->FireStopEvent.Subscribe(this, [this](WeaponBase&) { _needFireStopEvent = true; }));
    _weaponEvents.push_back(
        _weapon->WaitStartEvent.Subscribe(this, [this](WeaponBase&) { _needWaitStartEvent = true; }));
}

void SlotPoint::UnsubscribeWeapon() {
    for (Token& token : _weaponEvents)
        token.Dispose();
    _weaponEvents.clear();
}

void SlotPoint::ClearWeapon() {
    if (!_weapon)
        return;
    // A reset waiting for this weapon's burst to end goes with it.
    _resetTimerOnStop.Dispose();
    // Cut off before the destruction, so that nothing the old weapon still raises can set this
    // slot's flags.
    UnsubscribeWeapon();
    _weapon->Node().Destroy();
    _weapon = nullptr;
}

// Data

WeaponData SlotPoint::GetWeaponDataWithBonus(const WeaponData& data) const {
    const BonusWeaponParams& b = _bonusWeaponParams;
    WeaponData result;
    // A bonus is a fraction on top of the ship's own multiplier: 1.5 with a damage bonus of 0.2
    // gives 1.5 * 1.2 = 1.8, and a bonus of 0 changes nothing.
    result.DamageMultipier = data.DamageMultipier * (1 + b.DamageMultiplier);
    result.FireRateMultipier = data.FireRateMultipier * (1 + b.FireRateMultiplier);
    result.BulletSpeedMultipier = data.BulletSpeedMultipier * (1 + b.BulletSpeedMultiplier);
    result.SpecialFireIntervalMultiplier = data.SpecialFireIntervalMultiplier * (1 + b.SpecialFireIntervalMultiplier);
    result.Level = data.Level;
    // The bonuses have no special-damage field: the bullet-speed bonus scales it.
    result.SpecialDamageMultiplier = data.SpecialDamageMultiplier * (1 + b.BulletSpeedMultiplier);
    return result;
}

void SlotPoint::UpdateWeaponData(const WeaponData& data) {
    // Holds the values without bonuses. Each recalculation starts from them, so bonuses don't pile
    // up on values already raised.
    _weaponData = data;
    if (!_weapon)
        return;
    _weapon->SetWeaponData(GetWeaponDataWithBonus(data));
    _weapon->SetPaused(WeaponPaused());
    _weapon->SetTriggerBlocked(WeaponTriggerBlocked());
}

void SlotPoint::UpdateWeaponData() {
    if (_weapon)
        _weapon->SetWeaponData(GetWeaponDataWithBonus(_weaponData));
}

void SlotPoint::AddBonusWeaponParams(const BonusWeaponParams& params) {
    _bonusWeaponParams = _bonusWeaponParams + params;
    UpdateWeaponData();
}

void SlotPoint::RemoveBonusWeaponParams(const BonusWeaponParams& params) {
    // Takes back what AddBonusWeaponParams added, so it needs the very same values, or a remainder
    // stays in later calculations.
    _bonusWeaponParams = _bonusWeaponParams - params;
    UpdateWeaponData();
}

// Pauses and blocks

void SlotPoint::Step(Counters& counters, SlotPointMask& mask, SlotPointMask types, int delta) {
    uint32_t bits = static_cast<uint32_t>(mask);
    for (const SlotPointType type : SlotPointTypes) {
        if (!HasType(types, type))
            continue;
        int32_t& counter = counters[static_cast<size_t>(type)];
        // The floor makes a release without a hold count for nothing: from 0, a release and then a
        // pause end at 1, not 0. Two holds need two releases, 2 to 1 to 0, and the bit drops only
        // at the last.
        counter = std::max(counter + delta, 0);
        const uint32_t bit = static_cast<uint32_t>(MaskOf(type));
        bits = counter >= 1 ? bits | bit : bits & ~bit;
    }
    mask = static_cast<SlotPointMask>(bits);
}

void SlotPoint::Add(Counters& counters, SlotPointMask& mask, const Counters& from) {
    uint32_t bits = static_cast<uint32_t>(mask);
    for (size_t i = 0; i < CounterCount; ++i) {
        // Sums whole sets of holds: 1 of the slot's own plus 2 from the giver makes 3. The index
        // doubles as the bit number, as in MaskOf.
        counters[i] += from[i];
        const uint32_t bit = 1u << i;
        bits = counters[i] >= 1 ? bits | bit : bits & ~bit;
    }
    mask = static_cast<SlotPointMask>(bits);
}

void SlotPoint::Pause(bool value, SlotPointMask mask, bool showOffVisual) {
    // Read before any counter moves, since this slot's weapon cares only about the crossing
    // between 0 and 1 holds; a second hold, from 1 to 2, doesn't reach it.
    const bool wasPaused = WeaponPaused();
    const bool wasOffVisual = OffVisualVisible();
    const int delta = value ? 1 : -1;
    Step(_pauseCounter, _pauseMask, mask, delta);
    if (showOffVisual) {
        // The off-visual state is only ever read from its counters, so the mask is thrown away. A
        // release must pass the same showOffVisual as its hold, or this counter keeps a hold that
        // the pause counter has lost.
        SlotPointMask unused = SlotPointMask::None;
        Step(_offVisualCounter, unused, mask, delta);
    }
    // Loops over a copy, so that a mate leaving _mates during the calls can't invalidate the
    // iteration.
    for (const Ref<Ship>& mate : std::vector<Ref<Ship>>(_mates))
        if (mate)
            mate->PauseWeapons(value, mask, showOffVisual);
    const bool paused = WeaponPaused();
    if (paused != wasPaused && _weapon)
        _weapon->SetPaused(paused);
    if (paused != wasPaused || OffVisualVisible() != wasOffVisual)
        WeaponPauseEvent(*this);
}

void SlotPoint::ResetPause() {
    const bool wasPaused = WeaponPaused();
    _pauseCounter.fill(0);
    _offVisualCounter.fill(0);
    _pauseMask = SlotPointMask::None;
    for (const Ref<Ship>& mate : std::vector<Ref<Ship>>(_mates))
        if (mate)
            mate->ResetPauseWeapons();
    // The weapon must not stay paused with every counter at 0: no later release could then wake it.
    if (wasPaused && _weapon)
        _weapon->SetPaused(false);
}

void SlotPoint::TriggerBlock(bool value, SlotPointMask mask) {
    const bool wasBlocked = WeaponTriggerBlocked();
    Step(_triggerCounter, _triggerBlockMask, mask, value ? 1 : -1);
    for (const Ref<Ship>& mate : std::vector<Ref<Ship>>(_mates))
        if (mate)
            mate->TriggerBlockWeapons(value, mask);
    const bool blocked = WeaponTriggerBlocked();
    // The mates have been told by now even if nothing changes here, because their counts must
    // follow every step, not just the crossings.
    if (blocked == wasBlocked)
        return;
    if (_weapon)
        _weapon->SetTriggerBlocked(blocked);
    WeaponTriggerBlockedEvent(*this);
}

void SlotPoint::ApplyPauseCounters(const SlotPoint& from) {
    const bool wasPaused = WeaponPaused();
    // Later releases reach a mate one by one through Pause, so it needs as many holds as the giver
    // has: with 2 copied, two releases bring both to 0. Holds the slot already had stay on top.
    Add(_pauseCounter, _pauseMask, from._pauseCounter);
    for (const Ref<Ship>& mate : std::vector<Ref<Ship>>(_mates))
        if (mate)
            for (const Ref<SlotPoint>& slot : mate->SlotPoints())
                if (slot)
                    slot->ApplyPauseCounters(from);
    const bool paused = WeaponPaused();
    if (paused == wasPaused)
        return;
    if (_weapon)
        _weapon->SetPaused(paused);
    WeaponPauseEvent(*this);
}

void SlotPoint::ApplyTriggerBlockedCounters(const SlotPoint& from) {
    const bool wasBlocked = WeaponTriggerBlocked();
    Add(_triggerCounter, _triggerBlockMask, from._triggerCounter);
    for (const Ref<Ship>& mate : std::vector<Ref<Ship>>(_mates))
        if (mate)
            for (const Ref<SlotPoint>& slot : mate->SlotPoints())
                if (slot)
                    slot->ApplyTriggerBlockedCounters(from);
    const bool blocked = WeaponTriggerBlocked();
    if (blocked == wasBlocked)
        return;
    if (_weapon)
        _weapon->SetTriggerBlocked(blocked);
    WeaponTriggerBlockedEvent(*this);
}

// Firing

bool SlotPoint::CanTriggerFire() const {
    return _weapon && _weapon->CanTriggerFire();
}
bool SlotPoint::IsFiring() const {
    return _weapon && _weapon->IsFiring();
}
float SlotPoint::FireInterval() const {
    return _weapon ? _weapon->CalculatedFireInterval : 0.0f;
}
float SlotPoint::WeaponTimer() const {
    return _weapon ? _weapon->WeaponTimer() : 0.0f;
}
bool SlotPoint::WeaponOnDelay() const {
    // A negative FireInterval never counts as a delay, and a timer that has reached the interval
    // ends it even while State is still Delay.
    return _weapon && _weapon->FireInterval >= 0 && _weapon->State == WeaponState::Delay &&
           _weapon->WeaponTimer() < _weapon->FireInterval;
}

void SlotPoint::TriggerFire(bool isRemote) {
    if (!CanTriggerFire())
        return;
    _isUsed = true;
    UsedEvent(*this);
    // Telling the co-op partner of a local trigger comes with the co-op layer.
    _weapon->TriggerFire(isRemote, false);
}

void SlotPoint::TriggerEndFire() {
    if (_weapon)
        _weapon->TriggerEndFire();
}

void SlotPoint::ResetTimer() {
    if (!_weapon)
        return;
    if (!_weapon->IsFiring()) {
        _weapon->ResetTimer();
        return;
    }
    // A burst in progress is left to finish. The earlier wait is dropped first, so several calls
    // during one burst end in one reset.
    _resetTimerOnStop.Dispose();
    _resetTimerOnStop = FireStopEvent.Subscribe(this, [this](SlotPoint&) {
        _resetTimerOnStop.Dispose();
        if (_weapon)
            _weapon->ResetTimer();
    });
}

void SlotPoint::SetVisualWeapons(int power, bool isAce) {
    if (_weapon)
        _weapon->SetVisual(power, isAce);
}

// Mates

bool SlotPoint::AddMate(const Ref<Ship>& mate) {
    // Refuses a mate already in the list: a second helping of the counters would leave it with
    // holds that no release matches.
    if (!mate || std::find(_mates.begin(), _mates.end(), mate) != _mates.end())
        return false;
    _mates.push_back(mate);
    for (const Ref<SlotPoint>& slot : mate->SlotPoints()) {
        if (!slot)
            continue;
        slot->ApplyPauseCounters(*this);
        slot->ApplyTriggerBlockedCounters(*this);
    }
    if (const Ref<Body> body = mate->Body())
        _mateDeaths.emplace_back(mate,
                                 body->DeathEvent.Subscribe(this, [this](Body& dead, DamageReason reason, bool local) {
                                     OnMateDeath(dead, reason, local);
                                 }));
    return true;
}

void SlotPoint::OnMateDeath(Body& body, DamageReason, bool) {
    const auto found = std::find_if(_mates.begin(), _mates.end(),
                                    [&](const Ref<Ship>& mate) { return mate && mate->Body().Get() == &body; });
    if (found == _mates.end())
        return;
    const Ref<Ship> mate = *found;
    Unsubscribe(mate);
    _mates.erase(std::find(_mates.begin(), _mates.end(), mate));
}

void SlotPoint::Unsubscribe(const Ref<Ship>& mate) {
    std::erase_if(_mateDeaths, [&](std::pair<Ref<Ship>, Token>& entry) {
        if (entry.first != mate)
            return false;
        entry.second.Dispose();
        return true;
    });
}

void SlotPoint::DestroyMates(DamageReason reason) {
    // The list is emptied and each subscription dropped before the kill, so that the death doesn't
    // come back through OnMateDeath while this loop runs.
    const std::vector<Ref<Ship>> mates = std::exchange(_mates, {});
    for (const Ref<Ship>& mate : mates) {
        Unsubscribe(mate);
        if (mate && mate->Body())
            mate->Body()->Kill(reason);
    }
}

// Loop

void SlotPoint::OnFixedUpdate(float) {
    // Compared with the last value seen, so that a flag held true for many steps takes one hold,
    // and its fall to false releases that one.
    if (WeaponPauseRequestFromAnimation != _lastWeaponPauseFromAnimation) {
        _lastWeaponPauseFromAnimation = WeaponPauseRequestFromAnimation;
        Pause(WeaponPauseRequestFromAnimation, SlotPointMask::All, false);
    }
    // The flag is lowered before the event goes out, so one raised again meanwhile isn't lost. Two
    // bursts started between steps give one event.
    if (std::exchange(_needFireStartEvent, false))
        FireStartEvent(*this);
    if (std::exchange(_needFireStopEvent, false))
        FireStopEvent(*this);
    if (std::exchange(_needWaitStartEvent, false))
        WaitStartEvent(*this);
}

void SlotPoint::OnEnable() {
    LoopManager::Register(this);
}

void SlotPoint::OnDisable() {
    if (!_noResetPauseOnDisable) {
        // Forgotten together with the counters: if the animation still asks for a pause when the
        // slot is enabled again, the next step sees a change and takes the hold anew.
        _lastWeaponPauseFromAnimation = false;
        ResetPause();
    }
    LoopManager::Unregister(this);
}

Routine SlotPoint::PreloadEnumerator(corvane::Rank rank, int level, bool isAce, int copies) {
    const Ref<SceneObject> prefab = GetPrefabLink(rank, level).Config();
    if (!prefab)
        co_return;
    const Ref<WeaponBase> weapon = prefab->GetComponent<WeaponBase>();
    if (!weapon) {
        const Ref<Ship> ship = Node().GetComponentInParent<Ship>(Inactive::Include);
        Log::Error("NULL weapon in slot {0} ({1}) in ship {2}", Type, Node().Name(),
                   ship ? ship->Node().Name() : std::string());
        co_return;
    }
    // The template's own component does the preload, so no weapon is spawned here for it.
    co_yield weapon->PreloadEnumerator(isAce, copies);
}

void SlotPoint::WantWeapons(corvane::Rank rank, int level, int lives) const {
    if (const Ref<SceneObject> prefab = GetPrefabLink(rank, level).Config())
        WeaponShelf::Instance().Want(prefab, lives);
}

const Registered<SlotPoint> registered;

} // namespace corvane
