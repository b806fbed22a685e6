#pragma once

#include "base/math/curve.h"
#include "engine/physics/contact.h"
#include "game/model/battle/weapons/bullet.h"
#include "game/model/battle/weapons/weapon_base.h"

#include <unordered_set>

namespace corvane {

class WeaponObject;

// A bullet that carries a weapon and sets it off when it dies, when it reaches the point that it was seeking, or at a
// screen-edge bounce.
class Bomb : public Bullet {
public:
    static void Describe(Fields<Bomb>& f);

    void EnsureWeapon();
    void TriggerWeapon();
    void TriggerDeath();
    float TurretDamage() const { return _turretDamage; }
    void SetTurretDamage(float value) { _turretDamage = value; }
    bool SpawnOnTimeout() const { return _spawnOnTimeout; }
    const Ref<WeaponBase>& Weapon() const { return _weapon; }

protected:
    bool CanResetInterpolation() const override { return _spawnAtWallCollision; }
    void OnStartEvent() override;
    void OnStopEvent() override;
    void OnBeforeWallCollision() override;
    void OnAfterWallCollision() override;
    Routine DoPreloadEnumerator(bool isAce) override;
    void OnPrepare() override;

private:
    void OnBodyDeathEvent(corvane::Body& body, DamageReason reason, bool local);

    Ref<WeaponBase> _weapon;
    Ref<WeaponBase> _weaponPrefab;
    Ref<WeaponObject> _weaponObjectPrefab;
    Ref<SceneObject> _weaponParent;
    bool _spawnOnDamage = true;
    bool _spawnOnTimeout = true;
    bool _setWeaponData = true;
    bool _spawnAtWallCollision = false;
    bool _spawnAfterWallCollision = true;
    float _turretDamage = 0;
};

// An ethereal bullet that damages every body standing in it at a fixed interval, and may hand out its on-hit
// bonuses there.
class BulletPuddle : public Bullet, public IContactListener {
public:
    static void Describe(Fields<BulletPuddle>& f);

    void OnTriggerEnter(const Contact& contact) override;
    void OnTriggerExit(const Contact& contact) override;

    size_t BodiesInPuddle() const { return _bodiesInPuddle.size(); }

    float DamageTimeInterval = 0.5f;
    bool IsApplyBonusInPuddle = false;

protected:
    void OnStartEvent() override;
    void OnStopEvent() override;
    void DoFixedUpdate(float deltaTime) override;
    void OnPrepare() override;

private:
    bool _enabled = false;
    bool _isNeedApplyBonusInPuddle = false;
    float _damageTimer = 0;
    std::vector<Ref<corvane::Body>> _bodiesInPuddle;
};

// A bullet whose damage follows a curve over its flight time or its flight distance.
class BulletFadeDamage : public Bullet {
public:
    enum class CurveType : int32_t { Distance = 0, Time = 1 };

    // World units of flight that read as 1 on a distance curve.
    static constexpr float DistanceUnit = 256.0f / 9.0f;

    static void Describe(Fields<BulletFadeDamage>& f);

    bool UpdateValue(float deltaTime);
    float Value() const { return _curveType == CurveType::Time ? _value : _value / DistanceUnit; }

protected:
    void OnStartEvent() override;
    void DoFixedUpdate(float deltaTime) override;

private:
    Curve _damageMultiplierCurve;
    CurveType _curveType = CurveType::Distance;
    float _originDamage = 0;
    float _value = 0;
    Vector3 _oldPosition;
};
CORVANE_ENUM(BulletFadeDamage::CurveType, Distance, Time)

} // namespace corvane
