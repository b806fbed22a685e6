/*
 * Keeps a torpedo warning's animation in step with the battle speed and sends it to its end at
 * launch. It can drive an AnimationPlayer, an Animator or both, and each step handles whichever is
 * present. The ship's AI event is followed from creation to destruction, while the speed event is
 * followed only while enabled. When the ship gets a torpedo AI, a callback on that AI leads to
 * OnTorpedoLaunched.
 */
#include "game/model/battle/visuals/rocket_warning.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_player.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/model/battle/ai/torpedo_ai.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"

namespace corvane {
namespace {

const Registered<RocketWarningController> registered;

} // namespace

void RocketWarningController::Describe(Fields<RocketWarningController>& f) {
    f("_speedMultiplier", &RocketWarningController::_speedMultiplier);
    f("_nameStateOrClip", &RocketWarningController::_nameStateOrClip);
    // Gathered by OnPrepare; listed so that copies of the template keep them.
    f("_animation", &RocketWarningController::_animation);
    f("_animator", &RocketWarningController::_animator);
}

void RocketWarningController::OnPrepare() {
    // References that are already set are kept, so calling this again from OnCreate only fills the
    // gaps.
    if (!_animation)
        _animation = Node().GetComponent<AnimationPlayer>();
    if (!_animator)
        _animator = Node().GetComponent<corvane::Animator>();
}

void RocketWarningController::OnCreate() {
    OnPrepare();
    _hashNameRocketWarning = AnimatorId(_nameStateOrClip);
    // Inactive objects are searched too, so the ship is found even if it is not active yet.
    _ship = Node().GetComponentInParent<corvane::Ship>(Inactive::Include);
    if (_ship)
        _ship->AIChangedEvent.Add(this, &RocketWarningController::OnAIChanged);
}

void RocketWarningController::OnDestroy() {
    if (_ship)
        _ship->AIChangedEvent.RemoveAll(this);
}

void RocketWarningController::OnEnable() {
    if (!_animation && !_animator)
        return;
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay()) {
        gameplay->SpeedChangeEvent.Add(this, &RocketWarningController::OnSpeedChange);
        // The event reports only later changes, so the current speed has to be applied by hand
        // here.
        ApplySpeed(gameplay->SpeedMultiplier());
    }
}

void RocketWarningController::OnDisable() {
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->SpeedChangeEvent.RemoveAll(this);
}

void RocketWarningController::OnSpeedChange(float factor, float, float, float) {
    ApplySpeed(factor);
}

void RocketWarningController::ApplySpeed(float battleSpeed) {
    // A multiplier of 1.5 in a battle running at 2 gives 3. The AnimationPlayer takes this on
    // every clip state, the Animator once as a whole.
    const float speed = _speedMultiplier * battleSpeed;
    if (_animation)
        for (const Ptr<ClipState>& state : _animation->States())
            state->Speed = speed;
    if (_animator)
        _animator->Speed = speed;
}

void RocketWarningController::OnAIChanged(const Ref<AIBase>& ai) {
    // Any other kind of AI leaves this empty, and then no launch callback is set.
    _torpedoAi = ai.As<TorpedoAI>();
    if (_torpedoAi)
        _torpedoAi->SetCallBackStartMoveDown({}, {this, &RocketWarningController::OnTorpedoLaunched});
}

void RocketWarningController::OnTorpedoLaunched() {
    // A normalized time of 1 is the end of the clip whatever its length. If the player has no
    // state of that name, it is left as it is.
    if (_animation)
        if (const Ref<ClipState> state = _animation->State(_nameStateOrClip))
            state->SetNormalizedTime(1);
    if (_animator)
        _animator->Play(_hashNameRocketWarning, 0, 1.f);
}

} // namespace corvane
