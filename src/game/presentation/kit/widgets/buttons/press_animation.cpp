/*
 * Scales a target down on a press and up on a release, with _forceUp carrying a release that came
 * too early over to the end of the running tween.
 */
#include "game/presentation/kit/widgets/buttons/press_animation.h"

#include "engine/tweens/tweens.h"

namespace corvane {

void PressAnimation::Press(const Ref<SceneObject>& target, bool fromRest) {
    if (!target)
        return;
    _forceUp = false;
    if (fromRest)
        Reset(target);
    // A release 0.05 s into the press only sets _forceUp; at 0.1 s this callback starts GrowBack,
    // which ends at 0.2 s.
    Tweens::Scale(target, PressedScale, Seconds)->SetEase(Ease::InBack)->OnComplete({_owner, [this, target] {
                                                                                         if (_forceUp)
                                                                                             GrowBack(target);
                                                                                     }});
}

void PressAnimation::Release(const Ref<SceneObject>& target) {
    if (!target)
        return;
    if (Tweens::IsTweening(target))
        _forceUp = true;
    else
        GrowBack(target);
}

void PressAnimation::GrowBack(const Ref<SceneObject>& target) {
    Tweens::Scale(target, 1, Seconds)->SetEase(Ease::OutBack)->OnComplete({_owner, [this] { _forceUp = false; }});
}

void PressAnimation::Reset(const Ref<SceneObject>& target) {
    // Cleared before the tweens are completed, so that a press callback run by that finds no
    // waiting release.
    _forceUp = false;
    if (!target)
        return;
    Tweens::KillAll(target, true);
    target->SetLocalScale(Vector3::One);
}

} // namespace corvane
