#pragma once

#include "base/math/quaternion.h"
#include "base/math/vector.h"
#include "base/routine.h"
#include "base/signal.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/engine_utils/sound/remembered_chain.h"
#include "game/ground/engine_utils/transform_provider.h"
#include "game/model/battle/combat/body_layer.h"
#include "game/model/battle/combat/damage_value.h"
#include "game/model/battle/combat/target_type.h"
#include "game/model/battle/controller/gameplay_behaviour.h"
#include "game/model/battle/weapons/weapon_data.h"

#include <string>
#include <vector>

namespace corvane {

class AnimationPlayer;
class Body;
class BonusHolder;
class AlphaChanger;
class IBonusData;
class MaterialChanger;
class VisualChanger;
class ParticleEmitter;
class TargetSelectorBase;
class WeaponFilter;

enum class WeaponState : int32_t {
    None = 0, // Waiting for the start delay.
    Firing = 1,
    Delay = 2, // Cooling down after a burst.
    Wait = 3,  // Ready: an automatic weapon starts its next burst, a manual one waits for a trigger.
};
CORVANE_ENUM(WeaponState, None, Firing, Delay, Wait)

// The cycle that every weapon shares: start delay, bursts and cool-downs, manual triggers, targeting and turning,
// pausing and blocking, fire sounds and clips, and the effects and bonuses that a burst grants its owner. Guns,
// lasers and spawners fill in what a shot is.
class WeaponBase : public GameplayBehaviour, public ITransformProvider, public ILastFixedUpdateListener {
public:
    // What a weapon looks like; made anew on every Init.
    struct VisualSettings {
        int32_t Power = 0;
        bool IsAce = false;
    };

    static void Describe(Fields<WeaponBase>& f);

    Signal<WeaponBase&> FireStartEvent;
    Signal<WeaponBase&> FireStopEvent;
    Signal<WeaponBase&> WaitStartEvent;

    // For a new owner (may be none) and body layer.
    void Init(const Ref<Body>& owner, BodyLayer layer);
    // Computes the cool-down, then tells the subclass.
    void SetWeaponData(const WeaponData& data);
    void SetVisual(int power, bool isAce);
    // `force` for triggers that come from the co-op partner.
    void TriggerFire(bool force, bool waveLaser);
    void TriggerEndFire() { StopFire(); }
    bool Paused() const { return _paused; }
    void SetPaused(bool value);
    void SetTriggerBlocked(bool value);
    // A weapon in Delay counts as cooled down.
    void ResetTimer();
    // Begins the fire cycle anew: the timer, the start delay, the rotation pause, the fire state and the target.
    void RestartFireCycle() { ResetState(); }
    void ResetFireEvents();
    // What its bursts use, with room in the pools for what `copies` of it, on as many ships at once, can have in
    // flight.
    Routine PreloadEnumerator(bool isAce, int copies = 1);
    // Entry points for clip events.
    void OnFireCast();
    void OnRotationTrigger();
    void RotateToTarget(Vector3 direction, float time);

    bool IsFiring() const { return State == WeaponState::Firing; }
    // Ready for a manual trigger.
    bool CanTriggerFire() const;
    float WeaponTimer() const { return _weaponTimer; }
    const Ref<Body>& Target() const { return _target; }
    const Ref<corvane::BonusHolder>& BonusHolder() const { return _bonusHolder; }
    const Ref<WeaponFilter>& Filter() const { return _filter; }
    bool AllowTargeting() const;
    void SetAllowTargeting(bool value) { _allowTargeting = value; }
    bool CanFireToTarget() const;
    const ITransformProvider* TargetSelectorTransformProvider() const;
    // Toward the target with its lead, from the rest direction and within the sector if limited; rest without one.
    Vector3 GetTargetDirection(const Body* target) const;
    float OffsetInRow() const { return _offsetInRow; }
    void SetOffsetInRow(float value) { _offsetInRow = value; }

    Vector3 Position() const override;
    void SetPosition(Vector3 position) override;
    Quaternion Rotation() const override;
    void SetRotation(Quaternion rotation) override;
    void OnLastFixedUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::GameplayWeapon; }

