/*
 * Fades a full-screen canvas group in and out by driving its alpha with a tween. The static calls
 * find the fader through _instance, which OnCreate sets, and run its routine. _fade holds the
 * latest tween, so a new show or hide first kills the one before it. _isShowActive is static as
 * well, so it can be read and cleared without a fader.
 */
#include "game/ground/windows/window_transition.h"

#include "base/fields/fields.h"
#include "engine/canvas/canvas_element.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"

namespace corvane {

void WindowTransition::Describe(Fields<WindowTransition>& f) {
    f("ShowTime", &WindowTransition::_showTime);
    f("ShowEase", &WindowTransition::_showEase);
    f("HideTime", &WindowTransition::_hideTime);
    f("HideEase", &WindowTransition::_hideEase);
    f("Group", &WindowTransition::_group);
    f("DefaultGroup", &WindowTransition::_defaultGroup);
}

const Registered<WindowTransition> registered;

void WindowTransition::OnCreate() {
    // A group that is already set wins, then the default group, then the one on this node. With
    // none of them SetAlpha does nothing and Alpha reads 0.
    if (!_group)
        _group = _defaultGroup ? _defaultGroup : Node().GetComponent<CanvasGroup>();
    _instance = this;
    SetAlpha(0);
    Node().SetActive(false);
}

void WindowTransition::OnEnable() {
    SetAlpha(0);
}

void WindowTransition::OnDisable() {
    SetAlpha(0);
}

void WindowTransition::OnDestroy() {
    // Another fader may have taken the place since, and it must keep it.
    if (_instance == this)
        _instance = nullptr;
    _isShowActive = false;
}

void WindowTransition::SetAlpha(float alpha) {
    if (_group)
        _group->Alpha = alpha;
}

float WindowTransition::Alpha() const {
    return _group ? _group->Alpha : 0;
}

Routine WindowTransition::Show() {
    if (const Ref<WindowTransition> fader = _instance)
        co_yield fader->ShowRoutine();
}

Routine WindowTransition::Hide() {
    if (const Ref<WindowTransition> fader = _instance)
        co_yield fader->HideRoutine();
}

void WindowTransition::HideNow() {
    _isShowActive = false;
    if (const Ref<WindowTransition> fader = _instance) {
        Tweens::Kill(fader->_fade);
        fader->Node().SetActive(false);
    }
}

Routine WindowTransition::ShowRoutine() {
    Tweens::Kill(_fade);
    // Waking a sleeping node runs OnEnable, which sets alpha to 0, so this has to come before the
    // tween starts. A node still up at alpha 0.4 keeps that value and fades on from there to 1.
    Node().SetActive(true);
    _isShowActive = true;
    _fade = Tweens::To(
                this, [this] { return Alpha(); }, [this](float alpha) { SetAlpha(alpha); }, 1.0f, _showTime)
                ->SetEase(_showEase)
                ->SetUnscaled()
                ->OnComplete({Owner::None(), [] { _isShowActive = false; }});
    co_yield _fade;
}

Routine WindowTransition::HideRoutine() {
    if (!Node().IsActiveInHierarchy())
        co_return;
    Tweens::Kill(_fade);
    _isShowActive = false;
    const Ref<Tween> fade = _fade =
        Tweens::To(
            this, [this] { return Alpha(); }, [this](float alpha) { SetAlpha(alpha); }, 0.0f, _hideTime)
            ->SetEase(_hideEase)
            ->SetUnscaled();
    co_yield fade;
    // A show that began meanwhile keeps the fader up.
    if (_fade == fade)
        Node().SetActive(false);
}

} // namespace corvane
