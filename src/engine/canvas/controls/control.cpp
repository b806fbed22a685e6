/*
 * Derives one of three states from the interactable switch and the press flag, and shows it by
 * sprite, tint and scale. Pointer events, field changes and SetInteractable all end in Refresh,
 * which acts only when the state differs from the one shown last.
 */
#include "engine/canvas/controls/control.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/time.h"

namespace corvane {
namespace {

constexpr float ReleaseSeconds = 0.12f;

// A sound on an object of its own, which goes when the sound has ended.
class PassingSound : public AudioSource {
public:
    void OnTick() override {
        if (!IsPlaying())
            Node().Destroy();
    }
};

const Registered<Control> registered;

} // namespace

void Control::Describe(Fields<Control>& f) {
    f("Interactable", &Control::_interactable);
    f("Target", &Control::Target);
    f("PressedTint", &Control::PressedTint);
    f("DisabledTint", &Control::DisabledTint);
    f("PressedSprite", &Control::PressedSprite);
    f("DisabledSprite", &Control::DisabledSprite);
    f("PressedScale", &Control::PressedScale);
    f("Sound", &Control::Sound);
    f("SoundGroup", &Control::SoundGroup);
}

void Control::SetInteractable(bool interactable) {
    _interactable = interactable;
    Refresh();
}

bool Control::IsUsable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::StateOf(&Node()).Interactable;
}

ControlState Control::State() const {
    // Disabled outranks pressed. The groups above have no say here, so a control in a group that
    // is not interactable keeps its normal look while IsUsable is false.
    if (!_interactable)
        return ControlState::Disabled;
    return _pressed ? ControlState::Pressed : ControlState::Normal;
}

void Control::OnEnable() {
    CanvasElement::OnEnable();
    Refresh();
    // Refresh does nothing for an unchanged state, so the tint is set here in any case.
    ShowPress(0);
}

void Control::OnDisable() {
    CanvasElement::OnDisable();
    SetPressed(false);
    // The release just above may have started the ease back. It is cut short, and the rest look is
    // set at once.
    StopRoutine(_easing);
    ShowPress(0);
}

void Control::OnPointerDown(PointerEvent& event) {
    SetPressed(event.MayClick && IsUsable());
}

void Control::PlaySound() const {
    PlayClip(Sound, SoundGroup);
}

void Control::PlayClip(const Ptr<AudioClip>& clip, const Ptr<AudioMixerGroup>& group) {
    if (!clip)
        return;
    const Ref<SceneObject> object = SceneObject::Create("ControlSound");
    object->KeepAcrossScenes();
    const Ref<PassingSound> source = object->AddComponent<PassingSound>();
    source->Clip = clip;
    source->Group = group;
    source->Play();
}

void Control::SetPressed(bool pressed) {
    _pressed = pressed;
    Refresh();
}

void Control::Refresh() {
    const ControlState state = State();
    const ControlState before = std::exchange(_shown, state);
    if (state == before)
        return;

    if (const Ref<Image> image = TargetGraphic().As<Image>()) {
        // Indexed by ControlState, so the order has to match the enum.
        const Ptr<Sprite> sprites[] = {nullptr, PressedSprite, DisabledSprite};
        image->SetStateSprite(sprites[static_cast<size_t>(state)]);
    }
    // An ease back still under way would overwrite the look of the new state in the next frame.
    StopRoutine(_easing);
    if (before == ControlState::Pressed && IsActiveAndEnabled() && Node().IsActiveInHierarchy())
        _easing = StartRoutine(EaseBack());
    else
        ShowPress(state == ControlState::Pressed ? 1 : 0);
    OnStateChanged(state);
}

Routine Control::EaseBack() {
    // Runs from 1 to 0 in ReleaseSeconds of unscaled time. The square makes it quick at first:
    // halfway, the depth is 0.25.
    for (float left = 1; (left -= Time::UnscaledDelta() / ReleaseSeconds) > 0;) {
        ShowPress(left * left);
        co_yield NextFrame();
    }
    ShowPress(0);
}

void Control::ShowPress(float depth) {
    if (const Ref<Graphic> target = TargetGraphic())
        target->StateTint = Color::Lerp(_interactable ? Color::White : DisabledTint, PressedTint, depth);

    // Kept from the first step of a press until the depth is 0 again. A new press during the ease
    // back thus does not take the shrunken scale for the resting one. With a rest scale of 2 and a
    // PressedScale of 0.9, depth 1 gives 1.8 and depth 0.5 gives 1.9.
    if (depth > 0 && PressedScale != 1 && !_restScale)
        _restScale = Node().LocalScale();
    if (_restScale)
        Node().SetLocalScale(*_restScale * Math::Lerp(1, PressedScale, depth));
    if (depth == 0)
        _restScale.reset();
}

} // namespace corvane
