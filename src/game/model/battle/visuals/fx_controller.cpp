/*
 * Ends visual effects without outside help. An FXController either starts a timed coroutine when
 * enabled or, with no length set, registers with LoopManager and checks its emitters and players
 * in each fixed step; both ways end in DestroyOrMoveToPool, and disabling undoes both. A
 * LifetimeController leaves its own object alone and counts down a timer that switches a target
 * object off.
 */
#include "game/model/battle/visuals/fx_controller.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_player.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/model/battle/visuals/hit_pool.h"

#include <algorithm>

namespace corvane {

void FXController::Describe(Fields<FXController>& f) {
    f("_fxLength", &FXController::_fxLength);
    f("_particles", &FXController::_particles);
    f("_animations", &FXController::_animations);
}

void LifetimeController::Describe(Fields<LifetimeController>& f) {
    f("_target", &LifetimeController::_target);
    f("_lifeTime", &LifetimeController::_lifeTime);
}

const Registered<FXController, LifetimeController> registered;

void FXController::OnPrepare() {
    // A length or list that is set already wins over the search.
    if (_fxLength > 0 || !_particles.empty() || !_animations.empty())
        return;
    _particles = Node().GetComponentsInChildren<ParticleEmitter>(Inactive::Include);
    _animations = Node().GetComponentsInChildren<AnimationPlayer>(Inactive::Include);
}

void FXController::OnCreate() {
    // A hit visual returns itself.
    if (Node().GetComponent<HitBase>()) {
        Destroy();
        return;
    }
    OnPrepare();
}

void FXController::OnEnable() {
    if (_fxLength > 0)
        _routine = StartRoutine(ReturnAfter(_fxLength));
    else
        LoopManager::Register(this);
}

void FXController::OnDisable() {
    if (_routine)
        StopRoutine(_routine);
    _routine = nullptr;
    LoopManager::Unregister(this);
}

Routine FXController::ReturnAfter(float seconds) {
    co_yield WaitSeconds(seconds);
    // Cleared before the return: if that disables the object, OnDisable finds no handle and does
    // not stop this coroutine while it runs.
    _routine = nullptr;
    DestroyOrMoveToPool(Ref<SceneObject>(&Node()));
}

void FXController::OnFixedUpdate(float) {
    // Null entries count as finished, and with both lists empty the object goes back at the first
    // step.
    const bool running =
        std::ranges::any_of(_particles, [](const Ref<ParticleEmitter>& p) { return p && p->IsAlive(); }) ||
        std::ranges::any_of(_animations, [](const Ref<AnimationPlayer>& a) { return a && a->IsPlaying(); });
    if (!running)
        DestroyOrMoveToPool(Ref<SceneObject>(&Node()));
}

void LifetimeController::OnEnable() {
    LoopManager::Register(this);
    if (_target)
        _target->SetActive(true);
    _timer = _lifeTime;
}

void LifetimeController::OnDisable() {
    LoopManager::Unregister(this);
}

void LifetimeController::OnFixedUpdate(float deltaTime) {
    // With a life time of 0 the target is switched on and never off again here. From 0.05 in steps
    // of 0.02 the timer reads 0.03, 0.01 and -0.01, so the third step switches it off.
    if (!_target || _timer <= 0)
        return;
    _timer -= deltaTime;
    if (_timer <= 0)
        _target->SetActive(false);
}

} // namespace corvane
