/*
 * Carries a weapon made from a prefab through its life with an owner, and fires or watches slots
 * on game events. WeaponObject::Init makes or reuses the weapon, sets it up, then arms the two
 * ways it can end: its lifetime and its owner's death. The fire triggers decide when and share
 * FireGunsBase::FireGuns for which slots. Subscriptions and loop registrations are undone on
 * disable, because these objects may return to a pool and be used again.
 */
#include "game/model/battle/weapons/weapon_object.h"

#include "base/fields/fields.h"
#include "base/math/random.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/battle/weapons/weapon_base.h"

#include <algorithm>

namespace corvane {

// The interface itself is no Component, hence the cast. A holder that is not a component cannot be
// in destruction and counts as active.
bool IWeaponHolderExtension::IsActive(const IWeaponHolder* holder) {
    if (!holder)
        return false;
    if (const auto* component = dynamic_cast<const Component*>(holder))
        return !component->IsBeingDestroyed();
    return true;
}

void WeaponObject::Describe(Fields<WeaponObject>& f) {
    f("WeaponPrefab", &WeaponObject::WeaponPrefab);
    f("LifeTime", &WeaponObject::LifeTime);
    f("SetWeaponData", &WeaponObject::SetWeaponData);
    f("SetOwner", &WeaponObject::SetOwner);
    f("RandomRotation", &WeaponObject::RandomRotation);
    f("DestroyAfterOwnerDeath", &WeaponObject::DestroyAfterOwnerDeath);
    f("Weapon", &WeaponObject::_weapon);
}

void WeaponObject::Init(const WeaponData& data, const Ref<Body>& owner, BodyLayer layer) {
    _visualPower.Reset();
    // The weapon is made once and kept, so a later Init sets up the same one again; its local
    // transform is therefore put back each time.
    if (!_weapon && WeaponPrefab)
        _weapon = Instantiate(WeaponPrefab, Ref<SceneObject>(&Node()));
    if (!_weapon)
        return;
    SceneObject& weaponNode = _weapon->Node();
    weaponNode.SetLocalPosition(Vector3::Zero);
    weaponNode.SetLocalRotation(RandomRotation ? Quaternion::Euler(0, 0, Random::Current().Range(0.0f, 360.0f))
                                               : Quaternion());
    weaponNode.SetLocalScale(Vector3::One);
    // SetOwner decides only what the weapon is told. The object can still follow the owner's death
    // below when the weapon has none.
    _weapon->Init(SetOwner ? owner : nullptr, layer);
    if (SetWeaponData)
        _weapon->SetWeaponData(data);
    // Must follow the weapon's Init, which makes Visual anew.
    _weapon->SetVisual(std::max(_visualPower.Value(), 0), _weapon->Visual.IsAce);
    _ttl = LifeTime;
    // With a LifeTime of 0 or less it never joins the loop, so it does not expire.
    if (LifeTime > 0)
        LoopManager::Register(this);
    // Drops the previous owner first, or a second Init would leave this object tied to the death
    // of both.
    StopListening();
    if (DestroyAfterOwnerDeath && owner) {
        _listenedOwner = owner;
        owner->DeathEvent.Add(this, &WeaponObject::OnOwnerDeath);
    }
}

// Ends on the first step that brings the time left to 0 or below: 0.05 with steps of 0.02 lasts
// three steps.
void WeaponObject::OnFixedUpdate(float deltaTime) {
    _ttl -= deltaTime;
    if (_ttl <= 0) {
        LoopManager::Unregister(this);
        DestroyOrMoveToPool(&Node());
    }
}

void WeaponObject::OnDisable() {
    LoopManager::Unregister(this);
    // Back in its pool, it no longer belongs to that owner: the owner's death must not remove its next use.
    StopListening();
}

// Empties the field as it reads it, so a repeated call does nothing.
void WeaponObject::StopListening() {
    if (const Ref<Body> owner = std::exchange(_listenedOwner, nullptr))
        owner->DeathEvent.RemoveAll(corvane::Owner(this));
}

void WeaponObject::OnOwnerDeath(Body&, DamageReason, bool) {
    StopListening();
    DestroyOrMoveToPool(&Node());
}

// Each holder has its own entry, and a power below 1 withdraws it. The weapon hears of it only if
// the combined value changes, and keeps its ace look.
void WeaponObject::SetVisualPowerWeapons(const Holder& owner, int power) {
    const int before = _visualPower.Value();
    if (power < 1)
        _visualPower.Remove(owner);
    else
        _visualPower.Add(owner, power);
    const int after = _visualPower.Value();
    if (after != before && _weapon)
        _weapon->SetVisual(std::max(after, 0), _weapon->Visual.IsAce);
}

void WeaponInitializer::Describe(Fields<WeaponInitializer>& f) {
    f("Layer", &WeaponInitializer::_layer);
    f("Weapon", &WeaponInitializer::_weapon);
}

void WeaponInitializer::OnPrepare() {
    _weapon = Node().GetComponent<WeaponBase>();
}

// Starts the weapon over on every enable, with no owner.
void WeaponInitializer::OnEnable() {
    if (!_weapon)
        _weapon = Node().GetComponent<WeaponBase>();
    if (_weapon)
        _weapon->Init(nullptr, _layer);
}

// Fire triggers

void FireGunsBase::Describe(Fields<FireGunsBase>& f) {
    f("Slots", &FireGunsBase::Slots);
    f("RandomGun", &FireGunsBase::RandomGun);
}

void FireGunsBase::FireGuns() {
    if (Slots.empty())
        return;
    // Draws one slot and does not draw again: an empty entry means that nothing fires this time.
    if (RandomGun) {
        const auto index = static_cast<size_t>(Random::Current().Range(0, static_cast<int>(Slots.size())));
        if (const Ref<SlotPoint>& slot = Slots[index])
            slot->TriggerFire(false);
        return;
    }
    for (const Ref<SlotPoint>& slot : Slots)
        if (slot)
            slot->TriggerFire(false);
}

void FireAfterDistance::Describe(Fields<FireAfterDistance>& f) {
    f.Base<FireGunsBase>();
    f("TargetDistance", &FireAfterDistance::TargetDistance);
    f("Repeat", &FireAfterDistance::Repeat);
}

// Measures from where the object stands now, so a jump made while it was disabled does not count.
void FireAfterDistance::OnEnable() {
    LoopManager::Register(this);
    _distance = 0;
    _prevPosition = Node().Position();
    _fired = false;
}

void FireAfterDistance::OnDisable() {
    LoopManager::Unregister(this);
}

// Adds up the path travelled, not the distance from the start, so moving back and forth counts in
// full.
void FireAfterDistance::OnFixedUpdate(float) {
    if (_fired && !Repeat) {
        LoopManager::Unregister(this);
        return;
    }
    const Vector3 position = Node().Position();
    _distance += Vector3::Distance(_prevPosition, position);
    _prevPosition = position;
    if (_distance >= TargetDistance) {
        _fired = true;
        // What exceeds the target is dropped: with a target of 5, a step from 4.8 to 5.3 fires
        // once and the count starts again at 0.
        _distance = 0;
        FireGuns();
    }
}

void FireOnDeath::Describe(Fields<FireOnDeath>& f) {
    f.Base<FireGunsBase>();
    f("Ship", &FireOnDeath::_ship);
}

void FireOnDeath::OnPrepare() {
    _ship = Node().GetComponent<Ship>();
}

void FireOnDeath::OnCreate() {
    if (!_ship)
        OnPrepare();
}

void FireOnDeath::OnEnable() {
    if (!_ship)
        OnPrepare();
    if (_ship && _ship->Body()) {
        // Remembers the very body it subscribed to, so that disabling unsubscribes from that one
        // whatever the ship then returns.
        _listened = _ship->Body();
        _listened->DeathEvent.Add(this, &FireOnDeath::OnShipDeath);
    }
}

void FireOnDeath::OnDisable() {
    if (const Ref<Body> body = std::exchange(_listened, nullptr))
        body->DeathEvent.RemoveAll(corvane::Owner(this));
}

// Removal, a cheat respawn, leaving the bounds and leaving gameplay do not fire the guns; other
// reasons do.
void FireOnDeath::OnShipDeath(Body&, DamageReason reason, bool) {
    switch (reason) {
    case DamageReason::Destroy:
    case DamageReason::CheatRespawn:
    case DamageReason::OutOfBounds:
    case DamageReason::ExitGameplay: return;
    default: FireGuns();
    }
}

void WeaponTriggerListener::Describe(Fields<WeaponTriggerListener>& f) {
    f("FireSlots", &WeaponTriggerListener::FireSlots);
    f("StartFireRepeat", &WeaponTriggerListener::StartFireRepeat);
    f("StopFireSlots", &WeaponTriggerListener::StopFireSlots);
    f("StopFireRepeat", &WeaponTriggerListener::StopFireRepeat);
}

// Starts and stops are watched on separate slot lists, and each side can end its listening without
// touching the other.
void WeaponTriggerListener::OnEnable() {
    for (const Ref<SlotPoint>& slot : FireSlots)
        if (slot)
            slot->FireStartEvent.Add(this, &WeaponTriggerListener::OnFireStart);
    for (const Ref<SlotPoint>& slot : StopFireSlots)
        if (slot)
            slot->FireStopEvent.Add(this, &WeaponTriggerListener::OnFireStop);
}

void WeaponTriggerListener::OnDisable() {
    StopListeningToStarts();
    StopListeningToStops();
}

void WeaponTriggerListener::StopListeningToStarts() {
    for (const Ref<SlotPoint>& slot : FireSlots)
        if (slot)
            slot->FireStartEvent.RemoveAll(corvane::Owner(this));
}

void WeaponTriggerListener::StopListeningToStops() {
    for (const Ref<SlotPoint>& slot : StopFireSlots)
        if (slot)
            slot->FireStopEvent.RemoveAll(corvane::Owner(this));
}

void WeaponTriggerListener::OnFireStart(SlotPoint&) {
    // Without repeat, the first start from any slot ends listening on all of them until the next
    // enable. Unsubscribing comes before the event, so a handler that sets off another listed slot
    // does not come back here.
    if (!StartFireRepeat)
        StopListeningToStarts();
    WeaponStartFireEvent();
}

void WeaponTriggerListener::OnFireStop(SlotPoint&) {
    if (!StopFireRepeat)
        StopListeningToStops();
    WeaponStopFireEvent();
}

const Registered<WeaponObject, WeaponInitializer, FireGunsBase, FireAfterDistance, FireOnDeath, WeaponTriggerListener>
    registered;

} // namespace corvane
