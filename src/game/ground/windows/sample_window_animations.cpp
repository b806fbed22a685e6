/*
 * Plays the opening and the closing of a window as one tween sequence over three optional parts.
 * Play resolves its settings, puts the parts at their start values, builds the sequence and yields
 * to Run, which sets the end values once the sequence is through. A generation counter guards
 * this: whatever ends or replaces a run raises it, and a coroutine that wakes to another number
 * than the one it kept leaves the parts alone. Counter and sequence belong to one component, so
 * stopping the opening does not stop the closing.
 */
#include "game/ground/windows/sample_window_animations.h"

#include "base/fields/fields.h"
#include "engine/canvas/canvas_element.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"
#include "game/ground/content/configs/mechanic_config_base.h"

namespace corvane {

constexpr float OpenFromScale = 0.8f;
constexpr float OpenScaleStretch = 1.5f; // The growth outlasts the fade.
constexpr float BackdropDelay = 0.1f;
constexpr float CloseToScale = 0.95f;

void SampleWindowAnimation::Describe(Fields<SampleWindowAnimation>& f) {
    f("Alpha", &SampleWindowAnimation::Alpha);
    f("Transform", &SampleWindowAnimation::Transform);
    f("BlackImage", &SampleWindowAnimation::BlackImage);
    f("TweenTime", &SampleWindowAnimation::_tweenTime);
    f("AlphaEase", &SampleWindowAnimation::_alphaEase);
    f("ScaleEase", &SampleWindowAnimation::_scaleEase);
}

const Registered<SampleWindowOpenAnimation, SampleWindowCloseAnimation> registered;

SampleWindowAnimation::Settings SampleWindowAnimation::Resolve(float configSeconds, Ease configAlpha,
                                                               Ease configScale) const {
    // Each value is chosen on its own. A _tweenTime of 0 counts as set and stays 0, while the
    // default of -1 takes the config's seconds.
    return {_tweenTime >= 0 ? _tweenTime : configSeconds, _alphaEase != Ease::Unset ? _alphaEase : configAlpha,
            _scaleEase != Ease::Unset ? _scaleEase : configScale};
}

float SampleWindowAnimation::GetAlpha() const {
    return Alpha ? Alpha->Alpha : 0;
}

float SampleWindowAnimation::GetBlackAlpha() const {
    return BlackImage ? BlackImage->Alpha : 0;
}

float SampleWindowAnimation::GetScale() const {
    // Reading x is enough, since SetScale writes the same value to x and y and keeps z.
    return Transform ? Transform->LocalScale().x : 1;
}

void SampleWindowAnimation::SetAlpha(float alpha) {
    if (Alpha)
        Alpha->Alpha = alpha;
}

void SampleWindowAnimation::SetBlackAlpha(float alpha) {
    if (BlackImage)
        BlackImage->Alpha = alpha;
}

void SampleWindowAnimation::SetScale(float scale) {
    if (Transform)
        Transform->SetLocalScale({scale, scale, Transform->LocalScale().z});
}

void SampleWindowAnimation::Set(float alpha, float blackAlpha, float scale) {
    SetAlpha(alpha);
    SetBlackAlpha(blackAlpha);
    SetScale(scale);
}

Ref<TweenSequence> SampleWindowAnimation::NewSequence() {
    // Raised before the kill, so that a Run waiting on the old sequence already finds a new number
    // if the kill wakes it.
    ++_generation;
    Tweens::Kill(_current);
    _current = Tweens::Sequence(this);
    _current->SetUnscaled();
    return _current;
}

Ref<Tween> SampleWindowAnimation::FadeTo(float alpha, float seconds, Ease ease) {
    return Tweens::To(
               this, [this] { return GetAlpha(); }, [this](float value) { SetAlpha(value); }, alpha, seconds)
        ->SetEase(ease);
}

Ref<Tween> SampleWindowAnimation::FadeBlackTo(float alpha, float seconds, Ease ease) {
    return Tweens::To(
               this, [this] { return GetBlackAlpha(); }, [this](float value) { SetBlackAlpha(value); }, alpha, seconds)
        ->SetEase(ease);
}

Ref<Tween> SampleWindowAnimation::ScaleTo(float scale, float seconds, Ease ease) {
    return Tweens::To(
               this, [this] { return GetScale(); }, [this](float value) { SetScale(value); }, scale, seconds)
        ->SetEase(ease);
}

Routine SampleWindowAnimation::Run(Ref<TweenSequence> sequence) {
    // Play calls NewSequence before Run, so this is the number that belongs to the given sequence.
    const uint32_t generation = _generation;
    co_yield sequence;
    // Stopped, finished at once, or followed by another Play: that one has set what it wants.
    if (generation != _generation)
        co_return;
    _current = nullptr;
    SetEnd();
}

bool SampleWindowAnimation::IsPlaying() const {
    return static_cast<bool>(_current);
}

void SampleWindowAnimation::Stop(bool complete) {
    // SetEnd is not called here, nor by the waiting Run, whose number is now old.
    ++_generation;
    Tweens::Kill(_current, complete);
}

void SampleWindowAnimation::FinishNow() {
    ++_generation;
    Tweens::Kill(_current, true);
    // Comes after the kill, so that these values win over those at which the tweens complete.
    SetEnd();
}

Routine SampleWindowOpenAnimation::Play() {
    const MechanicConfigBase& config = MechanicConfigBase::Current();
    const Settings settings = Resolve(config.OpenWindowTweenTime, config.OpenAlphaEase, config.OpenScaleEase);
    // Set before the wait, so that the window does not show at full alpha and size during that
    // frame.
    Set(0, 0, OpenFromScale);
    // NewSequence has not run yet, so Play takes a number of its own. A Stop, an Instant or a
    // second Play during the awaited frame changes it, and no sequence is then built over what
    // they set.
    const uint32_t generation = ++_generation;
    co_yield NextFrame();
    if (generation != _generation)
        co_return;
    const Ref<TweenSequence> sequence = NewSequence();
    sequence->Append(FadeTo(1, settings.Seconds, settings.AlphaEase));
    // With Seconds at 0.2 the fade gets 0.2 and the growth 0.2 * 1.5 = 0.3.
    sequence->Join(ScaleTo(1, settings.Seconds * OpenScaleStretch, settings.ScaleEase));
    if (BlackImage) {
        sequence->Join(FadeBlackTo(1, settings.Seconds, settings.AlphaEase));
        // The delay is put on the sequence and not on the backdrop's tween, so fade and growth
        // wait as well; without a backdrop there is no delay.
        sequence->SetDelay(BackdropDelay);
    }
    co_yield Run(sequence);
}

Routine SampleWindowCloseAnimation::Play() {
    const MechanicConfigBase& config = MechanicConfigBase::Current();
    const Settings settings = Resolve(config.CloseWindowTweenTime, config.CloseAlphaEase, config.CloseScaleEase);
    // The closing starts from the fully open state, even if the opening got only part of the way.
    Set(1, 1, 1);
    const Ref<TweenSequence> sequence = NewSequence();
    sequence->Append(ScaleTo(CloseToScale, settings.Seconds, settings.ScaleEase));
    sequence->Join(FadeTo(0, settings.Seconds, settings.AlphaEase));
    if (BlackImage)
        sequence->Join(FadeBlackTo(0, settings.Seconds, settings.AlphaEase)->SetDelay(settings.Seconds / 2));
    co_yield Run(sequence);
}

} // namespace corvane
