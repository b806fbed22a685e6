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
#include <typeinfo>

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
    Power = power;
    IsAce = isAce;
    _currentAffector = nullptr;
    Owner = owner;
    _speedMultiplier = weaponBonus.BulletSpeedMultipier;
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
    _ownerVersion = _destroyAfterOwnerDeath && owner ? std::optional<int>(owner->Version()) : std::nullopt;
    _velocityFromAnimation = {};
    for (const Ref<BulletScriptAnimation>& animation : _bulletAnimations)
        if (animation)
            animation->OnStart(*this);
    UpdateVelocity();
    if (!_followTarget && _rigidBody2D)
        _rigidBody2D->AngularVelocity = _rotationSpeed + _angularVelocityFromAnimation;
    _wallCollisionsCount = 0;
    OnStartEvent();
    Unsettle();
}

void Bullet::PrefetchFront() const {
    // From the start of the object to the end of the fields that a step reads, which come first.
    const auto* front = reinterpret_cast<const char*>(this);
    // The target's life, behind its address, is read only by the bullets that home.
    const auto* last = reinterpret_cast<const char*>(&_target) + sizeof(void*);
    Prefetch(front, static_cast<size_t>(last - front));
}

bool Bullet::Ended(int version) const {
    return InPool || !_body || _body->Version() != version;
}

void Bullet::OnFixedUpdate(float deltaTime) {
    const Ptr<Bullet> held(this);
    Step(deltaTime);
}

void Bullet::Step(float deltaTime) {
    if (InPool || !_body || !_rigidBody2D)
        return;
    const int version = _body->Version();
    const float now = BattleClock::Fixed();
    if (now - _startTime > _lifetime) {
        SetAllowOffscreen(false);
        if (!_body->IsDead())
            _body->Kill(_lifetimeReason);
        return;
    }
    if (_ownerVersion && (!Owner || Owner->IsDead() || Owner->Version() != *_ownerVersion)) {
        _body->Kill(DamageReason::OwnerDeath);
        return;
    }
    if (_needRestartTrail && std::abs(now - _startTime) > 1e-5f) {
        for (size_t i = 0; i < _trails.size(); ++i)
            if (_trails[i])
                _trails[i]->Lifetime = _trailTimes[i];
        _needRestartTrail = false;
        Unsettle();
    }

    for (const Ref<BulletScriptAnimation>& animation : _bulletAnimations)
        if (animation)
            animation->FixedUpdateAnimation(*this, deltaTime);

    // Screen-edge bounces.
    if (_maxWallCollisionsCount >= 1) {
        if (_needResetInterpolation) {
            _rigidBody2D->IsInterpolated = _interpolated;
            _needResetInterpolation = false;
        }
        if (_wallCollisionsCount >= _maxWallCollisionsCount) {
            OnAfterWallCollision();
            if (Ended(version))
                return;
            SetAllowOffscreen(false);
        } else if (!_colliders.empty()) {
            Bounds bounds = _colliders.front()->WorldBounds();
            for (size_t i = 1; i < _colliders.size(); ++i)
                bounds.Encapsulate(_colliders[i]->WorldBounds());
            Vector2 v = _rigidBody2D->Velocity;
            const Rect screen = GameCamera::ScreenRect();
            bool hit = false;
            if ((v.x < 0 && bounds.Min().x < screen.XMin()) || (v.x > 0 && bounds.Max().x > screen.XMax())) {
                ++_wallCollisionsCount;
                v.x = -v.x;
                hit = true;
            }
            if ((v.y < 0 && bounds.Min().y < screen.YMin()) || (v.y > 0 && bounds.Max().y > screen.YMax())) {
                ++_wallCollisionsCount;
                v.y = -v.y;
                hit = true;
            }
            if (hit) {
                if (_wallCollisionsCount >= _maxWallCollisionsCount) {
                    // A bomb may go off here and be back in its pool: then its step is over.
                    OnBeforeWallCollision();
                    if (Ended(version))
                        return;
                }
                if (CanResetInterpolation()) {
                    _rigidBody2D->IsInterpolated = false;
                    _needResetInterpolation = true;
                }
                _rigidBody2D->SetRotation(std::atan2(v.y, v.x) * 180 / Math::Pi - 90);
            }
        }
    }

    UpdateVelocity();

    // Steering.
    if (_followTarget && TargetExtensions::IsValidTarget(_target.Get())) {
        _targetVector = Vector3::Zero;
        MoveToTarget(_target->Node().Position(), deltaTime);
    } else if (_followPoint && TargetExtensions::IsValidTarget(_target.Get())) {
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
        const float distance = Vector2::Distance(projected.XY(), _rigidBody2D->Position());
        if (_cachedDistance < 0)
            _cachedDistance = distance + 0.01f;
        if (distance >= _cachedDistance) {
            OnEndTargeting();
            if (Ended(version))
                return;
        }
        _cachedDistance = distance;
    } else {
        _rigidBody2D->AngularVelocity = _rotationSpeed + _angularVelocityFromAnimation;
    }
    ApplyAffector();

    DoFixedUpdate(deltaTime);
    if (Ended(version))
        return;
    _body->OnFixedUpdate();
}

