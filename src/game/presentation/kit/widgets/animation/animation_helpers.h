#pragma once

#include "engine/animation/animation_player.h"
#include "engine/animation/animator_controller.h"
#include "engine/canvas/events/pointer_event.h"

#include <optional>

namespace corvane {

namespace AnimationUtils {

// The default clip's name, or else the first state's; none for a missing player or one without clips.
std::optional<std::string> GetDefaultClipName(const AnimationPlayer* animation);
// Shows the first frame of a clip, by default the player's default one, and leaves it stopped there.
void ResetAnimation(AnimationPlayer* animation, std::string_view clipName = {});

} // namespace AnimationUtils

// Lets the player turn a shown object about its depth axis by dragging across it, within limits from where it
// started, and turns it back once let go.
class ObjectRotator final : public Component, public IPressHandler, public IDragHandler {
public:
    static void Describe(Fields<ObjectRotator>& f);

    void OnEnable() override;
    void OnDisable() override;
    void OnTick() override;
    void OnPointerDown(PointerEvent& event) override { _returnProgress = 1; }
    void OnPointerUp(PointerEvent& event) override { _returnProgress = 0; }
    void OnDrag(PointerEvent& event) override;

private:
    Ref<SceneObject> _object;
    float _sensitivity = 1; // Degrees a pixel.
    float _returnTime = 1;
    float _minAngle = 0;
    float _maxAngle = 0;
    bool _noReturn = false;
    Quaternion _startRotation;
    float _returnProgress = 1;
};

// Tells whoever listens that its animator state was entered or left.
class EventsStateMachineBehaviour final : public AnimatorBehaviour {
public:
    Signal<const AnimatorStateInfo&> StateEnterEvent;
    Signal<const AnimatorStateInfo&> StateExitEvent;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override { StateEnterEvent(state); }
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override { StateExitEvent(state); }
};

} // namespace corvane
