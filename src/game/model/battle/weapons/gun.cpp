/*
 * Fires pooled bullets on a clock of due times, singly or in cone volleys, and adds two weapons
 * that hand out bonuses or collectables when their fire starts. For guns, a change of weapon data
 * picks the parameters and then the interval between shots. The start of fire sets the clock, and
 * each fixed step fires the shots that have fallen due. Each shot goes through DoFire, which cone
 * guns replace to call FireGun once per bullet; FireGun places the bullet, sets its speed and
 * stats, and arms it last.
 */
#include "game/model/battle/weapons/gun.h"

#include "base/fields/fields.h"
#include "base/math/random.h"
#include "base/math/scalar.h"
#include "engine/physics/kinematic_body.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/camera/math_utils.h"
#include "game/model/battle/collectables/collectable_maker.h"
#include "game/model/battle/collectables/preload_helper.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/combat/outgoing_damage_scale_item.h"
#include "game/model/battle/controller/battle_clock.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/weapons/bullet.h"
#include "game/model/battle/weapons/bullet_pool.h"
#include "game/model/battle/weapons/weapon_filter.h"
#include "game/model/modes/mode_point_config.h"

#include <cmath>
#include <limits>

namespace corvane {

void GunParams::Describe(Fields<GunParams>& f) {
    f("MinLevel", &GunParams::MinLevel);
    f("MaxLevel", &GunParams::MaxLevel);
    f("FireLength", &GunParams::FireLength);
    f("FireInterval", &GunParams::FireInterval);
    f("FireRate", &GunParams::FireRate);
    f("Damage", &GunParams::Damage);
    f("BulletSpeedMultipier", &GunParams::BulletSpeedMultipier);
    f("Prefab", &GunParams::Prefab);
}

std::string GunParams::ToString() const {
    return Args(
        "Gun Params: [minLevel-{0}] [maxLevel-{1}] [fireLength-{2}] [fireInterval-{3}] [fireRate-{4}][damage-{5}] "
        "[bulletSpeedMult-{6}]",
        MinLevel, MaxLevel, FireLength, FireInterval, FireRate, Damage, BulletSpeedMultipier);
}

void Gun::Describe(Fields<Gun>& f) {
    // The cycle's authored fields first, so that authoring and copies of a template keep them.
    f.Base<WeaponBase>();
    f("FireRate", &Gun::FireRate);
    f("RowSpawn", &Gun::RowSpawn);
    f("SpawnAnimationName", &Gun::SpawnAnimationName);
    f("DefaultBulletPrefab", &Gun::DefaultBulletPrefab);
    f("BulletPrefabsPerOwnerLevel", &Gun::BulletPrefabsPerOwnerLevel);
    f("TurretDamageCoof", &Gun::_turretDamageCoof);
    f("ScaleDamageItems", &Gun::_scaleDamageItems);
    f("BulletPrefab", &Gun::_bulletPrefab);
    f("ExtraBulletSpeedMultipier", &Gun::ExtraBulletSpeedMultipier);
    f("ShootAtTarget", &Gun::_shootAtTarget);
}

void ConeGun::Describe(Fields<ConeGun>& f) {
    f.Base<Gun>();
    f("FireType", &ConeGun::FireType);
    f("Angle", &ConeGun::Angle);
    f("AnglePrecision", &ConeGun::AnglePrecision);
    f("RandiscretePower", &ConeGun::RandiscretePower);
    f("Count", &ConeGun::Count);
}

// Templates and parameters

Ref<Bullet> Gun::CurrentBullet() const {
    // The powered version is looked for on the bullet already chosen, so a powered ace fires the
    // ace bullet's own powered version. If that has none, the ace bullet itself is fired.
    Ref<Bullet> bullet = _bulletPrefab;
    if (!bullet)
        return nullptr;
    if (Visual.IsAce && bullet->AceBullet())
        bullet = bullet->AceBullet();
    if (Visual.Power > 0 && bullet->PoweredBullet())
        return bullet->PoweredBullet();
    return bullet;
}

float Gun::BulletSpeed() const {
    const Ref<Bullet> bullet = CurrentBullet();
    return bullet ? bullet->MaxSpeed() * Data.BulletSpeedMultipier * ExtraBulletSpeedMultipier : 0;
}

void Gun::OnInit() {
    ExtraBulletSpeedMultipier = 1;
    // Replaces whatever template the field held with the default one.
    _bulletPrefab = DefaultBulletPrefab;
}

// Both ends of a range count and the first match wins: with ranges 1 to 5 and 5 to 9, level 5
// takes the first. The pointer leads into the list and holds only while the list is unchanged.
const GunParams* Gun::GetParamsByLevel(int level) const {
    for (const GunParams& params : BulletPrefabsPerOwnerLevel)
        if (params.MinLevel <= level && level <= params.MaxLevel)
            return &params;
    return nullptr;
}

// Forced parameters win over the level's. When neither exists, only the speed multiplier returns
// to 1 and the other values stay as they were. An entry that is found also overwrites
// Damage.Value, including one set by SetTurretDamage.
void Gun::UpdateWeaponParams() {
    ExtraBulletSpeedMultipier = 1;
    const GunParams* params = _forcedParams ? &*_forcedParams : GetParamsByLevel(Data.Level);
    if (!params)
        return;
    FireLength = params->FireLength;
    FireInterval = params->FireInterval;
    FireRate = params->FireRate;
    Damage.Value = params->Damage;
    ExtraBulletSpeedMultipier = params->BulletSpeedMultipier;
}

// The interval is derived from FireRate, so the parameters have to be in place first.
void Gun::OnWeaponDataChanged() {
    UpdateWeaponParams();
    UpdateInterval();
}

void Gun::UpdateInterval() {
    const float rate = FireRate * Data.FireRateMultipier;
    // Bonuses may sum to a rate of 0 or below: then no further shot falls due until the rate is positive again,
    // and the clock goes on from now.
    const bool wasStopped = std::isinf(_interval);
    _interval = rate > 0 ? 1 / rate : std::numeric_limits<float>::infinity();
    // _nextFireTime turns infinite only once a shot has added the infinite interval to it. If it
    // is still finite, the old due time stands.
    if (wasStopped && rate > 0 && std::isinf(_nextFireTime))
        _nextFireTime = BattleClock::Fixed();
}

void Gun::SetNewParams(const GunParams& gunParams) {
    // Stored before the data is set again, because UpdateWeaponParams prefers it to the level
    // list.
    _forcedParams = gunParams;
    SetWeaponData(Data);
}

// A damage of 0 means that there is none to pass on, and the gun keeps its own. Otherwise 40 with
// a coefficient of 0.5 gives 20, while the unscaled 40 is kept for the guns that its bullets
// carry.
void Gun::SetTurretDamage(float damage) {
    if (Math::Approximately(damage, 0))
        return;
    _turretDamage = damage;
    Damage.Value = _turretDamageCoof * damage;
}

// The fire clock

void Gun::OnFireStart() {
    _interval = 0;
    UpdateInterval();
    // Due at once, so the first shot leaves in the call below rather than in the next step.
    _nextFireTime = BattleClock::Fixed();
    Fire();
}

void Gun::DoFixedUpdate(float) {
    if (IsFiring())
        Fire();
}

void Gun::Fire() {
    const float now = BattleClock::Fixed();
    // Catches up on each shot that fell due since the last step. With an interval of 0.25, a due
    // time of 0.5 and the clock at 1, three shots leave with offsets of 0.5, 0.25 and 0. The
    // conditions are asked again each time because a shot can stop the fire, as FireGun does
    // without a template.
    while (now >= _nextFireTime && MaxShoots() > 0 && IsFiring()) {
        if (Filter())
            Filter()->UpdatePosition();
        DoFire(now - _nextFireTime);
        // Counted from the due time and not from now, so the rate does not drift with the length
        // of the step.
        _nextFireTime += _interval;
    }
}

void Gun::OnPauseChanged(bool paused) {
    const float now = BattleClock::Fixed();
    // Keeps how far the clock is from the due time, negative while the shot is still ahead. Paused
    // at 10 with a shot due at 10.25, it holds -0.25, and resuming at 30 makes the shot due at
    // 30.25. An infinite due time comes through unchanged.
    if (paused)
        _pauseOffset = now - _nextFireTime;
    else
        _nextFireTime = now - _pauseOffset;
}

void Gun::DoFire(float offsetTime) {
    FireGun(offsetTime, 0, true, 0);
}

// Returns null when the shot is refused off screen, when there is no template, or when the pool
// gives no bullet. The off-screen test comes before the fire event, so a refused shot is not
// reported.
Ref<Bullet> Gun::FireGun(float flyTime, float angle, bool countFires, float additionalDamage) {
    const float a = FilteredRotation().EulerAngles().z + angle;
    // An angle of 0 points up, hence the 90 degrees.
    const Vector2 forward = Vector2::FromAngle(a + 90);
    const Vector3 origin = _shootAtTarget && Target() ? Target()->Node().Position() : FilteredPosition();
    Vector3 spawn = MathUtils::ProjectToCamera(origin, 0) + Vector3(forward * (Offset + OffsetInRow()));
    // Puts a late bullet where it would be had it left on time. At a speed of 200 and 0.02 s late
    // it starts 4 units ahead; if the gun itself moves 50 the same way, 1 unit is taken off, since
    // the gun has moved on since then.
    if (flyTime > 0 && RowSpawn)
        spawn += Vector3((forward * BulletSpeed() - Velocity().XY()) * flyTime);
    spawn.z = 0;
    const bool visible = VisibilityChecker::Contains(spawn);
    if (!visible && !OffscreenShooting)
        return nullptr;
    if (countFires)
        DispatchFireEvent();
    const Ref<Bullet> prefab = CurrentBullet();
    if (!prefab) {
        Log::Error("Bullet not found in Gun {0} with Owner {1}", Node().Name(),
                   Owner ? Owner->Node().Name() : std::string("(unknown)"));
        StopFire();
        return nullptr;
    }
    const Ref<Bullet> bullet = BulletPool::Instance().ForcePop(prefab);
    if (!bullet)
        return nullptr;
    if (visible)
        VisibilityChecker::ForceOnScreen(*bullet);
    const Quaternion rotation = Quaternion::Euler(0, 0, a);
    // Placed before Init, which starts the bullet's script animation, and that may shift it from
    // this spot. Node and body are set to the same place and angle.
    bullet->Node().SetPositionAndRotation(spawn, rotation);
    if (bullet->RigidBody2D()) {
        bullet->RigidBody2D()->SetPosition(spawn.XY());
        bullet->RigidBody2D()->SetRotation(a);
    }
    bullet->SetExtraSpeedMultiplier(ExtraBulletSpeedMultipier);
    SetSpawnedStats(*bullet);
    if (AddShipVerticalSpeedToBullet)
        bullet->SetAdditionalSpeed({0, Velocity().y});
    // One list serves all shots of this gun, so its contents last only until the next shot.
    _scalers.clear();
    for (const Ptr<OutgoingDamageScaleItem>& item : _scaleDamageItems)
        if (item)
            _scalers.push_back(item.Get());
    // additionalDamage is a factor, not a sum: 1.5 turns 20 into 30, and 0 or less leaves the
    // damage as it is.
    const DamageValue damage{Damage.Type, Damage.Value * (additionalDamage > 0 ? additionalDamage : 1)};
    bullet->Init(Owner, Bullet::GetBulletLayer(Layer, bullet->IsFragile()), Target(), damage, Data, _scalers,
                 Visual.Power, Visual.IsAce);
    AnimationCheckAndPlay(SpawnAnimationName);
    return bullet;
}

// Hands the unscaled turret damage to the guns that the bullet carries, each of which applies its
// own coefficient. When it is 0 they keep their own damage. Guns on inactive objects are passed
// over.
void Gun::SetSpawnedStats(Bullet& bullet) {
    // The list gathered with the template, so that a shot asks nothing of the heap.
    for (const Ref<WeaponBase>& weapon : bullet.Weapons())
        if (Gun* gun = dynamic_cast<Gun*>(weapon.Get()); gun && gun->Node().IsActiveInHierarchy())
            gun->SetTurretDamage(_turretDamage);
}

Routine Gun::DoPreloadEnumerator(bool isAce) {
    if (DefaultBulletPrefab)
        co_yield DefaultBulletPrefab->PreloadEnumerator(isAce);
}

// A high estimate of the bullets alive at once, used to size the preload. With a lifetime of 2, a
// rate of 5, a fire length of 1, an interval of 0.5 and 3 bullets a shot, a burst has 5 + 1 shots,
// 2 + 1 bursts overlap a life, and the result is 54.
int Gun::MostInFlight() const {
    // A bullet that lives for ever is taken back once it leaves the screen, which takes no bullet longer than this.
    constexpr float LongestFlight = 10;
    if (!DefaultBulletPrefab || FireRate <= 0)
        return 0;
    const float life =
        DefaultBulletPrefab->Lifetime() > 0 ? std::min(DefaultBulletPrefab->Lifetime(), LongestFlight) : LongestFlight;
    // Without a fire length the gun is taken to fire through the bullet's whole life.
    const float burst = FireLength > 0 ? std::min(FireLength, life) : life;
    const float cycle = burst + std::max(FireInterval, 0.0f);
    const int shots = static_cast<int>(std::ceil(burst * FireRate)) + 1;
    const int bursts = cycle > 0 ? static_cast<int>(std::ceil(life / cycle)) + 1 : 1;
    return shots * bursts * BulletsAShot();
}

Routine Gun::PreloadInFlight(bool isAce, int copies) {
    if (DefaultBulletPrefab)
        co_yield DefaultBulletPrefab->PreloadInFlight(isAce, MostInFlight() * std::max(copies, 1));
}

// Volleys

float ConeGun::Snap(float angle) const {
    // Rounds to the nearest multiple of the precision: at 5, an angle of 12 becomes 10. Under the
    // default rounding mode ties go to the even multiple, so 12.5 gives 10 and 17.5 gives 20.
    if (AnglePrecision <= 0)
        return angle;
    return AnglePrecision * std::nearbyint(angle / AnglePrecision);
}

float ConeGun::VolleyAngle(int index) const {
    const float half = Angle / 2;
    switch (FireType) {
    case SpawnDistribution::Discrete: {
        // Spreads the bullets evenly with one on each edge: 60 degrees and 3 bullets give -30, 0
        // and 30. A lone bullet would divide by 0, so it takes the fraction 0.
        const float fraction = Count < 2 ? 0 : static_cast<float>(index) / static_cast<float>(Count - 1);
        return Math::LerpUnclamped(-half, half, fraction);
    }
    case SpawnDistribution::Random: return Snap(Random::Current().Range(-half, half));
    case SpawnDistribution::Randiscrete: {
        // Each bullet draws from its own window, and the last window ends on the cone's edge. For
        // 60 degrees, 4 bullets and a power of 0.25 the windows are 15 wide and lie side by side
        // from -30. A power of 0.5 makes them 30 wide and 10 apart, so they overlap.
        const float window = Angle * RandiscretePower;
        // A volley of one has no steps between windows: its bullet flies in the first.
        const float step = Count < 2 ? 0 : (Angle - window) / static_cast<float>(Count - 1);
        const float low = step * static_cast<float>(index) - half;
        return Snap(Random::Current().Range(low, low + window));
    }
    }
    return 0;
}

// Only the first bullet may report the shot, so a volley does not count once per bullet. All share
// one offset and so stay level with each other.
void ConeGun::DoFire(float offsetTime) {
    for (int i = 0; i < Count; ++i)
        FireGun(offsetTime, VolleyAngle(i), i == 0, 0);
}

// Weapons without bullets

void Effector::Describe(Fields<Effector>& f) {
    f.Base<WeaponBase>();
    f("Bonuses", &Effector::Bonuses);
    f("ApplyToPlayer", &Effector::ApplyToPlayer);
}

void Effector::OnFireStart() {
    WeaponBase::OnFireStart();
    if (Bonuses.empty())
        return;
    // The weapon's own holder is the default. With ApplyToPlayer it is dropped first, so without a
    // living player ship the bonuses go to nobody rather than back to the owner.
    Ref<corvane::BonusHolder> holder = BonusHolder();
    if (ApplyToPlayer) {
        holder = nullptr;
        const Ref<GameplayManager> gameplay = AppController::Gameplay();
        const GameplayData* data = gameplay ? gameplay->Data().Get() : nullptr;
        const Ref<Ship> player = data ? data->PlayerShip : nullptr;
        if (player && player->Body() && !player->Body()->IsDead())
            holder = player->BonusHolder();
    }
    if (holder)
        holder->Add(Bonuses, SlotKind::None);
}

Routine Effector::DoPreloadEnumerator(bool) {
    co_yield PreloadHelper::PreloadBonuses(Bonuses);
}

void CollectableWeapon::Describe(Fields<CollectableWeapon>& f) {
    f.Base<WeaponBase>();
    f("Collectables", &CollectableWeapon::Collectables);
    f("Reason", &CollectableWeapon::_reason);
}

void CollectableWeapon::OnFireStart() {
    WeaponBase::OnFireStart();
    // The filter has to be brought up to date before the filtered position is read.
    if (Filter())
        Filter()->UpdatePosition();
    const Vector3 position = FilteredPosition();
    if (!OffscreenShooting && !VisibilityChecker::Contains(position))
        return;
    IGameplayContext* context = ContextNullable();
    const Ref<IGameplayCollectableSystem> collectables = context ? context->Collectable() : nullptr;
    if (!collectables)
        return;
    const Vector3 at = MathUtils::ProjectToCamera(position, 0);
    // A link that loads nothing is skipped, and the others still spawn.
    for (const CollectableMakerLink& link : Collectables)
        if (const Ptr<CollectableMaker> maker = link.Load())
            collectables->GenerateAndSpawn(at, *maker, _reason);
}

Routine CollectableWeapon::DoPreloadEnumerator(bool) {
    // Walks the same links as the spawn above, so what can appear is prepared beforehand.
    for (const CollectableMakerLink& link : Collectables)
        if (const Ptr<CollectableMaker> maker = link.Load())
            co_yield maker->PreloadEnumerator(1);
}

// Being const at namespace scope, it is private to this source file, so the same name elsewhere
// does not clash.
const Registered<GunParams, Gun, ConeGun, Effector, CollectableWeapon> registered;

} // namespace corvane
