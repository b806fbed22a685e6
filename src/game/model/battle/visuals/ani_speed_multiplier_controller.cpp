/*
 * Scales animation playback with the battle's speed. The components are found at preparation or
 * creation, and enabling subscribes to the battle's speed event, whose handler writes the new
 * speed to whatever was found; disabling unsubscribes.
 */
#include "game/model/battle/visuals/ani_speed_multiplier_controller.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_player.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/model/battle/gameplay_manager.h"

namespace corvane {
namespace {

const Registered<AniSpeedMultiplierController> registered;

} // namespace

void AniSpeedMultiplierController::Describe(Fields<AniSpeedMultiplierController>& f) {
    f("_speedMultiplier", &AniSpeedMultiplierController::_speedMultiplier);
    // Gathered by OnPrepare; listed so that copies of the template keep them.
    f("_animation", &AniSpeedMultiplierController::_animation);
    f("_animator", &AniSpeedMultiplierController::_animator);
}

void AniSpeedMultiplierController::OnPrepare() {
    // Only empty references are filled, so assigned ones win and the repeat from OnCreate keeps
    // what was already found.
    if (!_animation)
        _animation = Node().GetComponent<AnimationPlayer>();
    if (!_animator)
        _animator = Node().GetComponent<corvane::Animator>();
}

void AniSpeedMultiplierController::OnCreate() {
    OnPrepare();
}

void AniSpeedMultiplierController::OnEnable() {
    // With nothing to drive there is no subscription. Without a battle at this moment there is
    // none either, until the next enabling.
    if (!_animation && !_animator)
        return;
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->SpeedChangeEvent.Add(this, &AniSpeedMultiplierController::OnSpeedChange);
}

void AniSpeedMultiplierController::OnDisable() {
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->SpeedChangeEvent.RemoveAll(this);
}

void AniSpeedMultiplierController::OnSpeedChange(float multiplier, float, float, float) {
    // A multiplier of 1.5 in a battle at 2 gives 3. The states are walked at each change, so one
    // added later is not set until the next.
    const float speed = _speedMultiplier * multiplier;
    if (_animation)
        for (const Ptr<ClipState>& state : _animation->States())
            state->Speed = speed;
    if (_animator)
        _animator->Speed = speed;
}

} // namespace corvane