    // Authored.
    corvane::TargetType TargetType = corvane::TargetType::EnemyShip;
    DamageValue Damage;
    float FireStartDelay = 0.1f;
    float FireStartAddRandomDelay = 0;
    float FireLength = 3; // 0 or less: no limit.
    float FireInterval = 1;
    float MaxRotationSpeed = 60; // Degrees a second.
    float MaxRotationSpeedAcceleration = 60;
    bool FixedFireStartPoint = false;
    bool WaitForTarget = false;
    bool StopFireOnTargetLost = false;
    bool LimitRotationToSector = false;
    bool AllowRotationReset = false;
    bool PredictTarget = true;
    float RotationTriggerDelta = 1; // Degrees.
    bool StartFireOnRotationTrigger = false;
    float PauseOnRotationTrigger = 0;
    bool AutoFire = true;
    int32_t MaxShootsAtOnce = 0; // Below 1: unlimited.
    bool AddShipVerticalSpeedToBullet = false;
    bool OffscreenShooting = false;
    int32_t PriceBoosterCount = 0;
    bool Overdrive = false;
    std::vector<EffectConfigLink> FireEffects;
    std::vector<BonusConfigLink> FireBonuses;
    SoundEventsChainLink OnGunEnableSound;
    SoundEventsChainLink OnGunDisableSound;
    SoundEventsChainLink OnFireStartSound;
    SoundEventsChainLink OnFireStopSound;
    SoundEventsChainLink OnSingleFireSound;
    bool NotStopSingleFireSound = false;
    bool ResetStateAfterDisable = false;
    bool DestroyAfterDisable = false;
    BodyLayer OverrideOwnerLayer = BodyLayer::None;
    float Offset = 0;
    bool DisallowFireWhenDead = false;
    TagConfigLink Tag;

    // Run time.
    Ref<Body> Owner;
    BodyLayer Layer = BodyLayer::None;
    float CalculatedFireInterval = 0;
    VisualSettings Visual;
    WeaponData Data;
    int32_t ShootsFired = 0;
    WeaponState State = WeaponState::None;

protected:
    virtual void OnWeaponDataChanged() {}
    // -1: none.
    virtual float BulletSpeed() const { return -1; }
    virtual void OnInit() {}
    virtual void OnFireStart() {}
    virtual void OnFireStop() {}
    virtual void DoFixedUpdate(float deltaTime) {}
    virtual void OnPauseChanged(bool value) {}
    virtual void ResetState();
    virtual Routine DoPreloadEnumerator(bool isAce) = 0;
    // Room in the pools for what `copies` of it can have in flight at once.
    virtual Routine PreloadInFlight(bool isAce, int copies) { co_return; }

    void OnPrepare() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // For the kinds.
    void DispatchFireEvent();
    // Shots left in this burst.
    int32_t MaxShoots() const;
    Vector3 FilteredPosition() const;
    Quaternion FilteredRotation() const;
    Vector3 Velocity() const;
    void StartFire();
    void StopFire();
    void AnimationCheckAndPlay(const std::string& clip);

private:
    bool UpdateTarget();
    void HandleRotation(float deltaTime);
    void UpdateState(float deltaTime);
    void CastCheck(float threshold);
    void StartWait();
    bool CanAutoStartFire() const;
    bool CanTriggerFireWithForce() const;
    bool OwnerAllowsTrigger() const;
    void OnBonusDestroyed(IBonusData& bonus);
    void PlayFireSound();
    void SetShootAnimation(bool isAce);
    void RotateToVector(Vector3 direction, float deltaTime);

    // Authored.
    Ref<AnimationPlayer> _animation;
    std::string _fireCastAnimationName;
    std::string _firePauseAnimationName;
    std::string _initAnimationName;
    std::string _fireStartAnimationName;
    float _fireCastTime = 0;
    bool _fireCastEnabled = true;
    bool _forceAnimate = false;
    bool _allowTargeting = false;
    bool _getTargetOnStartFire = false;
    bool _useOwnerAsTransformProvider = true;
    float _targetHoldTime = 0.2f;
    float _offsetInRow = 0;
    Ref<AnimationPlayer> _shootAnimation;
    AnimationClipLink _shootAnimationClip;
    AnimationClipLink _aceShootAnimationClip;
    Ref<ParticleEmitter> _shootParticleSystem;
    Ref<ParticleEmitter> _aceShootParticleSystem;
    bool _restartShootParticleSystem = false;

    // Gathered from the template's hierarchy.
    std::vector<Ref<AlphaChanger>> _alphaChangers;
    std::vector<Ref<MaterialChanger>> _materialChangers;
    std::vector<Ref<VisualChanger>> _visualChangers;
    Ref<TargetSelectorBase> _targetSelector;
    Ref<WeaponFilter> _filter;

    // Run time.
    float _weaponTimer = 0;
    float _fireStartRandomDelay = 0;
    Ref<Body> _target;
    Ref<Body> _lastTarget;
    float _targetHoldTimer = 0;
    float _rotationPauseTimer = 0;
    float _currentMaxRotationSpeed = 0;
    int32_t _lastRotationAngleSign = 0;
    bool _isFireSoundPlaying = false;
    bool _firstShotPlayed = false;
    bool _paused = false;
    bool _triggerBlocked = false;
    std::vector<Ref<IBonusData>> _bonusData;
    Ref<corvane::BonusHolder> _bonusHolder;
    Vector3 _fireStartPoint;
    Quaternion _fireStartRotation;
    Ref<ParticleEmitter> _shootParticle;
    std::string _shootAnimationName;
    RememberedChain _singleFireChain; // Followed on every shot.
};

} // namespace corvane
