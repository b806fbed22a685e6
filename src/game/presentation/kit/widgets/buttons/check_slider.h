#pragma once

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/canvas/controls/button.h"
#include "engine/tweens/tween.h"

namespace corvane {

// An on and off switch that flips on a click, or follows a sideways drag, and slides its knob or plays its animator.
class CheckSliderController final : public Component, public IDragHandler {
public:
    static constexpr std::string_view CheckedParameter = "Checked";

    std::vector<MethodCall> CheckChangeEvent;
    Signal<bool> Changed; // For code, after the template's calls.
    Ref<corvane::Button> Button;
    Ref<corvane::Animator> Animator;

    static void Describe(Fields<CheckSliderController>& f);

    bool Checked() const { return _checked; }
    void SetChecked(bool checked);
    // Without a sound or an event; without an animator the knob jumps to its place.
    void SetCheckInstant(bool check);
    void PlayAnimation();
    void PlaySwitchSound() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override { _dragging = false; }

private:
    void OnClick();

    Ref<RectTransform> _rect;
    Ref<RectTransform> _element;
    float _slideTime = 0.15f;
    Ptr<AudioClip> _switchSound;
    Ptr<AudioMixerGroup> _soundGroup;
    bool _checked = false;
    bool _dragging = false;
    Vector2 _startPosition;
    Ref<Tween> _tween;
};

// Tells the animator's object, by the name "OnAnimatorStateEnter", that its state was entered.
class CheckSliderAnimatorBehaviour final : public AnimatorBehaviour {
public:
    void OnStateEnter(corvane::Animator& animator, const AnimatorStateInfo& state) override;
};

} // namespace corvane