void Bullet::UpdateVelocity() {
    if (!_rigidBody2D)
        return;
    // The heading is the up axis in the plane, which is what the body's rotation is read from: taking it as it stands
    // spares every bullet an angle and its way back on each step.
    _rigidBody2D->Velocity =
        FlightVelocity(_rigidBody2D->Node().Up(), _maxSpeed, _speedMultiplier, _extraSpeedMultiplier,
                       _applyAdditionalSpeedFromShip, _additionalSpeed, _velocityFromAnimation);
}

Vector2 Bullet::FlightVelocity(Vector3 up, float maxSpeed, float speedMultiplier, float extraSpeedMultiplier,
                               bool addsSpeed, Vector2 additionalSpeed, Vector2 fromAnimation) {
    const float length = Vector2(up.x, up.y).Length();
    const Vector2 forward = length > 0 ? Vector2(up.x / length, up.y / length) : Vector2(0, 1);
    Vector2 velocity = forward * (maxSpeed * speedMultiplier * extraSpeedMultiplier);
    if (addsSpeed)
        velocity += additionalSpeed;
    const Vector2 left(-forward.y, forward.x);
    return velocity + forward * fromAnimation.y + left * fromAnimation.x;
}

bool Bullet::FliesPlain() const {
    // A kind of its own may step on its own, bounce or end otherwise.
    if (typeid(*this) != typeid(Bullet) || InPool || !_body || !_rigidBody2D)
        return false;
    if (_ownerVersion || _needRestartTrail || _maxWallCollisionsCount >= 1 || _followTarget || _followPoint ||
        _currentAffector)
        return false;
    return std::ranges::none_of(_bulletAnimations,
                                [](const Ref<BulletScriptAnimation>& animation) { return animation != nullptr; });
}

void Bullet::Unsettle() {
    if (_fixedUpdateToken != Registry<BulletPool::Flight>::NoSlot)
        BulletPool::Instance().Settle(*this);
}

void Bullet::SetCurrentAffector(Ref<Affector> field) {
    _currentAffector = std::move(field);
    Unsettle();
}

void Bullet::SetAdditionalSpeed(Vector2 value) {
    _additionalSpeed = value;
    Unsettle();
}

void Bullet::SetFollowTarget(bool value) {
    _followTarget = value;
    Unsettle();
}

void Bullet::SetMaxSpeed(float value) {
    _maxSpeed = value;
    Unsettle();
}

void Bullet::SetVelocityFromAnimation(Vector2 value) {
    _velocityFromAnimation = value;
    Unsettle();
}

void Bullet::SetAngularVelocityFromAnimation(float value) {
    _angularVelocityFromAnimation = value;
    Unsettle();
}

void Bullet::SetExtraSpeedMultiplier(float value) {
    _extraSpeedMultiplier = value;
    Unsettle();
}

// A field turns the bullet, while it homes on a target too, and pushes it in its own frame.
void Bullet::ApplyAffector() {
    const Ref<Affector> field = _currentAffector;
    if (!field || !_rigidBody2D)
        return;
    const Vector3 at = Node().Position();
    _rigidBody2D->AngularVelocity += field->CurrentPower(at);
    const Vector3 up = _rigidBody2D->Node().Up();
    const float length = Vector2(up.x, up.y).Length();
    const Vector2 forward = length > 0 ? Vector2(up.x / length, up.y / length) : Vector2(0, 1);
    const Vector2 left(-forward.y, forward.x);
    const Vector2 push = field->CurrentSpeedAdditive(at);
    _rigidBody2D->Velocity = _rigidBody2D->Velocity + forward * push.y + left * push.x;
}

