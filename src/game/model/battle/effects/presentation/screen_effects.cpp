/*
 * Drives the visual side of battle effects: animator parameters, camera picture effects, shaking
 * and sprite flashing. The kinds that must undo something look their component up in OnStart, keep
 * it in a Ref and take it out again in OnDestroy, which therefore works on the object found at the
 * start and does nothing if none was found. The grayscale and quake kinds act once and keep no
 * reference. Camera effects reach their component through OnBattleCamera, the others through
 * Target.
 */
#include "game/model/battle/effects/presentation/screen_effects.h"

#include "base/fields/fields.h"
#include "engine/animation/animator.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/effects/picture_effects.h"
#include "engine/physics/collider.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/model/battle/combat/body_layer.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/visuals/sprite_flash.h"

#include <cmath>
#include <numbers>

namespace corvane {

// It sets no ConfigTypeId: the four parameter kinds below give their own and take in Id through
// Base.
void BaseParameterAnimatorEffectConfig::Describe(Fields<BaseParameterAnimatorEffectConfig>& f) {
    f.Base<EffectConfig>();
    f("Id", &BaseParameterAnimatorEffectConfig::Id);
}

// The definition sits in this source file, so only code here can instantiate it. The base class
// depends on TConfig, which is why Target needs "this->" and the call needs the "template"
// keyword.
template <class TConfig>
Ref<Animator> BaseParameterAnimatorEffect<TConfig>::FindAnimator() const {
    return this->Target ? this->Target->template GetComponent<Animator>() : nullptr;
}

void BoolParameterAnimatorEffectConfig::Describe(Fields<BoolParameterAnimatorEffectConfig>& f) {
    f.With(ConfigTypeId{170});
    f.Base<BaseParameterAnimatorEffectConfig>();
    f("BeginValue", &BoolParameterAnimatorEffectConfig::BeginValue);
    f("EndValue", &BoolParameterAnimatorEffectConfig::EndValue);
}

Ptr<IEffect> BoolParameterAnimatorEffectConfig::MakeEffect() const {
    return MakeEffectOf<BoolParameterAnimatorEffect>(*this);
}

// The assignment inside the condition is meant: it stores the animator for OnDestroy and tests it
// in one go. Without an animator the effect lives on and does nothing.
void BoolParameterAnimatorEffect::OnStart() {
    if ((_animator = FindAnimator()))
        _animator->SetBool(AnimatorId(KindConfig().Id), KindConfig().BeginValue);
}

// The exchange empties the field before use, so EndValue is written at most once for each start.
// The value that the parameter had before the effect is not restored.
void BoolParameterAnimatorEffect::OnDestroy() {
    if (const Ref<Animator> animator = std::exchange(_animator, nullptr))
        animator->SetBool(AnimatorId(KindConfig().Id), KindConfig().EndValue);
}

void FloatParameterAnimatorEffectConfig::Describe(Fields<FloatParameterAnimatorEffectConfig>& f) {
    f.With(ConfigTypeId{195});
    f.Base<BaseParameterAnimatorEffectConfig>();
    f("BeginValue", &FloatParameterAnimatorEffectConfig::BeginValue);
    f("EndValue", &FloatParameterAnimatorEffectConfig::EndValue);
}

Ptr<IEffect> FloatParameterAnimatorEffectConfig::MakeEffect() const {
    return MakeEffectOf<FloatParameterAnimatorEffect>(*this);
}

// Same course as the bool kind, with a float written by SetFloat at both ends.
void FloatParameterAnimatorEffect::OnStart() {
    if ((_animator = FindAnimator()))
        _animator->SetFloat(AnimatorId(KindConfig().Id), KindConfig().BeginValue);
}

void FloatParameterAnimatorEffect::OnDestroy() {
    if (const Ref<Animator> animator = std::exchange(_animator, nullptr))
        animator->SetFloat(AnimatorId(KindConfig().Id), KindConfig().EndValue);
}

void IntParameterAnimatorEffectConfig::Describe(Fields<IntParameterAnimatorEffectConfig>& f) {
    f.With(ConfigTypeId{204});
    f.Base<BaseParameterAnimatorEffectConfig>();
    f("BeginValue", &IntParameterAnimatorEffectConfig::BeginValue);
    f("EndValue", &IntParameterAnimatorEffectConfig::EndValue);
}

Ptr<IEffect> IntParameterAnimatorEffectConfig::MakeEffect() const {
    return MakeEffectOf<IntParameterAnimatorEffect>(*this);
}

// Same course again, for an integer parameter.
void IntParameterAnimatorEffect::OnStart() {
    if ((_animator = FindAnimator()))
        _animator->SetInt(AnimatorId(KindConfig().Id), KindConfig().BeginValue);
}

void IntParameterAnimatorEffect::OnDestroy() {
    if (const Ref<Animator> animator = std::exchange(_animator, nullptr))
        animator->SetInt(AnimatorId(KindConfig().Id), KindConfig().EndValue);
}

void TriggerAnimatorEffectConfig::Describe(Fields<TriggerAnimatorEffectConfig>& f) {
    f.With(ConfigTypeId{255});
    f.Base<BaseParameterAnimatorEffectConfig>();
    f("FireOnDestroy", &TriggerAnimatorEffectConfig::FireOnDestroy);
}

Ptr<IEffect> TriggerAnimatorEffectConfig::MakeEffect() const {
    return MakeEffectOf<TriggerAnimatorEffect>(*this);
}

// The animator is looked up and stored even when the trigger has to wait, because OnDestroy fires
// on the stored one. The lookup must stay first in the condition.
void TriggerAnimatorEffect::OnStart() {
    if ((_animator = FindAnimator()) && !KindConfig().FireOnDestroy)
        _animator->SetTrigger(AnimatorId(KindConfig().Id));
}

// With FireOnDestroy unset the trigger has already fired at the start, and this only lets go of
// the animator.
void TriggerAnimatorEffect::OnDestroy() {
    if (const Ref<Animator> animator = std::exchange(_animator, nullptr); animator && KindConfig().FireOnDestroy)
        animator->SetTrigger(AnimatorId(KindConfig().Id));
}

namespace {

// Gives null both without a gameplay camera and when the camera's node lacks the component, so
// callers need a single check.
template <class T>
Ref<T> OnBattleCamera() {
    const Ref<Camera> camera = GameCamera::GameplayCamera();
    return camera ? camera->Node().GetComponent<T>() : nullptr;
}

} // namespace

void GrayScalePostEffectConfig::Describe(Fields<GrayScalePostEffectConfig>& f) {
    f.With(ConfigTypeId{196});
    f.Base<EffectConfig>();
    f("TurnOn", &GrayScalePostEffectConfig::TurnOn);
}

Ptr<IEffect> GrayScalePostEffectConfig::MakeEffect() const {
    return MakeEffectOf<GrayScalePostEffect>(*this);
}

// There is no OnDestroy to match: the setting outlasts the effect until something else changes it.
void GrayScalePostEffect::OnStart() {
    if (const Ref<GrayscaleLayers> layers = OnBattleCamera<GrayscaleLayers>())
        layers->SetEnabled(KindConfig().TurnOn);
}

void WigglePostEffectConfig::Describe(Fields<WigglePostEffectConfig>& f) {
    f.With(ConfigTypeId{267});
    f.Base<EffectConfig>();
}

Ptr<IEffect> WigglePostEffectConfig::MakeEffect() const {
    return MakeEffectOf<WigglePostEffect>(*this);
}

// Without the camera component there is nothing to animate, so the effect reports itself inactive
// even if its base would count it as active.
bool WigglePostEffect::Active() const {
    return EffectBase::Active() && _wiggle;
}

void WigglePostEffect::OnStart() {
    // Unscaled time keeps the swell running at real speed when the game's time scale changes.
    // DoFixedUpdate must read the same clock, or the difference would mean nothing.
    _scanStartTime = static_cast<float>(Time::Unscaled());
    if ((_wiggle = OnBattleCamera<Wiggle>()))
        _wiggle->SetEnabled(true);
}

void WigglePostEffect::DoFixedUpdate(float) {
    const Ref<Wiggle> wiggle = _wiggle;
    // Limit is the divisor of the phase below. Writing the test as !(limit > 0) also turns away
    // NaN, which limit <= 0 would let through.
    const float limit = KindConfig().Limit();
    // A record without a swell length has no curve; the content compiler refuses one.
    if (!wiggle || !(limit > 0))
        return;
    const float t = static_cast<float>(Time::Unscaled()) - _scanStartTime;
    // Half a sine wave over the limit. With a Limit of 2 s, t = 0.5 gives s of about 0.71, so
    // amplitude 4.24 and distortion 1.41; t = 1 gives the full 6 and 2; t = 2 is back at about 0.
    const float s = std::sin(t * std::numbers::pi_v<float> / limit);
    wiggle->AmplitudeX = wiggle->AmplitudeY = Amplitude * s;
    wiggle->DistortionX = wiggle->DistortionY = Distortion * s;
}

// The values are zeroed before switching off because the component stays on the camera: an effect
// that ends early would otherwise leave its last values for the next one to start with.
void WigglePostEffect::OnDestroy() {
    if (const Ref<Wiggle> wiggle = std::exchange(_wiggle, nullptr)) {
        wiggle->AmplitudeX = wiggle->AmplitudeY = 0;
        wiggle->DistortionX = wiggle->DistortionY = 0;
        wiggle->SetEnabled(false);
    }
}

void QuakeEffectConfig::Describe(Fields<QuakeEffectConfig>& f) {
    f.With(ConfigTypeId{229});
    f.Base<EffectConfig>();
    f("Power", &QuakeEffectConfig::Power);
}

Ptr<IEffect> QuakeEffectConfig::MakeEffect() const {
    return MakeEffectOf<QuakeEffect>(*this);
}

void QuakeEffect::OnStart() {
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->Quake(KindConfig().Power);
}

void SpriteFlashEffectConfig::Describe(Fields<SpriteFlashEffectConfig>& f) {
    f.With(ConfigTypeId{250});
    f.Base<EffectConfig>();
}

Ptr<IEffect> SpriteFlashEffectConfig::MakeEffect() const {
    return MakeEffectOf<SpriteFlashEffect>(*this);
}

// The controller found here is kept, so that the flashing is stopped on the same one.
void SpriteFlashEffect::OnStart() {
    _flashController = Target ? Target->GetComponent<SpriteFlashController>() : nullptr;
    if (_flashController)
        _flashController->StartFlashing(true);
}

void SpriteFlashEffect::OnDestroy() {
    if (const Ref<SpriteFlashController> flash = std::exchange(_flashController, nullptr))
        flash->StopFlashing();
}

void ChangeAnimatorStateEffect::Describe(Fields<ChangeAnimatorStateEffect>& f) {
    f("Collider", &ChangeAnimatorStateEffect::Collider);
}

void ChangeAnimatorStateEffect::OnCreate() {
    // The member named Collider hides the class of that name, so the type has to be written with
    // its namespace.
    if (const Ref<corvane::Collider> collider = Collider) {
        collider->SetTrigger(true);
        collider->Node().SetLayer(static_cast<int>(BodyLayer::EnemyRadar));
    }
}

const Registered<BaseParameterAnimatorEffectConfig, BoolParameterAnimatorEffectConfig,
                 FloatParameterAnimatorEffectConfig, IntParameterAnimatorEffectConfig, TriggerAnimatorEffectConfig,
                 GrayScalePostEffectConfig, WigglePostEffectConfig, QuakeEffectConfig, SpriteFlashEffectConfig,
                 ChangeAnimatorStateEffect>
    registered;

} // namespace corvane
