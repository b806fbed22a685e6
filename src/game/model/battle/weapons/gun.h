#pragma once

#include "game/model/battle/weapons/gun_type.h"
#include "game/model/battle/weapons/weapon_base.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

class Bullet;
class OutgoingDamageScaleItem;

// A gun's numbers for a range of owner levels.
struct GunParams {
    int32_t MinLevel = 0;
    int32_t MaxLevel = 0;
    float FireLength = 0;
    float FireInterval = 0;
    float FireRate = 0;
    float Damage = 0;
    float BulletSpeedMultipier = 1;
    Ref<corvane::Bullet> Prefab; // Carried with the record; the gun takes the numbers only.

    static void Describe(Fields<GunParams>& f);
    std::string ToString() const;
};

// Turns a burst into a stream of bullets: a fire clock at a rate per second that catches up with every shot that fell
// due within a physics step, each bullet placed by how late it is.
class Gun : public WeaponBase {
public:
    static void Describe(Fields<Gun>& f);

    // One bullet, turned by `angle` degrees from where the gun points; none when it may not be fired.
    Ref<corvane::Bullet> FireGun(float flyTime, float angle, bool countFires, float additionalDamage);
    void SetTurretDamage(float damage);
    void SetNewParams(const GunParams& gunParams);
    Ref<corvane::Bullet> CurrentBullet() const;
    void SetCurrentBullet(Ref<corvane::Bullet> bullet) { _bulletPrefab = std::move(bullet); }
    float TurretDamage() const { return _turretDamage; }
    float BulletSpeed() const override;
    void SetSpawnedStats(corvane::Bullet& bullet);
    void UpdateWeaponParams();
    const GunParams* GetParamsByLevel(int level) const;
    void Fire();
    // Seconds between shots; infinite while the rate is 0 or less.
    float Interval() const { return _interval; }
    // The most bullets that one such gun can have in flight: the bursts that a bullet's life spans, each with the
    // shots that its length holds at the rate and the one that a step's catching up may add, times a shot's bullets.
    int MostInFlight() const;

    // Authored.
    float FireRate = 5;
    bool RowSpawn = true;
    std::string SpawnAnimationName;
    Ref<corvane::Bullet> DefaultBulletPrefab;
    std::vector<GunParams> BulletPrefabsPerOwnerLevel;
    float ExtraBulletSpeedMultipier = 1;

protected:
    virtual void DoFire(float offsetTime);

    void OnWeaponDataChanged() override;
    void OnInit() override;
    void OnFireStart() override;
    void DoFixedUpdate(float deltaTime) override;
    void OnPauseChanged(bool paused) override;
    Routine DoPreloadEnumerator(bool isAce) override;
    Routine PreloadInFlight(bool isAce, int copies) override;
    // How many bullets one shot fires.
    virtual int BulletsAShot() const { return 1; }

private:
    void UpdateInterval();

    float _turretDamageCoof = 1;
    std::vector<Ptr<OutgoingDamageScaleItem>> _scaleDamageItems;
    std::vector<IDamageScaler*> _scalers; // The same, as bullets take them.
    Ref<corvane::Bullet> _bulletPrefab;
    std::optional<GunParams> _forcedParams;
    float _turretDamage = 0;
    float _nextFireTime = 0;
    float _interval = 0;
    float _pauseOffset = 0;
    bool _shootAtTarget = false;
};

// Fires a volley spread over an angle for each shot.
class ConeGun final : public Gun {
public:
    enum class SpawnDistribution : int32_t { Discrete = 0, Random = 1, Randiscrete = 2 };

    static void Describe(Fields<ConeGun>& f);

    // The angle of bullet `index` of a volley.
    float VolleyAngle(int index) const;

    SpawnDistribution FireType = SpawnDistribution::Discrete;
    float Angle = 30;
    float AnglePrecision = 0.0001f;
    float RandiscretePower = 0.1f;
    int32_t Count = 10;

protected:
    void DoFire(float offsetTime) override;
    int BulletsAShot() const override { return std::max(Count, 1); }

private:
    float Snap(float angle) const;
};
CORVANE_ENUM(ConeGun::SpawnDistribution, Discrete, Random, Randiscrete)

enum class CollectableReason : int32_t;

// Fires no bullets: each burst gives its bonuses to the owner, or to the local player's ship.
class Effector final : public WeaponBase {
public:
    static void Describe(Fields<Effector>& f);

    std::vector<BonusConfigLink> Bonuses;
    bool ApplyToPlayer = false;

protected:
    void OnInit() override {}
    void OnFireStart() override;
    Routine DoPreloadEnumerator(bool isAce) override;
};

// Fires no bullets: each burst drops collectables where the weapon stands.
class CollectableWeapon final : public WeaponBase {
public:
    static void Describe(Fields<CollectableWeapon>& f);

    std::vector<CollectableMakerLink> Collectables;

protected:
    void OnInit() override {}
    void OnFireStart() override;
    Routine DoPreloadEnumerator(bool isAce) override;

private:
    CollectableReason _reason{};
};

} // namespace corvane
