/*
 * Passes the engine's ticks on to listeners kept in six registries, one for each kind of pass. A
 * listener joins all six at once through Register, and its token keeps its index in each, which
 * Unregister hands back. Two routines started on enable drive the frame and late fixed passes,
 * while the tick methods drive the other four.
 */
#include "game/app/loop/loop_manager.h"

#include "game/app/time/tempo.h"
#include "game/battle/visuals/hit_pool.h"
#include "game/battle/weapons/bullet_pool.h"
#include "game/engine_utils/camera/visibility_checker.h"
#include "game/foundation/pools/pool.h"

namespace corvane {

// Joining, leaving and clearing all go through this list, so a registry missing here would be left
// out of all three.
template <class Visit>
void LoopManager::ForEachRegistry(Visit visit) {
    visit(_frameListeners, &LoopToken::FrameIndex);
    visit(_updateListeners, &LoopToken::UpdateIndex);
    visit(_lateUpdateListeners, &LoopToken::LateUpdateIndex);
    visit(_fixedUpdateListeners, &LoopToken::FixedUpdateIndex);
    visit(_lastFixedUpdateListeners, &LoopToken::LastFixedUpdateIndex);
    visit(_lateFixedUpdateListeners, &LoopToken::LateFixedUpdateIndex);
}

void LoopManager::Register(ILoopListener* listener) {
    LoopToken& token = listener->LoopToken;
    // Preload is tested first, so a listener turned away then keeps Subscribed false and can still
    // join later. Otherwise the exchange sets the flag, and a second call adds nothing.
    if (Pool::IsPreload || std::exchange(token.Subscribed, true))
        return;
    Instance().ForEachRegistry([&](auto& registry, auto index) { token.*index = registry.Register(listener); });
}

void LoopManager::Unregister(ILoopListener* listener) {
    const Ref<LoopManager> loop = GetOptional();
    LoopToken& token = listener->LoopToken;
    if (loop && std::exchange(token.Subscribed, false))
        loop->ForEachRegistry([&](auto& registry, auto index) { registry.Unregister(listener, token.*index); });
}

void LoopManager::OnEnable() {
    StartRoutine(FramePasses());
    StartRoutine(LateFixedPasses());
}

void LoopManager::OnDisable() {
    StopAllRoutines();
}

// Listeners run after the visibility update, the last-pass ones after the ordinary ones, then
// bullets and finally hits.
void LoopManager::OnFixedTick() {
    const float deltaTime = Time::FixedDelta;
    Guarded([&] { VisibilityChecker::OnFixedUpdate(deltaTime); });
    _fixedUpdateListeners.Walk([&](auto& listener) { listener.OnFixedUpdate(deltaTime); });
    _lastFixedUpdateListeners.Walk([&](auto& listener) { listener.OnLastFixedUpdate(deltaTime); });
    Guarded([&] { BulletPool::Instance().OnFixedUpdate(deltaTime); });
    Guarded([&] { HitPool::Instance().OnFixedUpdate(deltaTime); });
}

void LoopManager::OnTick() {
    _updateListeners.Walk([deltaTime = Time::Delta()](auto& listener) { listener.OnUpdate(deltaTime); });
}

void LoopManager::OnLateTick() {
    _lateUpdateListeners.Walk([](auto& listener) { listener.OnLateUpdate(); });
}

Routine LoopManager::FramePasses() {
    for (;;) {
        co_yield NextFrame();
        Tempo::OnFrame();
        _frameListeners.Walk([](auto& listener) { listener.OnFrame(); });
    }
}

Routine LoopManager::LateFixedPasses() {
    for (;;) {
        co_yield WaitFixedStep();
        _lateFixedUpdateListeners.Walk([](auto& listener) { listener.OnLateFixedUpdate(); });
    }
}

void LoopManager::DoDestroy() {
    // A listener that outlives this loop must be able to join the next one.
    ForEachRegistry([](auto& registry, auto) {
        // The walk needs the entries, so it comes before Clear. A Subscribed flag left true would
        // make the next Register return at once.
        registry.Walk([](ILoopListener& listener) { listener.LoopToken = {}; });
        registry.Clear();
    });
}

} // namespace corvane
