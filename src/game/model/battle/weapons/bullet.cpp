#include "game/model/battle/weapons/bullet.h"

#include "base/fields/fields.h"
#include "base/math/random.h"
#include "base/prefetch.h"
#include "engine/animation/animation_player.h"
#include "engine/graphics/renderers/sprite_renderer.h"
#include "engine/particles/particle_emitter.h"
#include "engine/particles/ribbons.h"
#include "engine/physics/collider.h"
#include "engine/physics/kinematic_body.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/ground/engine_utils/camera/default_visibility_checker.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/camera/math_utils.h"
#include "game/model/battle/collectables/preload_helper.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/battle_clock.h"
#include "game/model/battle/targeting/target_helper.h"
#include "game/model/battle/visuals/hit_pool.h"
#include "game/model/battle/weapons/bullet_pool.h"
#include "game/model/battle/weapons/bullet_script_animation.h"
#include "game/model/battle/weapons/weapon_base.h"
#include "game/model/carrier/devices/field_devices.h"

#include <algorithm>
#include <cmath>

namespace corvane {

void Bullet::CustomVisual::Describe(Fields<CustomVisual>& f) {
    f("MaxSpeed", &CustomVisual::MaxSpeed);
    f("Visual", &CustomVisual::Visual);
}

void Bullet::Describe(Fields<Bullet>& f) {
    f("Tag", &Bullet::_tag);
    f("PrespawnCount", &Bullet::_prespawnCount);
    f("MaxSpeed", &Bullet::_maxSpeed);
    f("Interpolated", &Bullet::_interpolated);
    f("TargetingSpeed", &Bullet::_targetingSpeed);
    f("RotationSpeed", &Bullet::_rotationSpeed);
    f("FollowTarget", &Bullet::_followTarget);
    f("FollowPoint", &Bullet::_followPoint);
    f("RandomRange", &Bullet::_randomRange);
    f("RandomPoint", &Bullet::_randomPoint);
    f("TargetVector", &Bullet::_targetVector);
    f("IsEthereal", &Bullet::_isEthereal);
    f("IsFragile", &Bullet::_isFragile);
    f("DestroyAfterOwnerDeath", &Bullet::_destroyAfterOwnerDeath);
    f("OffScreen", &Bullet::_offScreen);
    f("Lifetime", &Bullet::_lifetime);
    f("LifetimeReason", &Bullet::_lifetimeReason);
    f("OnceBodyDamaged", &Bullet::_onceBodyDamaged);
    f("ApplyAdditionalSpeedFromShip", &Bullet::_applyAdditionalSpeedFromShip);
    f("AceBullet", &Bullet::_aceBullet);
    f("PoweredBullet", &Bullet::_poweredBullet);
    f("CustomVisuals", &Bullet::_customVisuals);
    f("OnHitBonuses", &Bullet::_onHitBonuses);
    f("Hit", &Bullet::_hit);
    f("MaxWallCollisionsCount", &Bullet::_maxWallCollisionsCount);
    f("HitEffect", &Bullet::_hitEffect);
    f("Renderers", &Bullet::_renderers);
    f("Body", &Bullet::_body);
    f("RigidBody2D", &Bullet::_rigidBody2D);
    f("Animation", &Bullet::_animation);
    f("Trails", &Bullet::_trails);
    f("TrailTimes", &Bullet::_trailTimes);
    f("ParticleSystems", &Bullet::_particleSystems);
    f("Weapons", &Bullet::_weapons);
    // Gathered with the rest when the template is prepared, so that every pooled copy runs its own.
    f("BulletAnimations", &Bullet::_bulletAnimations);
}

BodyLayer Bullet::GetBulletLayer(BodyLayer ownerLayer, bool fragile) {
    switch (ownerLayer) {
    case BodyLayer::LowerEnemy:
    case BodyLayer::NormalEnemy:
    case BodyLayer::EnemyBullets:
    case BodyLayer::FragileEnemyBullets:
    case BodyLayer::BodyToBodyEnemy: return fragile ? BodyLayer::FragileEnemyBullets : BodyLayer::EnemyBullets;
    case BodyLayer::LocalPlayer:
    case BodyLayer::LocalPlayerBullets:
    case BodyLayer::FragileLocalPlayerBullets:
    case BodyLayer::LocalPlayerDrone:
    case BodyLayer::PlayerFriendlyShip:
        return fragile ? BodyLayer::FragileLocalPlayerBullets : BodyLayer::LocalPlayerBullets;
    case BodyLayer::RemotePlayer:
    case BodyLayer::RemotePlayerBullets:
    case BodyLayer::FragileRemotePlayerBullets:
    case BodyLayer::RemotePlayerDrone:
        return fragile ? BodyLayer::FragileRemotePlayerBullets : BodyLayer::RemotePlayerBullets;
    default: throw Error(Args("Can't find layer for buller from owner layer = {0}", ownerLayer));
    }
}

// The template and the instance

void Bullet::OnPrepare() {
    if (!_body)
        Gather();
    if (!_hit && _hitEffect) {
        _hit = _hitEffect->GetComponent<HitBase>();
        if (!_hit)
            Log::Error("Hit {0} Effect without Hit Component in {1}", _hitEffect->Name(), Node().Name());
    }
    if (_hit && _hitEffect)
        _hitEffect = nullptr;
    if (_maxWallCollisionsCount > 0)
        _offScreen = true;
}

void Bullet::Gather() {
    _renderers.clear();
    for (const Ref<Renderer>& renderer : Node().GetComponentsInChildren<Renderer>(Inactive::Include))
        if (!renderer->Node().GetComponent<ExcludeFromVisibilityChecker>())
            _renderers.push_back(renderer);
    _body = Node().GetComponent<corvane::Body>();
    _rigidBody2D = Node().GetComponent<KinematicBody>();
    _animation = Node().GetComponent<AnimationPlayer>();
    _trails = Node().GetComponentsInChildren<TrailRenderer>(Inactive::Include);
    _trailTimes.clear();
    for (const Ref<TrailRenderer>& trail : _trails)
        _trailTimes.push_back(trail->Lifetime);
    _particleSystems = Node().GetComponentsInChildren<ParticleEmitter>(Inactive::Include);
    _weapons = Node().GetComponentsInChildren<WeaponBase>(Inactive::Include);
    _bulletAnimations = Node().GetComponentsInChildren<BulletScriptAnimation>(Inactive::Include);
}

void Bullet::OnCreate() {
    // A bullet added at run time has no template to have gathered from.
    OnPrepare();
    if (_rigidBody2D) {
        _rigidBody2D->IsInterpolated = _interpolated;
        _rigidBody2D->IsSwept = true;
        _rigidBody2D->FreezesRotation = false;
    }
    // Room for the bodies that one life damages, taken once here, so that a pooled bullet's first hit asks nothing of
    // the heap in the middle of a battle.
    _damagedBodyIds.reserve(DamagedBodiesReserved);
    DoAwake();
}

void Bullet::OnDisable() {
    if (!InPool)
        OnPush();
}

// Arming and flight

void Bullet::Init(const Ref<corvane::Body>& owner, BodyLayer layer, const Ref<corvane::Body>& target,
                  const DamageValue& damage, const WeaponData& weaponBonus,
                  std::span<IDamageScaler* const> damageScalers, int power, bool isAce) {
    BulletFlight& flight = *_flight;
    Power = power;
    IsAce = isAce;
    flight.Field = nullptr;
    Owner = owner;
    flight.SpeedMultiplier = weaponBonus.BulletSpeedMultipier;
    for (IDamageScaler* scaler : damageScalers)
        _body->AddOutgoingDamageItem(scaler);
    if (owner)
        for (IDamageScaler* scaler : owner->OutgoingDamageItems())
            _body->AddOutgoingDamageItem(scaler);
    _target = target;
    WeaponBonus = weaponBonus;
    _body->ChangeHitpoints(_body->HitpointsMax());
    const float multiplier =
        damage.Type == DamageType::Special ? weaponBonus.SpecialDamageMultiplier : weaponBonus.DamageMultipier;
    _body->SetDamage(damage * multiplier, _isEthereal);
    _body->SetBodyLayerDefault(layer, true);
    _body->SetAllowOffscreenDamage(true);
    _body->SetEthereal(_isEthereal);
    if (_body->DamageEffect && _body->DamageEffect.Config() == _body->DestroyEffect.Config())
        _body->DamageEffect = {};
    for (const Ref<WeaponBase>& weapon : _weapons) {
        weapon->Init(owner, layer);
        weapon->SetWeaponData(weaponBonus);
    }
    flight.OwnerVersion = _destroyAfterOwnerDeath && owner ? std::optional<int>(owner->Version()) : std::nullopt;
    flight.VelocityFromAnimation = {};
    for (const Ref<BulletScriptAnimation>& animation : _bulletAnimations)
        if (animation)
            animation->OnStart(*this);
    if (_rigidBody2D)
        UpdateVelocity(*_flight, *_rigidBody2D);
    // An animation's start may have turned the homing on.
    if (!FollowTarget() && _rigidBody2D)
        _rigidBody2D->AngularVelocity = _flight->RotationSpeed + _flight->AngularVelocityFromAnimation;
    _flight->WallCollisions = 0;
    OnStartEvent();
}

void Bullet::PrefetchFront() const {
    // Its flight is read from the pool; of the bullet itself, a plain step reads only the table of its kind's steps,
    // whether it is parked, and its body, which tells whether its life went on through the calls out.
    Prefetch(this);
    Prefetch(&InPool);
    Prefetch(&_body);
}

void Bullet::Arm(BulletFlight& flight) const {
    // The flight comes back to the bullet at each parking with its bodies, which then need no new watch.
    if (flight.Body.Get() != _body.Get())
        flight.Body = _body;
    if (flight.Motion.Get() != _rigidBody2D.Get())
        flight.Motion = _rigidBody2D;
    flight.Lifetime = _lifetime;
    flight.MaxSpeed = _maxSpeed;
    flight.RotationSpeed = _rotationSpeed;
    flight.MaxWallCollisions = _maxWallCollisionsCount;
    flight.FollowTarget = _followTarget;
    flight.FollowPoint = _followPoint;
    flight.ApplyAdditionalSpeed = _applyAdditionalSpeedFromShip;
    flight.Animated = !_bulletAnimations.empty();
    flight.Armed = true;
}

bool Bullet::Ended(const BulletFlight& flight, int version) const {
    // A flight that was taken home at the parking leaves its slot empty, or to the bullet that is shot next.
    return InPool || !_body || flight.Body.Get() != _body.Get() || _body->Version() != version;
}

void Bullet::OnFixedUpdate(float deltaTime) {
    const Ptr<Bullet> held(this);
    Step(*_flight, deltaTime);
}

void Bullet::Step(BulletFlight& flight, float deltaTime) {
    // The flight stays in its slot for the whole step: a bullet that is parked or shot again on the way has ended, and
    // every call that may do so is followed by the check.
    if (InPool || !flight.Body || !flight.Motion)
        return;
    // Its own components, which live as long as the share in the bullet that the caller holds: one that is destroyed
    // goes at the end of the frame.
    corvane::Body& body = *flight.Body;
    KinematicBody& motion = *flight.Motion;
    const int version = body.Version();
    const float now = BattleClock::Fixed();
    if (now - flight.StartTime > flight.Lifetime) {
        SetAllowOffscreen(false);
        if (!body.IsDead())
            body.Kill(_lifetimeReason);
        return;
    }
    if (flight.OwnerVersion && (!Owner || Owner->IsDead() || Owner->Version() != *flight.OwnerVersion)) {
        body.Kill(DamageReason::OwnerDeath);
        return;
    }
    if (flight.NeedRestartTrail && std::abs(now - flight.StartTime) > 1e-5f) {
        for (size_t i = 0; i < _trails.size(); ++i)
            if (_trails[i])
                _trails[i]->Lifetime = _trailTimes[i];
        flight.NeedRestartTrail = false;
    }

    if (flight.Animated)
        for (const Ref<BulletScriptAnimation>& animation : _bulletAnimations)
            if (animation)
                animation->FixedUpdateAnimation(*this, deltaTime);

    // Screen-edge bounces.
    if (flight.MaxWallCollisions >= 1) {
        if (flight.NeedResetInterpolation) {
            motion.IsInterpolated = _interpolated;
            flight.NeedResetInterpolation = false;
        }
        if (flight.WallCollisions >= flight.MaxWallCollisions) {
            OnAfterWallCollision();
            if (Ended(flight, version))
                return;
            SetAllowOffscreen(false);
        } else if (!_colliders.empty()) {
            Bounds bounds = _colliders.front()->WorldBounds();
            for (size_t i = 1; i < _colliders.size(); ++i)
                bounds.Encapsulate(_colliders[i]->WorldBounds());
            Vector2 v = motion.Velocity;
            const Rect screen = GameCamera::ScreenRect();
            bool hit = false;
            if ((v.x < 0 && bounds.Min().x < screen.XMin()) || (v.x > 0 && bounds.Max().x > screen.XMax())) {
                ++flight.WallCollisions;
                v.x = -v.x;
                hit = true;
            }
            if ((v.y < 0 && bounds.Min().y < screen.YMin()) || (v.y > 0 && bounds.Max().y > screen.YMax())) {
                ++flight.WallCollisions;
                v.y = -v.y;
                hit = true;
            }
            if (hit) {
                if (flight.WallCollisions >= flight.MaxWallCollisions) {
                    // A bomb may go off here and be back in its pool: then its step is over.
                    OnBeforeWallCollision();
                    if (Ended(flight, version))
                        return;
                }
                if (CanResetInterpolation()) {
                    motion.IsInterpolated = false;
                    flight.NeedResetInterpolation = true;
                }
                motion.SetRotation(std::atan2(v.y, v.x) * 180 / Math::Pi - 90);
            }
        }
    }

    UpdateVelocity(flight, motion);

    // Steering.
    if (flight.FollowTarget && TargetExtensions::IsValidTarget(_target.Get())) {
        _targetVector = Vector3::Zero;
        MoveToTarget(_target->Node().Position(), deltaTime);
    } else if (flight.FollowPoint && TargetExtensions::IsValidTarget(_target.Get())) {
        const bool chosen = _targetVector == Vector3::Zero;
        if (chosen) {
            _targetVector = _target->Node().Position();
            if (_randomPoint) {
                const Vector2 offset = Random::Current().InsideUnitCircle() * _randomRange;
                _targetVector.x += offset.x;
                _targetVector.z += offset.y;
            }
        }
        const Vector3 projected = MoveToTarget(_targetVector, deltaTime);
        const float distance = Vector2::Distance(projected.XY(), motion.Position());
        if (flight.CachedDistance < 0)
            flight.CachedDistance = distance + 0.01f;
        if (distance >= flight.CachedDistance) {
            OnEndTargeting();
            if (Ended(flight, version))
                return;
        }
        flight.CachedDistance = distance;
    } else {
        motion.AngularVelocity = flight.RotationSpeed + flight.AngularVelocityFromAnimation;
    }
    ApplyAffector(flight, motion);

    DoFixedUpdate(deltaTime);
    if (Ended(flight, version))
        return;
    body.OnFixedUpdate();
}

void Bullet::UpdateVelocity(const BulletFlight& flight, KinematicBody& motion) {
    // The heading is the up axis in the plane, which is what the body's rotation is read from: taking it as it stands
    // spares every bullet an angle and its way back on each step.
    const Vector3 up = motion.Node().Up();
    const float length = Vector2(up.x, up.y).Length();
    const Vector2 forward = length > 0 ? Vector2(up.x / length, up.y / length) : Vector2(0, 1);
    const float speed = flight.Armed ? flight.MaxSpeed : _maxSpeed;
    Vector2 velocity = forward * (speed * flight.SpeedMultiplier * flight.ExtraSpeedMultiplier);
    if (flight.Armed ? flight.ApplyAdditionalSpeed : _applyAdditionalSpeedFromShip)
        velocity += flight.AdditionalSpeed;
    const Vector2 left(-forward.y, forward.x);
    motion.Velocity = velocity + forward * flight.VelocityFromAnimation.y + left * flight.VelocityFromAnimation.x;
}

// A field turns the bullet, while it homes on a target too, and pushes it in its own frame.
void Bullet::ApplyAffector(const BulletFlight& flight, KinematicBody& motion) {
    const Ref<Affector> field = flight.Field;
    if (!field)
        return;
    const Vector3 at = Node().Position();
    motion.AngularVelocity += field->CurrentPower(at);
    const Vector3 up = motion.Node().Up();
    const float length = Vector2(up.x, up.y).Length();
    const Vector2 forward = length > 0 ? Vector2(up.x / length, up.y / length) : Vector2(0, 1);
    const Vector2 left(-forward.y, forward.x);
    const Vector2 push = field->CurrentSpeedAdditive(at);
    motion.Velocity = motion.Velocity + forward * push.y + left * push.x;
}

Vector3 Bullet::MoveToTarget(Vector3 point, float deltaTime) {
    const Vector3 projected = MathUtils::ProjectToCamera(point, 0);
    const Vector2 direction = (projected.XY() - _rigidBody2D->Position()).Normalized();
    const float heading = _rigidBody2D->Rotation() + 90;
    const float delta = Vector2::SignedAngle(Vector2::FromAngle(heading), direction);
    const float limit = _targetingSpeed + _flight->MaxTargetingVelocityFromAnimation;
    _rigidBody2D->AngularVelocity = deltaTime > 0 ? std::clamp(delta / deltaTime, -limit, limit) : 0;
    return projected;
}

Vector3 Bullet::Velocity() const {
    return _rigidBody2D ? Vector3(_rigidBody2D->Velocity.x, _rigidBody2D->Velocity.y, 0) : Vector3();
}

void Bullet::SetAllowOffscreen(bool value) {
    VisibilityChecker::AllowOffScreen(*this, value);
}

void Bullet::OffScreen() {
    if (_body)
        _body->DestroyBody(DamageReason::OutOfBounds);
}

// The pool

void Bullet::OnPop() {
    for (const Ref<Renderer>& renderer : _parkedRenderers)
        if (renderer)
            renderer->SetEnabled(true);
    _parkedRenderers.clear();
    // A bullet made in play, in the frame that makes it, rather than in the frame that parks it.
    _parkedRenderers.reserve(_renderers.size());
    _damagedBodyIds.clear();
    // Colliders attach once they are enabled, after the bullet was created; one that the pool made ahead has them from
    // its first parking.
    if (_colliders.empty() && _rigidBody2D)
        _colliders = _rigidBody2D->Colliders();
    if (_rigidBody2D) {
        _rigidBody2D->SetSimulated(true);
        _rigidBody2D->IsInterpolated = _interpolated;
    }
    BulletFlight& flight = *_flight;
    Arm(flight);
    flight.NeedResetInterpolation = false;
    if (_body)
        _body->OnBodyStart();
    flight.CachedDistance = -1;
    if (!std::exchange(_counted, true))
        ++_activeBulletsCount;
    if (!_customVisuals.empty()) {
        const auto chosen = static_cast<size_t>(Random::Current().Range(0, static_cast<int>(_customVisuals.size())));
        for (size_t i = 0; i < _customVisuals.size(); ++i)
            if (_customVisuals[i].Visual)
                _customVisuals[i].Visual->SetEnabled(i == chosen);
        flight.MaxSpeed = _customVisuals[chosen].MaxSpeed;
    }
    flight.ExtraSpeedMultiplier = 1;
    if (_animation)
        _animation->Play();
    for (const Ref<TrailRenderer>& trail : _trails) {
        trail->SetEnabled(true);
        trail->Lifetime = 0;
    }
    flight.NeedRestartTrail = !_trails.empty();
    for (const Ref<ParticleEmitter>& particles : _particleSystems)
        particles->Play();
    VisibilityChecker::Register(*this);
    flight.StartTime = BattleClock::Fixed();
    if (_offScreen || _maxWallCollisionsCount > 0)
        SetAllowOffscreen(true);
}

void Bullet::OnPush() {
    // Gathered at the first parking, which the pool's prespawning does, so that the first shot of a bullet made ahead
    // asks nothing of the heap.
    if (_colliders.empty() && _rigidBody2D)
        _colliders = _rigidBody2D->Colliders();
    _damagedBodyIds.clear();
    BulletFlight& flight = *_flight;
    // A trigger in flight may have changed the speed, which was the shot's; the next shot leaves at the template's.
    if (Prefab && Prefab.Get() != this)
        _maxSpeed = Prefab->_maxSpeed;
    // The homing that the flight ended with is where the next shot of this bullet starts.
    if (flight.Armed)
        _followTarget = flight.FollowTarget;
    flight.Armed = false;
    VisibilityChecker::Unregister(*this);
    _targetVector = Vector3::Zero;
    _target = nullptr;
    flight.OwnerVersion.reset();
    flight.WallCollisions = 0;
    if (_rigidBody2D) {
        _rigidBody2D->Velocity = Vector2::Zero;
        _rigidBody2D->AngularVelocity = 0;
        _rigidBody2D->SetSimulated(false);
    }
    flight.VelocityFromAnimation = {};
    flight.MaxTargetingVelocityFromAnimation = 0;
    flight.AngularVelocityFromAnimation = 0;
    flight.SpeedMultiplier = 1;
    if (_animation) {
        _animation->Rewind();
        _animation->Sample();
        _animation->Stop();
    }
    flight.AdditionalSpeed = Vector2::Zero;
    OnStopEvent();
    if (_body)
        _body->ClearOutgoingDamageItems();
    for (const Ref<TrailRenderer>& trail : _trails) {
        trail->Clear();
        trail->SetEnabled(false);
    }
    // Reserved at the first parking, which the pool's prespawning does, so that a warm battle allocates nothing here.
    _parkedRenderers.reserve(_renderers.size());
    for (const Ref<Renderer>& renderer : _renderers) {
        if (renderer && renderer->Enabled() &&
            std::ranges::find(_parkedRenderers, renderer) == _parkedRenderers.end()) {
            renderer->SetEnabled(false);
            _parkedRenderers.push_back(renderer);
        }
    }
    for (const Ref<ParticleEmitter>& particles : _particleSystems)
        particles->StopAndClear();
    Owner = nullptr;
    if (std::exchange(_counted, false) && _activeBulletsCount > 0)
        --_activeBulletsCount;
    if (_body)
        _body->OnBodyStop();
    for (const Ref<WeaponBase>& weapon : _weapons)
        weapon->SetPaused(true);
    PushEvent(Ref<Bullet>(this));
    PushEvent.Clear();
}

// Once-per-body memory

void Bullet::SaveDamagedBody(const corvane::Body& body) {
    if (_onceBodyDamaged && !IsDamagedBodySaved(body))
        _damagedBodyIds.push_back(body.GetBodyId());
}

bool Bullet::IsDamagedBodySaved(const corvane::Body& body) const {
    return _onceBodyDamaged && std::ranges::find(_damagedBodyIds, body.GetBodyId()) != _damagedBodyIds.end();
}

// Preloading

Routine Bullet::PreloadEnumerator(bool isAce) {
    const Ref<Bullet> used = isAce && _aceBullet ? _aceBullet : Ref<Bullet>(this);
    const int made = BulletPool::Instance().Prespawn(used);
    if (used->_body)
        co_yield used->_body->PreloadEnumerator(made);
    if (used->_poweredBullet && used->_poweredBullet != used)
        co_yield used->_poweredBullet->PreloadEnumerator(isAce);
    if (_hit)
        HitPool::Instance().Prespawn(_hit);
    co_yield DoPreloadEnumerator(isAce);
    if (!_onHitBonuses.empty())
        co_yield PreloadHelper::PreloadBonuses(_onHitBonuses);
    for (const Ref<WeaponBase>& weapon : _weapons)
        co_yield weapon->PreloadEnumerator(isAce);
}

Routine Bullet::PreloadInFlight(bool isAce, int count) {
    // A few at a time, so that the loading screen keeps moving.
    constexpr int AtATime = 8;
    const Ref<Bullet> used = isAce && _aceBullet ? _aceBullet : Ref<Bullet>(this);
    BulletPool::Instance().Reserve(used, count);
    for (int made; (made = BulletPool::Instance().MakeReserved(used, AtATime)) > 0;) {
        if (used->_body)
            co_yield used->_body->PreloadEnumerator(made);
        co_yield NextFrame{};
    }
}

// The pool's hooks and its loop

void BulletPool::OnPop(Bullet& instance) {
    PrefabPoolBase::OnPop(instance);
    if (instance.FixedUpdateToken() == Registry<Ref<Bullet>>::NoSlot) {
        const int slot = _activeBullets.Register(Ref<Bullet>(&instance));
        instance.SetFixedUpdateToken(slot);
        instance._flight.MoveTo(FlightAt(slot));
    }
}

void BulletPool::OnPush(Bullet& instance) {
    instance._flight.MoveHome();
    _activeBullets.Unregister(instance.FixedUpdateToken());
    instance.SetFixedUpdateToken(Registry<Ref<Bullet>>::NoSlot);
    PrefabPoolBase::OnPush(instance);
    instance.Node().SetPosition(ParkingPlace(instance.Prefab));
}

void BulletPool::DoAwake() {
    // Taken with the pool, while the mission loads, and not in the frame of the battle's first shot.
    FlightAt(SlotsAhead - 1);
}

void BulletPool::DoDestroy() {
    // The bullets may outlive the pool: each takes its flight back.
    for (int slot = 0; slot < _activeBullets.Count(); ++slot) {
        if (const Ref<Bullet>* bullet = _activeBullets.Peek(slot); bullet && *bullet) {
            (*bullet)->_flight.MoveHome();
            (*bullet)->SetFixedUpdateToken(Registry<Ref<Bullet>>::NoSlot);
        }
    }
    _activeBullets = {};
}

BulletFlight& BulletPool::FlightAt(int slot) {
    const auto block = static_cast<size_t>(slot / FlightsInABlock);
    while (_flights.size() <= block)
        _flights.push_back(std::make_unique<BulletFlight[]>(FlightsInABlock));
    return _flights[block][static_cast<size_t>(slot % FlightsInABlock)];
}

const BulletFlight* BulletPool::FlightIn(int slot) const {
    if (slot < 0 || slot >= _activeBullets.Count() || static_cast<size_t>(slot / FlightsInABlock) >= _flights.size())
        return nullptr;
    return &_flights[static_cast<size_t>(slot / FlightsInABlock)][static_cast<size_t>(slot % FlightsInABlock)];
}

Vector3 BulletPool::ParkingPlace(const Ref<Bullet>& prefab) {
    const auto [at, added] = _positions.try_emplace(prefab.Get(), _counter);
    if (added)
        ++_counter;
    return {static_cast<float>(at->second) * 100, -1000, 0};
}

ProfilerSampler BulletPool::Sampler("BulletPool");

namespace {
[[maybe_unused]] const bool bulletPoolSampled = (ProfilerSamplers::Enlist(BulletPool::Sampler), true);
} // namespace

void BulletPool::Prefetch(int slot) const {
    // A step reads the bullet's flight, which lies here in the order of the slots, and of the bullet only its life and
    // its first lines; then the lives of its body and moving body, those two themselves, and its object's world
    // rotation, which the last step's passes brought up to date, each elsewhere on the heap and each found through
    // the one before. Each is fetched a few turns before it is read, the lives first, and only through slots still
    // held.
    constexpr int ahead = 8;
    // The bullet's life takes the step's share, and its moving body its velocities: both are asked for to be written.
    constexpr int forWriting = 1;
    if (const Ref<Bullet>* bullet = _activeBullets.Peek(slot + ahead))
        __builtin_prefetch(bullet->GetLife(), forWriting);
    if (const BulletFlight* flight = FlightIn(slot + ahead * 3 / 4)) {
        corvane::Prefetch(flight->Body.GetLife());
        corvane::Prefetch(flight->Motion.GetLife());
        if (const Bullet* bullet = _activeBullets.Peek(slot + ahead * 3 / 4)->Get())
            bullet->PrefetchFront();
    }
    if (const BulletFlight* flight = FlightIn(slot + ahead / 2))
        if (const KinematicBody* motion = flight->Motion.Get()) {
            __builtin_prefetch(motion, forWriting);
            __builtin_prefetch(reinterpret_cast<const char*>(motion) + 64, forWriting);
        }
    if (const BulletFlight* flight = FlightIn(slot + ahead / 4)) {
        if (const corvane::Body* body = flight->Body.Get())
            body->PrefetchStep();
        if (const KinematicBody* motion = flight->Motion.Get(); motion && !motion->IsBeingDestroyed())
            motion->Node().PrefetchWorldRotation();
    }
}

void BulletPool::OnFixedUpdate(float deltaTime) {
    // In the order of the slots, which decides the order of the hits, the deaths and the draws of random numbers.
    for (int i = 0; i < _activeBullets.Count(); ++i) {
        Prefetch(i);
        // One share for the whole of the bullet's step, which may end its life or take it back to the pool.
        const Ref<Bullet>* slot = _activeBullets.Peek(i);
        const Ptr<Bullet> bullet = slot ? slot->Lock() : nullptr;
        if (!bullet)
            continue;
        try {
            bullet->Step(FlightAt(i), deltaTime);
        } catch (const std::exception& error) {
            Log::Exception(error, bullet->Location());
        }
    }
}

const Registered<Bullet::CustomVisual, Bullet> registered;

} // namespace corvane
