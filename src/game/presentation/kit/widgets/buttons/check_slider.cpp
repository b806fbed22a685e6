/*
 * Keeps an on and off value and brings the knob or the animator in line with it. Clicks and drags
 * both end in SetChecked, which animates and then, only if the value changed, sounds and notifies
 * the template's calls before the code's signal. SetCheckInstant sets the value silently, for
 * showing a known state. An Animator takes precedence: when it is set, the knob is not moved from
 * here.
 */
#include "game/presentation/kit/widgets/buttons/check_slider.h"

#include "engine/audio/audio_mixer.h"
#include "engine/canvas/events/event_trigger.h"
#include "engine/canvas/events/object_hits.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"

namespace corvane {
namespace {

const Registered<CheckSliderController, CheckSliderAnimatorBehaviour> registered;

} // namespace

void CheckSliderController::Describe(Fields<CheckSliderController>& f) {
    f("CheckChangeEvent", &CheckSliderController::CheckChangeEvent);
    f("Button", &CheckSliderController::Button);
    f("Animator", &CheckSliderController::Animator);
    f("Rect", &CheckSliderController::_rect);
    f("Element", &CheckSliderController::_element);
    f("SlideTime", &CheckSliderController::_slideTime);
    f("SwitchSound", &CheckSliderController::_switchSound);
    f("SoundGroup", &CheckSliderController::_soundGroup);
    f("Checked", &CheckSliderController::_checked);
}

void CheckSliderController::OnEnable() {
    if (Button)
        Button->Clicked.Add(this, &CheckSliderController::OnClick);
    // A switch disabled in mid-drag may miss OnEndDrag; a flag left set would make OnClick ignore
    // every click.
    _dragging = false;
}

void CheckSliderController::OnDisable() {
    if (Button)
        Button->Clicked.RemoveAll(this);
}

// It sounds as it is clicked and again as it changes.
void CheckSliderController::OnClick() {
    // A click that arrives before the drag has ended must not flip what the drag has just chosen.
    if (_dragging)
        return;
    PlaySwitchSound();
    SetChecked(!_checked);
}

void CheckSliderController::SetChecked(bool checked) {
    const bool changed = checked != _checked;
    _checked = checked;
    PlayAnimation();
    if (!changed)
        return;
    PlaySwitchSound();
    RunCalls(CheckChangeEvent);
    Changed(_checked);
}

void CheckSliderController::PlaySwitchSound() const {
    Control::PlayClip(_switchSound, _soundGroup);
}

void CheckSliderController::PlayAnimation() {
    if (Animator) {
        Animator->SetBool(CheckedParameter, _checked);
        return;
    }
    if (!_element)
        return;
    Tweens::Kill(_tween);
    const RectTransform& track = _rect ? *_rect : RectTransform::Of(Node());
    // The knob travels the track's width less its own: 100 wide with a knob of 40 gives x = 60
    // when checked and 0 when not. Its y is kept.
    const float x = _checked ? track.Width() - _element->Width() : 0;
    const Vector2 at = _element->AnchoredPosition();
    _tween = Tweens::Property(_element, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition,
                              Vector2(x, at.y), _slideTime);
}

void CheckSliderController::SetCheckInstant(bool check) {
    _checked = check;
    if (!Animator) {
        // A switch that slides by itself jumps to its place.
        if (!_element)
            return;
        // A slide still running would go on writing the position over the jump.
        Tweens::Kill(_tween);
        const RectTransform& track = _rect ? *_rect : RectTransform::Of(Node());
        const Vector2 at = _element->AnchoredPosition();
        _element->SetAnchoredPosition(Vector2(_checked ? track.Width() - _element->Width() : 0, at.y));
        return;
    }
    Animator->Play(check ? "CheckSliderOn" : "CheckSliderOff");
    // The parameter has to agree with the state just entered, or a transition that depends on it
    // could lead straight out again.
    Animator->SetBool(CheckedParameter, check);
}

void CheckSliderController::OnBeginDrag(PointerEvent& event) {
    _dragging = true;
    _startPosition = event.PressPosition;
}

void CheckSliderController::OnDrag(PointerEvent& event) {
    // Measured from the press, not from the last event: pressed at x = 200, the switch is on at
    // 260 and still on when the pointer comes back to 230, and goes off only left of 200. At
    // exactly 200 nothing changes.
    if (event.Position.x > _startPosition.x)
        SetChecked(true);
    else if (event.Position.x < _startPosition.x)
        SetChecked(false);
}

void CheckSliderAnimatorBehaviour::OnStateEnter(corvane::Animator& animator, const AnimatorStateInfo& state) {
    animator.Node().Send("OnAnimatorStateEnter");
}

} // namespace corvane
