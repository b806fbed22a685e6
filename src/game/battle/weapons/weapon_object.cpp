/*
 * Hangs a weapon under a scene object, sets it up with data, owner and layer, and removes the
 * object when its time runs out or its owner dies. WeaponObject::Init starts both watches, and
 * OnDisable ends both, so that a pooled object can go through Init again. WeaponInitializer serves
 * a weapon that already sits on its own node: it sets it up without an owner each time it is
 * enabled.
 */
#include "game/battle/weapons/weapon_object.h"

#include "base/fields/fields.h"
#include "base/math/random.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/app/loop/loop_manager.h"
#include "game/battle/combat/body.h"
#include "game/battle/weapons/weapon_base.h"
#include "game/foundation/pools/pool_marker_extensions.h"

#include <algorithm>

namespace corvane {

bool IWeaponHolderExtension::IsActive(const IWeaponHolder* holder) {
    if (!holder)
        return false;
    // A holder that is not a component has no destruction to ask about, so it counts as active.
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
    // Visual power given before Init is dropped here; holders have to give it afterwards.
    _visualPower.Reset();
    // The weapon is made once and kept. A later Init reuses it, which is why its place, turn and
    // scale are all set again below.
    if (!_weapon && WeaponPrefab)
        _weapon = Instantiate(WeaponPrefab, Ref<SceneObject>(&Node()));
    if (!_weapon)
        return;
    SceneObject& weaponNode = _weapon->Node();
    weaponNode.SetLocalPosition(Vector3::Zero);
    weaponNode.SetLocalRotation(RandomRotation ? Quaternion::Euler(0, 0, Random::Current().Range(0.0f, 360.0f))
                                               : Quaternion());
    weaponNode.SetLocalScale(Vector3::One);
    _weapon->Init(SetOwner ? owner : nullptr, layer);
    if (SetWeaponData)
        _weapon->SetWeaponData(data);
    _weapon->SetVisual(std::max(_visualPower.Value(), 0), _weapon->Visual.IsAce);
    // A LifeTime of zero or less means no limit: the object is not registered with the loop, so
    // _ttl is not counted down.
    _ttl = LifeTime;
    if (LifeTime > 0)
        LoopManager::Register(this);
    // Init can come twice with no OnDisable between; the former owner's death must not remove the
    // object under its new one.
    StopListening();
    if (DestroyAfterOwnerDeath && owner) {
        _listenedOwner = owner;
        owner->DeathEvent.Add(this, &WeaponObject::OnOwnerDeath);
    }
}

void WeaponObject::OnFixedUpdate(float deltaTime) {
    _ttl -= deltaTime;
    // With a LifeTime of 0.05 and steps of 0.02, _ttl goes 0.03, 0.01, -0.01, and the third step
    // removes the object.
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

void WeaponObject::StopListening() {
    // The field is emptied before the listener is removed, so a repeated call finds null and does
    // nothing.
    if (const Ref<Body> owner = std::exchange(_listenedOwner, nullptr))
        owner->DeathEvent.RemoveAll(corvane::Owner(this));
}

void WeaponObject::OnOwnerDeath(Body&, DamageReason, bool) {
    StopListening();
    DestroyOrMoveToPool(&Node());
}

void WeaponObject::SetVisualPowerWeapons(const Holder& owner, int power) {
    // A power below 1 withdraws the holder's entry. The weapon is told only if the combined value
    // changed, and it keeps its IsAce.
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

void WeaponInitializer::OnEnable() {
    if (!_weapon)
        _weapon = Node().GetComponent<WeaponBase>();
    if (_weapon)
        _weapon->Init(nullptr, _layer);
}

const Registered<WeaponObject, WeaponInitializer> registered;

} // namespace corvane
