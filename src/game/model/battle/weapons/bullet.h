#pragma once

#include "base/math/vector.h"
#include "base/routine.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/engine_utils/camera/visibility_checker.h"
#include "game/ground/foundation/pools/prefab_pool_base.h"
#include "game/model/battle/combat/body_layer.h"
#include "game/model/battle/combat/damage_value.h"
#include "game/model/battle/weapons/weapon_data.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace corvane {

class Affector;
class AnimationPlayer;
class Body;
class BulletScriptAnimation;
class Collider;
class HitBase;
class IDamageScaler;
class KinematicBody;
class ParticleEmitter;
class Renderer;
class SpriteRenderer;
class TrailRenderer;
class WeaponBase;

// A pooled projectile: it flies straight, spins, homes on its target or flies to a point near it, bounces off the
// screen edges a set number of times, and ends by its lifetime, its owner's death, leaving the screen or a collision.
// Its body then returns it to the pool, where it waits parked below the play area.
class Bullet : public Component, public IPrefabPoolItem<Bullet>, public TrackedVisibilityItem {
public:
    // An alternative look, with the speed that goes with it.
    struct CustomVisual {
        float MaxSpeed = 0;
        Ref<SpriteRenderer> Visual;

        static void Describe(Fields<CustomVisual>& f);
    };

    static void Describe(Fields<Bullet>& f);

    // Bullets out of the pool, in the whole process.
    static uint32_t ActiveBulletsCount() { return _activeBulletsCount; }

    // The layer that a bullet fired by an owner on `ownerLayer` flies on.
    static BodyLayer GetBulletLayer(BodyLayer ownerLayer, bool fragile);

    // Arms a bullet just taken from the pool, placed and turned by its gun.
    void Init(const Ref<corvane::Body>& owner, BodyLayer layer, const Ref<corvane::Body>& target,
              const DamageValue& damage, const WeaponData& weaponBonus, std::span<IDamageScaler* const> damageScalers,
              int power, bool isAce);
    // Run by the pool once a physics step.
    void OnFixedUpdate(float deltaTime);
    Routine PreloadEnumerator(bool isAce);
    // Room in the pool for that many more of what it flies as, made while the mission loads, with what their bodies
    // preload.
    Routine PreloadInFlight(bool isAce, int count);
    // Seconds that it flies at most.
    float Lifetime() const { return _lifetime; }

    // What a bullet's step and the visibility pass read of it come first and together, so that a bullet in flight is
    // read in a few lines rather than across the whole object.

    // The field that bends and pushes it while it flies through; it holds one at a time, the first it entered.
    const Ref<Affector>& CurrentAffector() const { return _currentAffector; }
    void SetCurrentAffector(Ref<Affector> field);
    // The speed that its gun's ship lends it, added to its own unless the template says not to.
    Vector2 AdditionalSpeed() const { return _additionalSpeed; }
    void SetAdditionalSpeed(Vector2 value);

    // Its velocity in the plane along the heading `up`: the one way that both the pool's flight record and the whole
    // step work it out, so that the two give the same bits.
    static Vector2 FlightVelocity(Vector3 up, float maxSpeed, float speedMultiplier, float extraSpeedMultiplier,
                                  bool addsSpeed, Vector2 additionalSpeed, Vector2 fromAnimation);

protected:
    // Gathered from the template's hierarchy.
    std::vector<Ref<Renderer>> _renderers;
    Ref<corvane::Body> _body;
    Ref<KinematicBody> _rigidBody2D;
    std::vector<Ref<BulletScriptAnimation>> _bulletAnimations;
    float _maxSpeed = 100;
    float _rotationSpeed = 0;
    float _lifetime = 3;
    int32_t _maxWallCollisionsCount = 0;
    bool _followTarget = false;
    bool _followPoint = false;
    bool _applyAdditionalSpeedFromShip = true;

private:
    Ref<Affector> _currentAffector;
    Vector2 _additionalSpeed;
    bool _needRestartTrail = false;
    float _startTime = 0;
    float _speedMultiplier = 1;
    float _extraSpeedMultiplier = 1;
    float _angularVelocityFromAnimation = 0;
    Vector2 _velocityFromAnimation;
    std::optional<int> _ownerVersion;
    Ref<corvane::Body> _target;

public:
    // Raised at each step in which a point-seeking bullet gets no closer to its point.
    Signal<> OnEndTargeting;