Vector3 Bullet::MoveToTarget(Vector3 point, float deltaTime) {
    const Vector3 projected = MathUtils::ProjectToCamera(point, 0);
    const Vector2 direction = (projected.XY() - _rigidBody2D->Position()).Normalized();
    const float heading = _rigidBody2D->Rotation() + 90;
    const float delta = Vector2::SignedAngle(Vector2::FromAngle(heading), direction);
    const float limit = _targetingSpeed + _maxTargetingVelocityFromAnimation;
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
    _needResetInterpolation = false;
    if (_body)
        _body->OnBodyStart();
    _cachedDistance = -1;
    if (!std::exchange(_counted, true))
        ++_activeBulletsCount;
    if (!_customVisuals.empty()) {
        const auto chosen = static_cast<size_t>(Random::Current().Range(0, static_cast<int>(_customVisuals.size())));
        for (size_t i = 0; i < _customVisuals.size(); ++i)
            if (_customVisuals[i].Visual)
                _customVisuals[i].Visual->SetEnabled(i == chosen);
        _maxSpeed = _customVisuals[chosen].MaxSpeed;
    }
    _extraSpeedMultiplier = 1;
    if (_animation)
        _animation->Play();
    for (const Ref<TrailRenderer>& trail : _trails) {
        trail->SetEnabled(true);
        trail->Lifetime = 0;
    }
    _needRestartTrail = !_trails.empty();
    for (const Ref<ParticleEmitter>& particles : _particleSystems)
        particles->Play();
    VisibilityChecker::Register(*this);
    _startTime = BattleClock::Fixed();
    if (_offScreen || _maxWallCollisionsCount > 0)
        SetAllowOffscreen(true);
}

void Bullet::OnPush() {
    // Gathered at the first parking, which the pool's prespawning does, so that the first shot of a bullet made ahead
    // asks nothing of the heap.
    if (_colliders.empty() && _rigidBody2D)
        _colliders = _rigidBody2D->Colliders();
    _damagedBodyIds.clear();
    // A trigger in flight may have changed the speed; the next shot leaves at the template's.
    if (Prefab && Prefab.Get() != this)
        _maxSpeed = Prefab->_maxSpeed;
    VisibilityChecker::Unregister(*this);
    _targetVector = Vector3::Zero;
    _target = nullptr;
    _ownerVersion.reset();
    _wallCollisionsCount = 0;
    if (_rigidBody2D) {
        _rigidBody2D->Velocity = Vector2::Zero;
        _rigidBody2D->AngularVelocity = 0;
        _rigidBody2D->SetSimulated(false);
    }
    _velocityFromAnimation = {};
    _maxTargetingVelocityFromAnimation = 0;
    _angularVelocityFromAnimation = 0;
    _speedMultiplier = 1;
    if (_animation) {
        _animation->Rewind();
        _animation->Sample();
        _animation->Stop();
    }
    _additionalSpeed = Vector2::Zero;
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
    // Switched off in flight, it is still stepped, from what it was reset to.
    Unsettle();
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
    // The whole step until the bullet is armed.
    if (instance.FixedUpdateToken() == Registry<Flight>::NoSlot) {
        const int slot = _activeBullets.Register(Flight{.Shot = Ref<Bullet>(&instance)});
        instance.SetFixedUpdateToken(slot);
    }
}

