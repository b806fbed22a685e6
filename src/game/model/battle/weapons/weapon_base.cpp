/*
 * Runs the firing cycle shared by all weapons, along with targeting, turning, sounds and
 * animations. Init binds the weapon to an owner and resets it; after that each fixed update finds
 * a target, turns toward it, steps the state machine and then calls the subclass's DoFixedUpdate.
 * The states go from None to Wait, Firing, Delay and back to Wait, all timed by one timer that
 * restarts with each burst's start and end. StartFire and StopFire are the two ends of a burst and
 * call the subclass hooks, while subclasses report each shot through DispatchFireEvent, whose
 * count can end the burst.
 */
#include "game/model/battle/weapons/weapon_base.h"

#include "base/fields/fields.h"
#include "base/math/random.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/engine_utils/camera/math_utils.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/model/battle/collectables/preload_helper.h"
#include "game/model/battle/combat/appearance_changers.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/battle/targeting/target_helper.h"
#include "game/model/battle/targeting/target_selector.h"
#include "game/model/battle/weapons/weapon_filter.h"

#include <cmath>
#include <limits>

namespace corvane {

void BonusWeaponParams::Describe(Fields<BonusWeaponParams>& f) {
    f("DamageMultiplier", &BonusWeaponParams::DamageMultiplier);
    f("FireRateMultiplier", &BonusWeaponParams::FireRateMultiplier);
    f("BulletSpeedMultiplier", &BonusWeaponParams::BulletSpeedMultiplier);
    f("SpecialFireIntervalMultiplier", &BonusWeaponParams::SpecialFireIntervalMultiplier);
}

void WeaponBase::Describe(Fields<WeaponBase>& f) {
    f("TargetType", &WeaponBase::TargetType);
    f("Damage", &WeaponBase::Damage);
    f("FireStartDelay", &WeaponBase::FireStartDelay);
    f("FireStartAddRandomDelay", &WeaponBase::FireStartAddRandomDelay);
    f("Animation", &WeaponBase::_animation);
    f("FireCastAnimationName", &WeaponBase::_fireCastAnimationName);
    f("FirePauseAnimationName", &WeaponBase::_firePauseAnimationName);
    f("InitAnimationName", &WeaponBase::_initAnimationName);
    f("FireStartAnimationName", &WeaponBase::_fireStartAnimationName);
    f("FireCastTime", &WeaponBase::_fireCastTime);
    f("FireCastEnabled", &WeaponBase::_fireCastEnabled);
    f("ForceAnimate", &WeaponBase::_forceAnimate);
    f("FireLength", &WeaponBase::FireLength);
    f("FireInterval", &WeaponBase::FireInterval);
    f("MaxRotationSpeed", &WeaponBase::MaxRotationSpeed);
    f("MaxRotationSpeedAcceleration", &WeaponBase::MaxRotationSpeedAcceleration);
    f("FixedFireStartPoint", &WeaponBase::FixedFireStartPoint);
    f("AllowTargeting", &WeaponBase::_allowTargeting);
    f("WaitForTarget", &WeaponBase::WaitForTarget);
    f("GetTargetOnStartFire", &WeaponBase::_getTargetOnStartFire);
    f("UseOwnerAsTransformProvider", &WeaponBase::_useOwnerAsTransformProvider);
    f("StopFireOnTargetLost", &WeaponBase::StopFireOnTargetLost);
    f("LimitRotationToSector", &WeaponBase::LimitRotationToSector);
    f("AllowRotationReset", &WeaponBase::AllowRotationReset);
    f("PredictTarget", &WeaponBase::PredictTarget);
    f("RotationTriggerDelta", &WeaponBase::RotationTriggerDelta);
    f("StartFireOnRotationTrigger", &WeaponBase::StartFireOnRotationTrigger);
    f("PauseOnRotationTrigger", &WeaponBase::PauseOnRotationTrigger);
    f("TargetHoldTime", &WeaponBase::_targetHoldTime);
    f("AutoFire", &WeaponBase::AutoFire);
    f("MaxShootsAtOnce", &WeaponBase::MaxShootsAtOnce);
    f("AddShipVerticalSpeedToBullet", &WeaponBase::AddShipVerticalSpeedToBullet);
    f("OffscreenShooting", &WeaponBase::OffscreenShooting);
    f("PriceBoosterCount", &WeaponBase::PriceBoosterCount);
    f("Overdrive", &WeaponBase::Overdrive);
    f("FireEffects", &WeaponBase::FireEffects);
    f("FireBonuses", &WeaponBase::FireBonuses);
    f("OnGunEnableSound", &WeaponBase::OnGunEnableSound);
    f("OnGunDisableSound", &WeaponBase::OnGunDisableSound);
    f("OnFireStartSound", &WeaponBase::OnFireStartSound);
    f("OnFireStopSound", &WeaponBase::OnFireStopSound);
    f("OnSingleFireSound", &WeaponBase::OnSingleFireSound);
    f("NotStopSingleFireSound", &WeaponBase::NotStopSingleFireSound);
    f("ResetStateAfterDisable", &WeaponBase::ResetStateAfterDisable);
    f("DestroyAfterDisable", &WeaponBase::DestroyAfterDisable);
    f("OverrideOwnerLayer", &WeaponBase::OverrideOwnerLayer);
    f("Offset", &WeaponBase::Offset);
    f("OffsetInRow", &WeaponBase::_offsetInRow);
    f("DisallowFireWhenDead", &WeaponBase::DisallowFireWhenDead);
    f("Tag", &WeaponBase::Tag);
    f("ShootAnimation", &WeaponBase::_shootAnimation);
    f("ShootAnimationClip", &WeaponBase::_shootAnimationClip);
    f("AceShootAnimationClip", &WeaponBase::_aceShootAnimationClip);
    f("ShootParticleSystem", &WeaponBase::_shootParticleSystem);
    f("AceShootParticleSystem", &WeaponBase::_aceShootParticleSystem);
    f("RestartShootParticleSystem", &WeaponBase::_restartShootParticleSystem);
    f("TargetSelector", &WeaponBase::_targetSelector);
    f("Filter", &WeaponBase::_filter);
}

namespace {

// A bound of zero or less gives no delay and takes no number from the generator. A new delay is
// drawn for each wait: on Init, on a reset and at the end of each burst.
float DrawRandomDelay(float bound) {
    return bound > 0 ? Random::Current().Range(0.0f, bound) : 0.0f;
}

void PlaySound(const SoundEventsChainLink& sound, SoundScope scope) {
    if (!sound)
        return;
    if (const Ref<ISoundManager> sounds = AppController::Sound())
        sounds->Execute(sound.Config().Get(), std::move(scope));
}

// The variant for the sound of single shots: the chain to play comes from what the weapon
// remembers, not straight from the link.
void PlaySound(const SoundEventsChainLink& sound, RememberedChain& chain, SoundScope scope) {
    if (!sound)
        return;
    if (const Ref<ISoundManager> sounds = AppController::Sound())
        sounds->Execute(chain.Get(sound).Get(), std::move(scope));
}

// Degrees, positive clockwise, on the game plane.
float ClockwiseAngle(Vector3 from, Vector3 to) {
    // Turning from up to right gives 90. Rotations about z count the other way, which is why
    // callers negate this angle before passing it to Euler.
    return -Vector2::SignedAngle(from.XY(), to.XY());
}

} // namespace

// Companions of the template

void WeaponBase::OnCreate() {
    // A weapon added at run time has no template to have gathered from.
    if (!_filter && !_targetSelector)
        OnPrepare();
}

// Fills fields that are still empty, so references set earlier are kept. The filter is the
// exception: if the node has any, the last one replaces whatever was set.
void WeaponBase::OnPrepare() {
    if (!_targetSelector)
        _targetSelector = Node().GetComponent<TargetSelectorBase>();
    if (_alphaChangers.empty())
        _alphaChangers = Node().GetComponents<AlphaChanger>();
    if (_materialChangers.empty())
        _materialChangers = Node().GetComponents<MaterialChanger>();
    if (_visualChangers.empty())
        _visualChangers = Node().GetComponents<VisualChanger>();
    const std::vector<Ref<WeaponFilter>> filters = Node().GetComponents<WeaponFilter>();
    if (!filters.empty())
        _filter = filters.back();
}

// Lifecycle

void WeaponBase::OnEnable() {
    LoopManager::Register(this);
    // Until SetShootAnimation has picked one of the two emitters, either could be running, so both
    // are stopped.
    if (_shootParticle) {
        _shootParticle->Stop();
    } else {
        if (_shootParticleSystem)
            _shootParticleSystem->Stop();
        if (_aceShootParticleSystem)
            _aceShootParticleSystem->Stop();
    }
}

void WeaponBase::OnDisable() {
    // Lets the gun-enable sound play again with the first burst after the weapon comes back.
    _firstShotPlayed = false;
    LoopManager::Unregister(this);
    if (OnGunDisableSound) {
        PlaySound(OnGunDisableSound, Ref<Object>(this));
        // The disable sound takes the place of the fire-stop sound: with the flag cleared,
        // StopFire below doesn't play the second one.
        _isFireSoundPlaying = false;
    }
    StopFire();
    if (_shootAnimation && !_shootAnimationName.empty())
        _shootAnimation->Stop(_shootAnimationName);
    // StopFire leaves the weapon in Delay. The reset puts it back to None, so FireStartDelay
    // applies again when it is next enabled.
    if (ResetStateAfterDisable) {
        if (_animation && _animation->IsPlaying())
            AnimationCheckAndPlay(_firePauseAnimationName);
        ResetState();
    }
    // This comes last, because the node may be destroyed or back in a pool afterwards.
    if (DestroyAfterDisable)
        DestroyOrMoveToPool(&Node());
}

void WeaponBase::OnDestroy() {
    if (const Ref<ISoundManager> sounds = AppController::Sound())
        sounds->Stop(SoundScope(this));
}

// Also serves a weapon that is used again, so it clears what an earlier owner or burst left
// behind. The changers gathered by OnPrepare must be in place by now, since they are applied to
// the new layer here.
void WeaponBase::Init(const Ref<Body>& owner, BodyLayer layer) {
    Visual = VisualSettings{};
    SetPaused(false);
    _triggerBlocked = false;
    Owner = owner;
    Layer = OverrideOwnerLayer != BodyLayer::None ? OverrideOwnerLayer : layer;
    for (const Ref<AlphaChanger>& changer : _alphaChangers)
        if (changer)
            changer->Apply(Layer);
    for (const Ref<MaterialChanger>& changer : _materialChangers)
        if (changer)
            changer->Apply(Layer);
    for (const Ref<VisualChanger>& changer : _visualChangers)
        if (changer)
            changer->Apply(Layer);
    Data = WeaponData::Default;
    // A multiplier above 1 shortens the wait: 3 seconds at 1.5 becomes 2. Zero and negative
    // intervals are kept as they are, because UpdateState reads them as no automatic return from
    // Delay.
    CalculatedFireInterval = FireInterval > 0 ? FireInterval / Data.SpecialFireIntervalMultiplier : FireInterval;
    // A selector on the weapon's own node wins over the owner's. With neither, the weapon has no
    // selector and AllowTargeting is false.
    if (const Ref<TargetSelectorBase> own = Node().GetComponent<TargetSelectorBase>())
        _targetSelector = own;
    else
        _targetSelector = owner ? owner->TargetSelector() : nullptr;
    State = WeaponState::None;
    _weaponTimer = 0;
    _fireStartRandomDelay = DrawRandomDelay(FireStartAddRandomDelay);
    _rotationPauseTimer = 0;
    // The weapon unsubscribes before it forgets these bonuses; otherwise their later end would
    // still call back into it.
    for (const Ref<IBonusData>& bonus : _bonusData)
        if (bonus)
            bonus->DestroyEvent.RemoveAll(corvane::Owner(this));
    _bonusData.clear();
    if (owner)
        _bonusHolder = owner->BonusHolder();
    _lastTarget = nullptr;
    AnimationCheckAndPlay(_initAnimationName);
    // The subclass hook runs last, so it sees the owner, layer, data and state already set.
    OnInit();
}

void WeaponBase::SetWeaponData(const WeaponData& data) {
    Data = data;
    CalculatedFireInterval = FireInterval > 0 ? FireInterval / Data.SpecialFireIntervalMultiplier : FireInterval;
    OnWeaponDataChanged();
}

// Sets the state directly, with no OnFireStop, no FireStopEvent and no removal of bonuses. Where a
// burst has to end with those, StopFire must run first, as in OnDisable.
void WeaponBase::ResetState() {
    _weaponTimer = 0;
    _fireStartRandomDelay = DrawRandomDelay(FireStartAddRandomDelay);
    _rotationPauseTimer = 0;
    State = WeaponState::None;
    _fireCastEnabled = true;
    _lastTarget = nullptr;
}

// Makes the interval count as already served. In Delay just the random part is left: with an
// interval of 2 and a random delay of 0.3, the weapon reaches Wait after 0.3 seconds.
void WeaponBase::ResetTimer() {
    _weaponTimer = CalculatedFireInterval;
}

void WeaponBase::ResetFireEvents() {
    FireStartEvent.Clear();
    FireStopEvent.Clear();
}

void WeaponBase::SetPaused(bool value) {
    if (_paused == value)
        return;
    _paused = value;
    // Done before the resume steps below, so a weapon that resets is no longer firing and its
    // particles stay off.
    if (!value && ResetStateAfterDisable)
        ResetState();
    if (value) {
        if (IsFiring() && _shootParticle && _shootParticle->IsAlive())
            _shootParticle->Stop();
        // _isFireSoundPlaying stays set through the pause. It is what tells the resume branch to
        // start the fire sound again.
        if (_isFireSoundPlaying)
            PlaySound(OnFireStopSound, Ref<Object>(this));
        if (OnGunDisableSound && _firstShotPlayed) {
            PlaySound(OnGunDisableSound, Ref<Object>(this));
            _firstShotPlayed = false;
        }
    } else {
        if (IsFiring() && _shootParticle && !_shootParticle->IsAlive())
            _shootParticle->Play();
        if (_isFireSoundPlaying)
            PlayFireSound();
    }
    OnPauseChanged(value);
}

// Blocks triggered shots alone; a weapon with AutoFire doesn't look at this flag.
void WeaponBase::SetTriggerBlocked(bool value) {
    if (_triggerBlocked == value)
        return;
    _triggerBlocked = value;
    if (!value && ResetStateAfterDisable)
        ResetState();
}

Routine WeaponBase::PreloadEnumerator(bool isAce, int copies) {
    co_yield DoPreloadEnumerator(isAce);
    co_yield PreloadInFlight(isAce, copies);
    co_yield PreloadHelper::PreloadEffects(FireEffects);
    co_yield PreloadHelper::PreloadBonuses(FireBonuses);
}

// The cycle

void WeaponBase::OnLastFixedUpdate(float deltaTime) {
    // A pause freezes the whole cycle: the timer advances in UpdateState, so a burst or a delay
    // continues from where it stood.
    if (_paused)
        return;
    _targetHoldTimer -= deltaTime;
    if (AllowTargeting()) {
        // A held target is kept while its hold time runs and the selector still accepts it.
        // Otherwise a new search starts and the hold time begins again, whether or not it found
        // anything. With _targetHoldTime at 0 the search runs each update.
        bool found = _targetHoldTime > 0 && _targetHoldTimer > 0 &&
                     _targetSelector->ValidateTarget(_target.Get(), TargetSelectorTransformProvider());
        // With _getTargetOnStartFire, an idle weapon doesn't search; StartFire picks the target,
        // and searches go on during the burst.
        if (!found && !(_getTargetOnStartFire && !IsFiring())) {
            found = UpdateTarget();
            _targetHoldTimer = _targetHoldTime;
        }
        // After a failed search there is no target, so with AllowRotationReset the weapon turns
        // back to its rest direction.
        if (found || AllowRotationReset)
            HandleRotation(deltaTime);
        // A switch to another target counts as losing the first one. _lastTarget is updated after
        // this check, so the comparison is with the previous update.
        if (IsFiring() && StopFireOnTargetLost && (!found || _target != _lastTarget))
            StopFire();
        _lastTarget = _target;
    }
    // The state moves first, so a burst that starts in this update gets its first DoFixedUpdate at
    // once.
    UpdateState(deltaTime);
    DoFixedUpdate(deltaTime);
}

void WeaponBase::HandleRotation(float deltaTime) {
    const Vector3 direction = GetTargetDirection(_target.Get());
    if (_rotationPauseTimer > 0) {
        _rotationPauseTimer -= deltaTime;
        // The update in which the pause runs out already turns the weapon, by a full step.
        if (_rotationPauseTimer <= 0)
            RotateToVector(direction, deltaTime);
    } else {
        RotateToVector(direction, deltaTime);
    }
}

// Follows as many transitions as are due in one update. With no start delay, AutoFire and a
// one-shot limit, a plain weapon can go from None through Wait and Firing to Delay in a single
// call.
void WeaponBase::UpdateState(float deltaTime) {
    _weaponTimer += deltaTime;
    bool ran[4] = {};
    while (true) {
        const WeaponState state = State;
        const auto index = static_cast<size_t>(state);
        // Each state is handled at most once per call. Without this, very short delays and bursts
        // could keep the loop going round. The bound also guards the array against a state value
        // outside the four.
        if (index >= 4 || ran[index])
            return;
        ran[index] = true;
        switch (state) {
        case WeaponState::None:
            if (_fireCastTime > 0)
                CastCheck(FireStartDelay);
            if (_weaponTimer >= FireStartDelay + _fireStartRandomDelay)
                StartWait();
            break;
        case WeaponState::Delay:
            // Without a positive interval the weapon stays in Delay, so AutoFire gives one burst
            // and further ones need a trigger or a reset.
            if (CalculatedFireInterval <= 0)
                break;
            if (_fireCastTime > 0)
                CastCheck(CalculatedFireInterval);
            if (_weaponTimer >= CalculatedFireInterval + _fireStartRandomDelay)
                StartWait();
            break;
        case WeaponState::Wait:
            if (CanAutoStartFire())
                StartFire();
            break;
        case WeaponState::Firing:
            // With neither a length nor a shot limit, the burst lasts until something outside this
            // switch stops it.
            if ((FireLength > 0 && _weaponTimer >= FireLength) ||
                (MaxShootsAtOnce >= 1 && ShootsFired >= MaxShootsAtOnce))
                StopFire();
            break;
        }
        if (State == state)
            return;
    }
}

// Plays the cast animation ahead of the shot, once per burst; StartFire arms it again. With a
// threshold of 2, a cast time of 0.5 and a random delay of 0.3, the cast starts at 1.8 and the
// wait ends at 2.3.
void WeaponBase::CastCheck(float threshold) {
    if (_fireCastEnabled && _weaponTimer >= threshold - _fireCastTime + _fireStartRandomDelay) {
        AnimationCheckAndPlay(_fireCastAnimationName);
        _fireCastEnabled = false;
    }
}

void WeaponBase::StartWait() {
    State = WeaponState::Wait;
    WaitStartEvent(*this);
}

bool WeaponBase::CanAutoStartFire() const {
    if (!AutoFire)
        return false;
    if (AllowTargeting() && WaitForTarget)
        return TargetExtensions::IsValidTarget(_target.Get());
    return true;
}

void WeaponBase::StartFire() {
    // Both must be read before the state becomes Firing. After that, with FixedFireStartPoint, the
    // filtered getters return these saved values, which would still be those of the last burst.
    _fireStartPoint = FilteredPosition();
    _fireStartRotation = FilteredRotation();
    State = WeaponState::Firing;
    _weaponTimer = 0;
    ShootsFired = 0;
    if (_bonusHolder) {
        // The added bonuses are remembered so that StopFire can take back exactly these. The
        // subscription drops a bonus that ends on its own earlier.
        const auto remember = [this](const std::vector<Ref<IBonusData>>& bonuses) {
            for (const Ref<IBonusData>& bonus : bonuses) {
                if (!bonus)
                    continue;
                _bonusData.push_back(bonus);
                bonus->DestroyEvent.Add(this, &WeaponBase::OnBonusDestroyed);
            }
        };
        if (!FireEffects.empty())
            remember(_bonusHolder->Add(FireEffects, SlotKind::None));
        if (!FireBonuses.empty())
            remember(_bonusHolder->Add(FireBonuses, SlotKind::None));
    }
    PlayFireSound();
    _isFireSoundPlaying = true;
    _fireCastEnabled = true;
    AnimationCheckAndPlay(_fireStartAnimationName);
    // The target is found before OnFireStart, so a shot fired from that hook can already aim at
    // it.
    if (AllowTargeting() && _getTargetOnStartFire)
        UpdateTarget();
    OnFireStart();
    FireStartEvent(*this);
}

void WeaponBase::OnBonusDestroyed(IBonusData& bonus) {
    bonus.DestroyEvent.RemoveAll(corvane::Owner(this));
    std::erase_if(_bonusData, [&](const Ref<IBonusData>& held) { return held.Get() == &bonus; });
}

// Doesn't check that a burst is running: OnDisable calls it on idle weapons too, and they then
// also get OnFireStop and FireStopEvent.
void WeaponBase::StopFire() {
    if (_bonusHolder && !_bonusData.empty()) {
        // The list is moved out and the subscriptions dropped before the removal, so a bonus that
        // reports its end meanwhile can't change the list being worked through.
        std::vector<Ref<IBonusData>> bonuses = std::move(_bonusData);
        _bonusData.clear();
        for (const Ref<IBonusData>& bonus : bonuses)
            if (bonus)
                bonus->DestroyEvent.RemoveAll(corvane::Owner(this));
        _bonusHolder->Remove(bonuses);
        bonuses.clear();
        _bonusData = std::move(bonuses); // Keep the list's storage for the next burst.
    }
    _target = nullptr;
    _lastTarget = nullptr;
    State = WeaponState::Delay;
    // The interval counts from the end of the burst: a length of 1 and an interval of 2 give a
    // burst every 3 seconds, plus the random delay.
    _weaponTimer = 0;
    _fireStartRandomDelay = DrawRandomDelay(FireStartAddRandomDelay);
    // Looping particles would run on without end, so they are stopped; one-shot ones are left to
    // play out.
    for (const Ref<ParticleEmitter>& particles : {_shootParticleSystem, _aceShootParticleSystem})
        if (particles && particles->IsAlive() && particles->Loop)
            particles->Stop();
    if (_isFireSoundPlaying) {
        PlaySound(OnFireStopSound, Ref<Object>(this));
        _isFireSoundPlaying = false;
    }
    OnFireStop();
    FireStopEvent(*this);
}

// There are three ways in. A plain trigger needs a weapon that is ready, force skips the rest of
// the interval, and waveLaser skips every check, including the block and a dead owner. One second
// into a 3-second interval, a plain trigger is refused and a forced one fires.
void WeaponBase::TriggerFire(bool force, bool waveLaser) {
    if (!CanTriggerFire() && !(force && CanTriggerFireWithForce()) && !waveLaser)
        return;
    // Overdrive is used after the checks above, so a refused trigger costs none. Forced shots
    // don't use it.
    if (!force && Overdrive) {
        IGameplayContext* context = ContextNullable();
        const Ref<IGameplayOverdriveSystem> overdrive = context ? context->Overdrive() : nullptr;
        if (!overdrive || !overdrive->Use())
            return;
    }
    StartFire();
}

bool WeaponBase::OwnerAllowsTrigger() const {
    return !DisallowFireWhenDead || !Owner || !Owner->IsDead();
}

// The random delay isn't counted here, so a trigger can fire as soon as the interval is over,
// while the state is still Delay.
bool WeaponBase::CanTriggerFire() const {
    const bool ready =
        State == WeaponState::Wait || (State == WeaponState::Delay && _weaponTimer >= CalculatedFireInterval);
    return !AutoFire && ready && !_triggerBlocked && OwnerAllowsTrigger();
}

// None isn't accepted, so force can't cut short the start delay after Init or a reset.
bool WeaponBase::CanTriggerFireWithForce() const {
    const bool ready = State == WeaponState::Delay || State == WeaponState::Wait;
    return !AutoFire && ready && !_triggerBlocked && OwnerAllowsTrigger();
}

void WeaponBase::DispatchFireEvent() {
    // This count is what UpdateState compares with MaxShootsAtOnce, so a subclass that doesn't
    // report its shots here never reaches that limit.
    ++ShootsFired;
    if (_shootAnimation && !_shootAnimationName.empty())
        _shootAnimation->CrossFadeQueued(_shootAnimationName, 0.3f, QueueMode::PlayNow);
    if (_shootParticle && (_restartShootParticleSystem || !_shootParticle->IsPlaying()))
        _shootParticle->Play();
    // OnDestroy stops the sounds scoped to this weapon. An empty scope leaves the shot sound
    // untied to it.
    PlaySound(OnSingleFireSound, _singleFireChain, NotStopSingleFireSound ? SoundScope() : SoundScope(this));
}

// Shots left in this burst: with a limit of 5 and 3 fired, 2. Without a limit it returns the
// largest int32_t, so adding to the result would overflow.
int32_t WeaponBase::MaxShoots() const {
    if (MaxShootsAtOnce < 1)
        return std::numeric_limits<int32_t>::max();
    return std::max(MaxShootsAtOnce - ShootsFired, 0);
}

void WeaponBase::PlayFireSound() {
    // Played once, then held back until the weapon is disabled, or paused with a disable sound
    // set.
    if (OnGunEnableSound && OnGunEnableSound.Config() && !_firstShotPlayed) {
        _firstShotPlayed = true;
        PlaySound(OnGunEnableSound, Ref<Object>(this));
    }
    PlaySound(OnFireStartSound, Ref<Object>(this));
}

// Targets and turning

bool WeaponBase::AllowTargeting() const {
    // Includes the selector check, because OnLastFixedUpdate uses the selector without testing it
    // again.
    return _allowTargeting && _targetSelector;
}

bool WeaponBase::CanFireToTarget() const {
    return !WaitForTarget || TargetExtensions::IsValidTarget(_target.Get());
}

// Chooses the place and direction from which targets are measured. Without an owner the filter
// comes first, even when _useOwnerAsTransformProvider is set; the result is null when that flag is
// set and there is neither owner nor filter.
const ITransformProvider* WeaponBase::TargetSelectorTransformProvider() const {
    if (!Owner && _filter)
        return _filter.Get();
    if (_useOwnerAsTransformProvider) {
        // A body is placed by its ship; a body without one is measured from the weapon that it carries.
        if (!Owner)
            return nullptr;
        if (Owner->Ship())
            return Owner->Ship().Get();
    }
    return this;
}

bool WeaponBase::UpdateTarget() {
    _target = nullptr;
    if (!_targetSelector)
        return false;
    const Ref<Body> target = _targetSelector->GetTarget(Layer, TargetType, TargetSelectorTransformProvider());
    if (!TargetExtensions::IsValidTarget(target.Get()))
        return false;
    _target = target;
    // The first target found after a burst starts would otherwise differ from an empty _lastTarget
    // and stop the burst under StopFireOnTargetLost.
    if (!_lastTarget)
        _lastTarget = target;
    return true;
}

Vector3 WeaponBase::GetTargetDirection(const Body* target) const {
    const Ref<SceneObject> parent = Node().Parent();
    // The rest direction is the parent's up, or the world's up without a parent, and doesn't
    // depend on where the weapon points now.
    const Quaternion rest = parent ? parent->Rotation() : Quaternion();
    const Vector3 restDirection = rest * Vector3::Up;
    if (!target)
        return restDirection;
    const Vector3 ownVelocity = AddShipVerticalSpeedToBullet ? Velocity() : Vector3();
    // Both points are projected to the same depth, so the direction between them lies on one
    // plane.
    const Vector3 origin = MathUtils::ProjectToCamera(_filter ? _filter->Position() : Position(), 0);
    const Vector3 targetPosition = MathUtils::ProjectToCamera(target->Node().Position(), 0);
    const float bulletSpeed = PredictTarget ? BulletSpeed() : -1;
    const Vector3 direction =
        TargetHelper::GetShootDirectionVector(origin, ownVelocity, targetPosition, target->Velocity(), bulletSpeed);
    if (!LimitRotationToSector || !_targetSelector)
        return direction;
    // The sector is split evenly around the rest direction: with a sector of 60, a target 50
    // degrees clockwise gives an aim of 30.
    const float half = _targetSelector->TargetSector() / 2;
    const float angle = std::clamp(ClockwiseAngle(restDirection, direction), -half, half);
    return rest * Quaternion::Euler(0, 0, -angle) * Vector3::Up;
}

// The turn speed builds up from zero with each call until it reaches the maximum. With an
// acceleration of 180, a maximum of 90 and steps of 0.1 seconds, the first turns are 1.8 and then
// 3.6 degrees. An acceleration of 0 means the weapon never starts to turn.
void WeaponBase::RotateToVector(Vector3 direction, float deltaTime) {
    const Vector3 aim = Rotation() * Vector3::Up;
    const float angle = ClockwiseAngle(aim, direction);
    if (angle == 0) {
        _currentMaxRotationSpeed = 0;
        return;
    }
    const int32_t sign = angle < 0 ? -1 : 1;
    // A change of side starts the build-up again, so the weapon doesn't swing back at full speed.
    if (sign != _lastRotationAngleSign) {
        _lastRotationAngleSign = sign;
        _currentMaxRotationSpeed = 0;
    }
    if (_currentMaxRotationSpeed < MaxRotationSpeed)
        _currentMaxRotationSpeed =
            std::min(_currentMaxRotationSpeed + MaxRotationSpeedAcceleration * deltaTime, MaxRotationSpeed);
    const float limit = _currentMaxRotationSpeed * deltaTime;
    // The turn is never larger than the angle left, so the weapon doesn't overshoot and swing
    // around its target.
    const float turn = std::clamp(angle, -limit, limit);
    SetRotation(Rotation() * Quaternion::Euler(0, 0, -turn));
    // Compares the angle as it was before this turn, not what is left after it.
    if (std::abs(angle) <= RotationTriggerDelta)
        OnRotationTrigger();
}

void WeaponBase::OnRotationTrigger() {
    if (PauseOnRotationTrigger > 0)
        _rotationPauseTimer = PauseOnRotationTrigger;
    // An unforced trigger, so it has an effect on a ready weapon with AutoFire off, and it can be
    // refused for lack of overdrive.
    if (StartFireOnRotationTrigger)
        TriggerFire(false, false);
}

// Turns toward a direction given by the caller. It shares the pause timer with HandleRotation, so
// using both in one update runs the pause down twice as fast.
void WeaponBase::RotateToTarget(Vector3 direction, float time) {
    if (_rotationPauseTimer > 0) {
        _rotationPauseTimer -= time;
        if (_rotationPauseTimer > 0)
            return;
    }
    RotateToVector(direction, time);
}

// Shares its flag with CastCheck, so whichever comes first plays the cast and the other does
// nothing until the next burst starts.
void WeaponBase::OnFireCast() {
    if (!_fireCastEnabled)
        return;
    AnimationCheckAndPlay(_fireCastAnimationName);
    _fireCastEnabled = false;
}

// Where shots start

Vector3 WeaponBase::Position() const {
    return Node().Position();
}
void WeaponBase::SetPosition(Vector3 position) {
    Node().SetPosition(position);
}
Quaternion WeaponBase::Rotation() const {
    return Node().Rotation();
}
void WeaponBase::SetRotation(Quaternion rotation) {
    Node().SetRotation(rotation);
}

// With FixedFireStartPoint, the shots of a burst keep leaving from where it began, even if the
// weapon moves meanwhile.
Vector3 WeaponBase::FilteredPosition() const {
    if (IsFiring() && FixedFireStartPoint)
        return _fireStartPoint;
    return _filter ? _filter->Position() : Position();
}

Quaternion WeaponBase::FilteredRotation() const {
    if (IsFiring() && FixedFireStartPoint)
        return _fireStartRotation;
    return _filter ? _filter->Rotation() : Rotation();
}

Vector3 WeaponBase::Velocity() const {
    return Owner ? Owner->Velocity() : Vector3();
}

// Looks

void WeaponBase::AnimationCheckAndPlay(const std::string& clip) {
    if (clip.empty())
        return;
    // The weapon's own player comes first, then one on the owner's node, then the ship's.
    Ref<AnimationPlayer> animation = _animation;
    if (!animation && Owner) {
        animation = Owner->Node().GetComponent<AnimationPlayer>();
        if (!animation && Owner->Ship())
            animation = Owner->Ship()->Animation();
    }
    // The player may be shared with the owner or ship, so a clip already running is left alone
    // unless _forceAnimate is set.
    if (!animation || (animation->IsPlaying() && !_forceAnimate))
        return;
    // Checked before the stop below, so a wrong clip name is logged and doesn't cut off the
    // running animation.
    if (!animation->State(clip)) {
        Log::Error("Unknown animation in {0}: {1}", Node().Name(), clip);
        return;
    }
    if (animation->IsPlaying())
        animation->Stop();
    animation->Play(clip);
}

void WeaponBase::SetShootAnimation(bool isAce) {
    // An ace without emitter or clip of its own falls back to the plain one, each chosen
    // separately.
    _shootParticle = isAce && _aceShootParticleSystem ? _aceShootParticleSystem : _shootParticleSystem;
    const AnimationClipLink& link = isAce && _aceShootAnimationClip ? _aceShootAnimationClip : _shootAnimationClip;
    const Ptr<AnimationClip> clip = link ? link.Config() : nullptr;
    if (!clip)
        return;
    _shootAnimationName = clip->Name();
    if (!_shootAnimation)
        return;
    const Ref<ClipState> state = _shootAnimation->State(_shootAnimationName);
    if (!state) {
        Log::Error("Unknown animation clip in {0} Shoot Animation: {1}", Node().Name(), _shootAnimationName);
        return;
    }
    state->Wrap = ClipWrap::ClampForever;
    state->Layer = 1;
}

void WeaponBase::SetVisual(int power, bool isAce) {
    // The emitter and clip are picked while neither is set; once one is, later calls keep the
    // choice.
    if (!_shootParticle && _shootAnimationName.empty())
        SetShootAnimation(isAce);
    // Subclasses are told just when power or ace status changes, so repeating the same values
    // costs little.
    if (isAce != Visual.IsAce || power != Visual.Power) {
        Visual.Power = power;
        Visual.IsAce = isAce;
        OnWeaponDataChanged();
    }
}

} // namespace corvane
