/*
 * Gives three kinds of bullet their own behaviour through the hooks of the base bullet: one sets
 * off a weapon as it ends, one damages the bodies lying inside it at intervals, and one changes
 * its damage along a curve as it flies. Bullets are pooled and shot again, so OnStartEvent sets up
 * whatever state belongs to a single shot. The bomb and the puddle undo theirs in OnStopEvent,
 * while the fading bullet simply overwrites its own at the next start.
 */
#include "game/model/battle/weapons/bullet_kinds.h"

#include "base/fields/fields.h"
#include "base/math/scalar.h"
#include "engine/physics/collider.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/combat/collide_item.h"
#include "game/model/battle/combat/gameplay_collide_system.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/weapons/gun.h"
#include "game/model/battle/weapons/weapon_object.h"

#include <algorithm>

namespace corvane {
namespace {

const Registered<Bomb, BulletPuddle, BulletFadeDamage> registered;

// Gives null for a collider whose node carries no CollideItem, so callers must check the result.
Ref<Body> BodyOf(Collider& collider) {
    const Ref<CollideItem> item = collider.Node().GetComponent<CollideItem>();
    return item ? item->OwnerBody() : nullptr;
}

} // namespace

void Bomb::Describe(Fields<Bomb>& f) {
    f.Base<Bullet>();
    f("Weapon", &Bomb::_weapon);
    f("WeaponPrefab", &Bomb::_weaponPrefab);
    f("WeaponObjectPrefab", &Bomb::_weaponObjectPrefab);
    f("WeaponParent", &Bomb::_weaponParent);
    f("SpawnOnDamage", &Bomb::_spawnOnDamage);
    f("SpawnOnTimeout", &Bomb::_spawnOnTimeout);
    f("SetWeaponData", &Bomb::_setWeaponData);
    f("SpawnAtWallCollision", &Bomb::_spawnAtWallCollision);
    f("SpawnAfterWallCollision", &Bomb::_spawnAfterWallCollision);
}

void BulletPuddle::Describe(Fields<BulletPuddle>& f) {
    f.Base<Bullet>();
    f("DamageTimeInterval", &BulletPuddle::DamageTimeInterval);
    f("IsApplyBonusInPuddle", &BulletPuddle::IsApplyBonusInPuddle);
}

void BulletFadeDamage::Describe(Fields<BulletFadeDamage>& f) {
    f.Base<Bullet>();
    f("DamageMultiplierCurve", &BulletFadeDamage::_damageMultiplierCurve);
    f("CurveType", &BulletFadeDamage::_curveType);
}

// Bomb

void Bomb::OnPrepare() {
    // Settles on a single source for the weapon: a built-in one wins over a weapon prefab, which
    // wins over a pooled weapon object.
    Bullet::OnPrepare();
    if (_weapon) {
        _weaponPrefab = nullptr;
        _weaponObjectPrefab = nullptr;
    } else if (_weaponPrefab) {
        _weaponObjectPrefab = nullptr;
    }
}

// Builds the weapon at most once: it stays in `_weapon`, and later shots of the same bullet reuse
// it.
void Bomb::EnsureWeapon() {
    if (!_weaponPrefab || _weapon)
        return;
    const Ref<SceneObject> parent = _weaponParent ? _weaponParent : Ref(&Node());
    _weapon = Instantiate(_weaponPrefab, parent);
}

void Bomb::OnStartEvent() {
    Body()->DeathEvent.Add(this, &Bomb::OnBodyDeathEvent);
    // A point-seeking bomb goes off at the first step that brings it no closer to its point.
    OnEndTargeting.Add(this, &Bomb::TriggerDeath);
    EnsureWeapon();
    if (!_weapon)
        return;
    SceneObject& node = _weapon->Node();
    node.SetLocalPosition(Vector3::Zero);
    node.SetLocalRotation(Quaternion::Identity);
    node.SetLocalScale(Vector3::One);
    // The weapon must hold its fire until TriggerWeapon.
    _weapon->AutoFire = false;
    _weapon->Init(Owner, Body()->BodyLayerDefault);
    _weapon->SetVisual(Power, IsAce);
    if (!Math::Approximately(_turretDamage, 0))
        if (const Ref<Gun> gun = _weapon.As<Gun>())
            gun->SetTurretDamage(_turretDamage);
    if (_setWeaponData)
        _weapon->SetWeaponData(WeaponBonus);
    // Switched on only after it is fully set up for this shot, since OnStopEvent left it inactive.
    node.SetActive(true);
}

void Bomb::OnStopEvent() {
    if (Body())
        Body()->DeathEvent.RemoveAll(corvane::Owner(this));
    OnEndTargeting.RemoveAll(corvane::Owner(this));
    // A stop that comes before the first start builds the weapon here and leaves it switched off.
    EnsureWeapon();
    if (_weapon)
        _weapon->Node().SetActive(false);
}

// Fires the bomb's own weapon or, without one, spawns a weapon object where the bomb is. With
// neither, or with no pool, nothing happens.
void Bomb::TriggerWeapon() {
    if (_weapon) {
        _weapon->TriggerFire(false, false);
        return;
    }
    if (!_weaponObjectPrefab)
        return;
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->WeaponsPool() : nullptr;
    if (!pool)
        return;
    const Ref<SceneObject> spawned = pool->Spawn(&_weaponObjectPrefab->Node(), Node().Position(), Node().Rotation());
    if (!spawned)
        return;
    spawned->SetLocalScale(Vector3::One);
    if (const Ref<WeaponObject> weapon = spawned->GetComponent<WeaponObject>())
        weapon->Init(_setWeaponData ? WeaponBonus : WeaponData::Default, Owner, Body()->BodyLayerDefault);
}

// Fires first and destroys after, while the bomb is still in place. The reason Destroy matches
// neither case in OnBodyDeathEvent, so the death does not fire the weapon a second time.
void Bomb::TriggerDeath() {
    TriggerWeapon();
    if (Body())
        Body()->DestroyBody(DamageReason::Destroy);
}

void Bomb::OnBodyDeathEvent(corvane::Body&, DamageReason reason, bool) {
    if ((reason == DamageReason::Damage && _spawnOnDamage) || (reason == DamageReason::Timeout && _spawnOnTimeout))
        TriggerWeapon();
}

// `_spawnAtWallCollision` turns the wall trigger on, and `_spawnAfterWallCollision` only picks the
// hook, so at most one of the two hooks fires. The second flag alone does nothing.
void Bomb::OnBeforeWallCollision() {
    if (_spawnAtWallCollision && !_spawnAfterWallCollision)
        TriggerDeath();
}

void Bomb::OnAfterWallCollision() {
    if (_spawnAtWallCollision && _spawnAfterWallCollision)
        TriggerDeath();
}

Routine Bomb::DoPreloadEnumerator(bool isAce) {
    if (_weapon)
        co_yield _weapon->PreloadEnumerator(isAce);
    if (_weaponPrefab)
        co_yield _weaponPrefab->PreloadEnumerator(isAce);
    if (_weaponObjectPrefab && _weaponObjectPrefab->WeaponPrefab)
        co_yield _weaponObjectPrefab->WeaponPrefab->PreloadEnumerator(isAce);
}

// Puddle

void BulletPuddle::OnPrepare() {
    Bullet::OnPrepare();
    // The floor keeps an interval of zero from dealing damage at every step.
    DamageTimeInterval = std::max(DamageTimeInterval, 0.1f);
    // Overrides the authored value: a puddle must not be used up by the first body it touches.
    _isEthereal = true;
}

void BulletPuddle::OnStartEvent() {
    _enabled = true;
    _damageTimer = 0;
    _isNeedApplyBonusInPuddle = IsApplyBonusInPuddle && !OnHitBonuses().empty();
    _bodiesInPuddle.clear();
}

void BulletPuddle::OnStopEvent() {
    _enabled = false;
    _bodiesInPuddle.clear();
}

void BulletPuddle::OnTriggerEnter(const Contact& contact) {
    if (!_enabled)
        return;
    const Ref<corvane::Body> body = BodyOf(contact.Other);
    if (!body || !body->Active() || body->IsDead() || body->IsImmortal())
        return;
    // A body listed twice, say through two of its colliders, would be damaged twice at each tick.
    if (std::find(_bodiesInPuddle.begin(), _bodiesInPuddle.end(), body) == _bodiesInPuddle.end())
        _bodiesInPuddle.push_back(body);
}

void BulletPuddle::OnTriggerExit(const Contact& contact) {
    if (!_enabled)
        return;
    if (const Ref<corvane::Body> body = BodyOf(contact.Other))
        std::erase(_bodiesInPuddle, body);
}

void BulletPuddle::DoFixedUpdate(float deltaTime) {
    _damageTimer += deltaTime;
    if (_damageTimer < DamageTimeInterval)
        return;
    // Subtracting instead of zeroing keeps the remainder: with an interval of 0.1 and steps of
    // 0.04, the third step reaches 0.12, ticks and carries 0.02 over. A step deals one tick at
    // most, and the first comes a full interval after the start.
    _damageTimer -= DamageTimeInterval;
    const Ref<corvane::Body> self = Body();
    // A copy: damage may kill a body, and its death may take it out of the puddle.
    const std::vector<Ref<corvane::Body>> bodies = _bodiesInPuddle;
    for (const Ref<corvane::Body>& body : bodies) {
        if (!body || !body->Active() || body->IsDead() || body->IsImmortal()) {
            // Once dropped, a body gets back in only through a new OnTriggerEnter.
            std::erase(_bodiesInPuddle, body);
            continue;
        }
        // As with every contact: the partner's craft and the partner's puddles are settled on the partner's device.
        if (!self || !GameplayCollideSystem::IsAllowDamageTo(*body, *self))
            continue;
        DamageValue damage = body->FilterDamage(self->Damage());
        // Damage this small counts as none, yet the hit still goes through, and so do the bonuses
        // below.
        if (damage.Value < 0.01f)
            damage.Value = 0;
        body->ApplyDamage(damage, Vector2::Zero, true, DamageReason::Damage, Ref<Object>(self.Get()));
        // Bonuses go only to a ship's main body; another body that belongs to the ship takes just
        // the damage.
        if (_isNeedApplyBonusInPuddle && body->Ship() && body->Ship()->Body() == body) {
            if (const Ref<BonusHolder> holder = body->BonusHolder())
                holder->Add(OnHitBonuses(), SlotKind::None);
        }
        // The hit may have ended the puddle itself; once it is back in the pool, the bodies left
        // in the copy must not be touched.
        if (InPool)
            return;
    }
}

// Fading damage

void BulletFadeDamage::OnStartEvent() {
    // The curve multiplies this starting damage and not the current one, or the factors would pile
    // up: 100 at a factor of 0.5 stays 50 on the next step instead of falling to 25.
    _originDamage = Body()->Damage().Value;
    _value = 0;
    _oldPosition = Node().Position();
}

// Advances the curve's input by seconds or by the length of path flown, and tells whether it moved
// at all. Distance adds up step by step, so a bullet that bounces back keeps counting upward.
bool BulletFadeDamage::UpdateValue(float deltaTime) {
    if (_curveType == CurveType::Time) {
        _value += deltaTime;
        return deltaTime > 0;
    }
    const Vector3 position = Node().Position();
    const float d = Vector3::Distance(_oldPosition, position);
    if (d <= 0)
        return false;
    _oldPosition = position;
    _value += d;
    return true;
}

void BulletFadeDamage::DoFixedUpdate(float deltaTime) {
    if (_damageMultiplierCurve.IsEmpty() || !UpdateValue(deltaTime))
        return;
    const DamageValue& current = Body()->Damage();
    // Only the amount changes: the damage type and the once-only setting are passed back as they
    // were. A curve that dips below zero gives 0, never negative damage.
    Body()->SetDamage({current.Type, std::max(0.0f, _originDamage * _damageMultiplierCurve.Evaluate(Value()))},
                      Body()->DamageOnce);
}

} // namespace corvane
