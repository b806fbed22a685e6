/*
 * Readies pooled components for another use: clips and emitters set to start by themselves are
 * played again at each enabling, while animators are rebound and trails cleared just before the
 * instance goes back. The list that each controller walks is taken once, at creation, so
 * components added to the subtree later are not covered.
 */
#include "game/ground/foundation/pools/pool_controllers.h"

#include "base/fields/fields.h"

namespace corvane {

const Registered<PoolAnimationController> animationController;
const Registered<PoolAnimatorController> animatorController;
const Registered<PoolParticleSystemController> particleSystemController;
const Registered<PoolTrailRendererController> trailRendererController;

void PoolAnimationController::OnEnable() {
    ForEach([](AnimationPlayer& animation) {
        if (animation.PlayAutomatically && animation.Clip())
            animation.Play(animation.Clip(), PlayMode::StopAll);
    });
}

void PoolAnimatorController::OnCreate() {
    // Fills the list that the loop below walks; without this call first, no animator would be
    // reached.
    PoolComponentController::OnCreate();
    ForEach([](Animator& animator) { animator.KeepStateWhenInactive = true; });
}

void PoolAnimatorController::OnEnable() {
    // With KeepStateWhenInactive set, deactivation leaves the animator's state in place, so it is
    // reset here.
    BeforeDespawn({this, [this](Ref<SceneObject>) { ForEach([](Animator& animator) { animator.Rebind(); }); }});
}

void PoolParticleSystemController::OnCreate() {
    PoolComponentController::OnCreate();
    // Emitters on child objects may stop without ending the use.
    if (const Ref<ParticleEmitter> own = Node().GetComponent<ParticleEmitter>())
        own->Stopped.Add(this, &PoolParticleSystemController::OnParticleSystemStopped);
}

void PoolParticleSystemController::OnEnable() {
    ForEach([](ParticleEmitter& emitter) {
        if (emitter.PlayOnEnable)
            emitter.Play();
    });
}

void PoolParticleSystemController::OnParticleSystemStopped() {
    if (const Ref<PoolMarker> marker = Node().GetComponent<PoolMarker>())
        marker->Despawn();
}

void PoolTrailRendererController::OnEnable() {
    BeforeDespawn({this, [this](Ref<SceneObject>) { ForEach([](TrailRenderer& trail) { trail.Clear(); }); }});
}

} // namespace corvane
