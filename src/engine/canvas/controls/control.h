#pragma once

#include "base/signal.h"
#include "engine/canvas/events/pointer_event.h"
#include "engine/canvas/graphics/image.h"

namespace corvane {

class AudioClip;
class AudioMixerGroup;

enum class ControlState { Normal, Pressed, Disabled };

// The base of all that can be pressed. It takes hits over its whole rectangle, and shows its state on a graphic by tint
// and sprite, and by its own scale: a press at once, a release over a moment. A subclass that overrides a hook or a
// handler calls the base's.
class Control : public CanvasElement, public IPressHandler {
public:
    Ref<Graphic> Target; // None is the graphic on the same object.
    Color PressedTint{0.8f, 0.8f, 0.8f};
    Color DisabledTint{0.6f, 0.6f, 0.6f, 0.6f};
    Ptr<Sprite> PressedSprite;
    Ptr<Sprite> DisabledSprite;
    float PressedScale = 1;
    Ptr<AudioClip> Sound; // For a click. It plays to its end even if the control goes.
    Ptr<AudioMixerGroup> SoundGroup;

    static void Describe(Fields<Control>& f);

    // Its own switch, and whether that and the groups above let it be used now.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool IsUsable() const;

    // Plays to its end even if the one who asked goes. Nothing plays without a clip.
    static void PlayClip(const Ptr<AudioClip>& clip, const Ptr<AudioMixerGroup>& group);

    ControlState State() const;
    Ref<Graphic> TargetGraphic() const { return Target ? Target : Node().GetComponent<Graphic>(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnFieldsChanged() override { Refresh(); }
    std::optional<Rect> HitArea() const override { return Frame().LocalRect(); }

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override { SetPressed(false); }
    void OnPointerExit(PointerEvent& event) override { SetPressed(false); }
    void OnPointerEnter(PointerEvent& event) override { Control::OnPointerDown(event); }

protected:
    virtual void OnStateChanged(ControlState state) {}
    void PlaySound() const;

private:
    void SetPressed(bool pressed);
    void Refresh();
    Routine EaseBack();
    // From 0 at rest to 1 fully pressed.
    void ShowPress(float depth);

    bool _interactable = true;
    bool _pressed = false;
    ControlState _shown = ControlState::Normal;
    std::optional<Vector3> _restScale; // While a press has scaled it.
    RoutineHandle _easing;
};

} // namespace corvane
