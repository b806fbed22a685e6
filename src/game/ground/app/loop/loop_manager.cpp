#include "game/ground/app/loop/loop_manager.h"

#include "base/class_cast.h"
#include "game/ground/app/time/tempo.h"
#include "game/ground/engine_utils/camera/visibility_checker.h"
#include "game/ground/foundation/pools/pool.h"

namespace corvane {
namespace {

// A pass over one registry; with profiling on, each call's time goes to its listener's sampler.
template <class Listener, class Call>
void Pass(ListenerRegistry<Listener>& registry, Call call) {
    if (!ProfilerSamplers::Enabled())
        return registry.Walk(call);
    registry.Walk([&](Listener& listener) {
        const SamplerScope sampled(listener.Sampler());
        call(listener);
    });
}

// The listener as an I, or null. Whether its class is an I is learnt once for each class: a pool's objects register
// each time they are taken, and most classes are few of the six.
template <class I>
I* As(ListenerRegistry<I>&, ILoopListener* listener) {
    return ClassCast<I>(listener);
}

} // namespace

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
    if (Pool::IsPreload || std::exchange(token.Subscribed, true))
        return;
    Instance().ForEachRegistry(
        [&](auto& registry, auto index) { token.*index = registry.Register(As(registry, listener)); });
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

void LoopManager::OnFixedTick() {
    const float deltaTime = Time::FixedDelta;
    Guarded([&] { VisibilityChecker::OnFixedUpdate(deltaTime); });
    Pass(_fixedUpdateListeners, [&](auto& listener) { listener.OnFixedUpdate(deltaTime); });
    Pass(_lastFixedUpdateListeners, [&](auto& listener) { listener.OnLastFixedUpdate(deltaTime); });
    if (PoolsFixedUpdate)
        PoolsFixedUpdate(deltaTime);
}

void LoopManager::OnTick() {
    Pass(_updateListeners, [deltaTime = Time::Delta()](auto& listener) { listener.OnUpdate(deltaTime); });
}

void LoopManager::OnLateTick() {
    Pass(_lateUpdateListeners, [](auto& listener) { listener.OnLateUpdate(); });
}

Routine LoopManager::FramePasses() {
    for (;;) {
        co_yield NextFrame();
        Tempo::OnFrame();
        Pass(_frameListeners, [](auto& listener) { listener.OnFrame(); });
    }
}

Routine LoopManager::LateFixedPasses() {
    for (;;) {
        co_yield WaitFixedStep();
        Pass(_lateFixedUpdateListeners, [](auto& listener) { listener.OnLateFixedUpdate(); });
    }
}

void LoopManager::DoDestroy() {
    // A listener that outlives this loop must be able to join the next one.
    ForEachRegistry([](auto& registry, auto) {
        registry.Walk([](ILoopListener& listener) { listener.LoopToken = {}; });
        registry.Clear();
    });
}

} // namespace corvane