void BulletPool::OnPush(Bullet& instance) {
    _activeBullets.Unregister(instance.FixedUpdateToken());
    instance.SetFixedUpdateToken(Registry<Flight>::NoSlot);
    PrefabPoolBase::OnPush(instance);
    instance.Node().SetPosition(ParkingPlace(instance.Prefab));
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

void BulletPool::Settle(const Bullet& bullet) {
    const Flight* held = _activeBullets.Peek(bullet.FixedUpdateToken());
    if (!held)
        return;
    Flight flight{.Shot = held->Shot};
    if (bullet.FliesPlain()) {
        flight.Body = bullet._body;
        flight.Moving = bullet._rigidBody2D;
        flight.BodyAhead = bullet._body.Get();
        flight.MovingAhead = bullet._rigidBody2D.Get();
        flight.NodeAhead = &bullet._rigidBody2D->Node();
        flight.StartTime = bullet._startTime;
        flight.Lifetime = bullet._lifetime;
        flight.MaxSpeed = bullet._maxSpeed;
        flight.SpeedMultiplier = bullet._speedMultiplier;
        flight.ExtraSpeedMultiplier = bullet._extraSpeedMultiplier;
        flight.Spin = bullet._rotationSpeed + bullet._angularVelocityFromAnimation;
        flight.AdditionalSpeed = bullet._additionalSpeed;
        flight.FromAnimation = bullet._velocityFromAnimation;
        flight.AddsSpeed = bullet._applyAdditionalSpeedFromShip;
        flight.Plain = true;
    }
    _activeBullets.Set(bullet.FixedUpdateToken(), std::move(flight));
}

// What Bullet::Step does for a bullet that flies plain, in the same order, read from the record.
bool BulletPool::StepPlain(const Flight& flight) {
    corvane::Body* body = flight.Body.Get();
    KinematicBody* moving = flight.Moving.Get();
    // Its end by its lifetime is the whole step's.
    if (!body || !moving || BattleClock::Fixed() - flight.StartTime > flight.Lifetime)
        return false;
    moving->Velocity = Bullet::FlightVelocity(moving->Node().Up(), flight.MaxSpeed, flight.SpeedMultiplier,
                                              flight.ExtraSpeedMultiplier, flight.AddsSpeed, flight.AdditionalSpeed,
                                              flight.FromAnimation);
    moving->AngularVelocity = flight.Spin;
    body->OnFixedUpdate();
    return true;
}

void BulletPool::OnFixedUpdate(float deltaTime) {
    // The step of a bullet that flies plain reads its record, the lives of its two bodies, those two and its object's
    // heading, all of which its record says where to find: they are fetched together a few turns ahead. The whole step
    // reads its life, the front of the bullet, then its object and the lives of its body and its moving body, and
    // those two themselves, each found through the one before: each is fetched a few turns before it is read, the
    // bullet's life first and the two bodies last, and only through slots still held.
    constexpr int ahead = 8;
    for (int i = 0; i < _activeBullets.Count(); ++i) {
        if (const Flight* soon = _activeBullets.Peek(i + ahead)) {
            if (soon->Plain) {
                Prefetch(soon->Body.GetLife());
                Prefetch(soon->Moving.GetLife());
                soon->BodyAhead->PrefetchStep();
                Prefetch(soon->MovingAhead, 128);
                soon->NodeAhead->PrefetchWorldRotation();
            } else {
                Prefetch(soon->Shot.GetLife());
            }
        }
        if (const Flight* soon = _activeBullets.Peek(i + ahead * 3 / 4); soon && !soon->Plain) {
            if (const Bullet* bullet = soon->Shot.Get())
                bullet->PrefetchFront();
        }
        if (const Flight* soon = _activeBullets.Peek(i + ahead / 2); soon && !soon->Plain) {
            if (const Bullet* bullet = soon->Shot.Get()) {
                Prefetch(bullet->_body.GetLife());
                Prefetch(bullet->_rigidBody2D.GetLife());
                // Its heading is read off its object's world rotation, which the last step's passes brought up to
                // date.
                if (!bullet->IsBeingDestroyed())
                    bullet->Node().PrefetchWorldRotation();
            }
        }
        if (const Flight* soon = _activeBullets.Peek(i + ahead / 4); soon && !soon->Plain) {
            if (const Bullet* bullet = soon->Shot.Get()) {
                if (const corvane::Body* body = bullet->_body.Get())
                    body->PrefetchStep();
                Prefetch(bullet->_rigidBody2D.Get(), 128);
            }
        }
        // A plain flight's step does not ask whether the bullet is still there, which would read its life: the
        // record goes with the bullet, and the step asks after its two bodies.
        const Flight* flight = _activeBullets.Peek(i);
        if (!flight)
            continue;
        if (flight->Plain) {
            try {
                if (StepPlain(*flight))
                    continue;
            } catch (const std::exception& error) {
                // The step may have taken the bullet back to the pool, and another may hold its slot by now.
                const Flight* now = _activeBullets.Peek(i);
                const Bullet* shot = now ? now->Shot.Get() : nullptr;
                Log::Exception(error, shot ? shot->Location() : std::string("BulletPool"));
                continue;
            }
        }
        // One share for the whole of the bullet's step, which may end its life or take it back to the pool. A plain
        // flight that gave way to it has changed nothing.
        const Ptr<Bullet> bullet = flight->Shot.Lock();
        if (!bullet)
            continue;
        try {
            bullet->Step(deltaTime);
        } catch (const std::exception& error) {
            Log::Exception(error, bullet->Location());
        }
    }
}

const Registered<Bullet::CustomVisual, Bullet> registered;

} // namespace corvane