    // Passes through what it hits, instead of being used up by it.
    bool IsEthereal() const { return _isEthereal; }
    void SetEthereal(bool value) { _isEthereal = value; }
    bool IsFragile() const { return _isFragile; }
    bool FollowTarget() const { return _followTarget; }
    void SetFollowTarget(bool value);
    float MaxSpeed() const { return _maxSpeed; }
    void SetMaxSpeed(float value);
    const Ref<Bullet>& AceBullet() const { return _aceBullet; }
    const Ref<Bullet>& PoweredBullet() const { return _poweredBullet; }
    const std::vector<BonusConfigLink>& OnHitBonuses() const { return _onHitBonuses; }
    // What it shows where it strikes; may be empty.
    const Ref<HitBase>& Hit() const { return _hit; }
    const Ref<corvane::Body>& Body() const { return _body; }
    // The weapons in the bullet's hierarchy, inactive ones included, gathered with the template.
    const std::vector<Ref<WeaponBase>>& Weapons() const { return _weapons; }
    const Ref<KinematicBody>& RigidBody2D() const { return _rigidBody2D; }
    Vector3 Velocity() const;
    int FixedUpdateToken() const { return _fixedUpdateToken; }
    void SetFixedUpdateToken(int token) { _fixedUpdateToken = token; }
    int SequenceRegistryToken() const { return _sequenceRegistryToken; }
    void SetSequenceRegistryToken(int token) { _sequenceRegistryToken = token; }
    void SetAllowOffscreen(bool value);
    void SetVelocityFromAnimation(Vector2 value);
    void SetMaxTargetingVelocityFromAnimation(float value) { _maxTargetingVelocityFromAnimation = value; }
    void SetAngularVelocityFromAnimation(float value);
    void SetExtraSpeedMultiplier(float value);
    int WallCollisionsCount() const { return _wallCollisionsCount; }

    // The memory of a bullet that damages each body once; others remember nothing and answer false.
    void SaveDamagedBody(const corvane::Body& body);
    bool IsDamagedBodySaved(const corvane::Body& body) const;

    int PrespawnCount() const override { return _prespawnCount; }
    float SpawnThreshold() const override { return 0; }
    void OnPop() override;
    void OnPush() override;
    // A clip may write its speed, spin or lifetime in flight: the pool's record must follow.
    void OnFieldsChanged() override { Unsettle(); }

    Ref<SceneObject> Self() const override { return &Node(); }
    std::span<const Ref<Renderer>> Renderers() const override { return _renderers; }
    bool ForceAllowOffscreen() const override { return false; }
    void OffScreen() override;

    // Run time.
    Ref<corvane::Body> Owner;
    WeaponData WeaponBonus;
    int32_t Power = 0;
    bool IsAce = false;

protected:
    virtual bool CanResetInterpolation() const { return false; }
    virtual void DoFixedUpdate(float deltaTime) {}
    virtual void DoAwake() {}
    virtual void OnStartEvent() {}
    virtual void OnStopEvent() {}
    virtual void OnBeforeWallCollision() {}
    virtual void OnAfterWallCollision() {}
    virtual Routine DoPreloadEnumerator(bool isAce) { co_return; }

    void OnPrepare() override;
    void OnCreate() override;
    void OnDisable() override;

    // Turns toward a point and gives back its projection on the game plane.
    Vector3 MoveToTarget(Vector3 point, float deltaTime);
    // Where the next step's velocity comes from.
    void UpdateVelocity();
    void ApplyAffector();
    // Whether this bullet's life has ended inside the step: the rest of the step must not touch it.
    bool Ended(int version) const;

private:
    friend class BulletPool;

    void Gather();
    // The step itself, for a caller that holds a share in the bullet.
    void Step(float deltaTime);
    // Asks for what a step reads of the bullet itself, ahead of its turn.
    void PrefetchFront() const;
    // Whether its step, as it stands, does no more than a straight flight: it ends by its lifetime, turns at its own
    // rate, and has no trail to restart, no animation, wall, field, target, owner's death or step of its kind to mind.
    bool FliesPlain() const;
    // Tells the pool that what its step reads may have changed.
    void Unsettle();

protected:
    // Authored.
    TagConfigLink _tag;
    int32_t _prespawnCount = 25;
    bool _interpolated = true;
    float _targetingSpeed = 0;
    float _randomRange = 0;
    bool _randomPoint = false;
    Vector3 _targetVector;
    bool _isEthereal = false;
    bool _isFragile = false;
    bool _destroyAfterOwnerDeath = false;
    bool _offScreen = false;
    DamageReason _lifetimeReason = DamageReason::Timeout;
    bool _onceBodyDamaged = true;
    Ref<Bullet> _aceBullet;
    Ref<Bullet> _poweredBullet;
    std::vector<CustomVisual> _customVisuals;
    std::vector<BonusConfigLink> _onHitBonuses;
    Ref<HitBase> _hit;
    Ref<SceneObject> _hitEffect;

    // Gathered from the template's hierarchy.
    Ref<AnimationPlayer> _animation;
    std::vector<Ref<TrailRenderer>> _trails;
    std::vector<float> _trailTimes;
    std::vector<Ref<ParticleEmitter>> _particleSystems;
    std::vector<Ref<WeaponBase>> _weapons;

private:
    static inline uint32_t _activeBulletsCount = 0;

    float _cachedDistance = -1;
    float _maxTargetingVelocityFromAnimation = 0;
    int _wallCollisionsCount = 0;
    static constexpr size_t DamagedBodiesReserved = 8;
    std::vector<uint32_t> _damagedBodyIds;
    int _fixedUpdateToken = -1;
    int _sequenceRegistryToken = -1;
    bool _needResetInterpolation = false;
    bool _counted = false;
    std::vector<Ref<Collider>> _colliders;
    // The pictures that parking switched off, to be switched on again at the next shot: a parked bullet is drawn
    // nowhere, so neither the culling nor the visibility pass of any frame need look at it.
    std::vector<Ref<Renderer>> _parkedRenderers;
};

} // namespace corvane
