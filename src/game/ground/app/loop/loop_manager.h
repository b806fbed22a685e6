#pragma once

#include "game/ground/app/loop/listener_registry.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/ground/app/singleton.h"

namespace corvane {

// Drives the game's logic: ships, weapons, effects and widgets register here instead of each having engine hooks.
class LoopManager final : public BehaviourSingleton<LoopManager> {
public:
    static constexpr bool DontDestroySingleton = true;

    // Both may be repeated, and called from inside a pass. Registering does nothing while the pools preload.
    static void Register(ILoopListener* listener);
    static void Unregister(ILoopListener* listener);

    // The battle's bullet and hit pools move their objects after the last fixed-update listeners. The battle plugs
    // it in.
    static inline void (*PoolsFixedUpdate)(float deltaTime) = nullptr;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFixedTick() override;
    void OnTick() override;
    void OnLateTick() override;
    void DoDestroy() override;

    Routine FramePasses();
    Routine LateFixedPasses();

    // Calls `visit` with each registry and the token's field for it.
    template <class Visit>
    void ForEachRegistry(Visit visit);

    ListenerRegistry<IFrameListener> _frameListeners;
    ListenerRegistry<IUpdateListener> _updateListeners;
    ListenerRegistry<ILateUpdateListener> _lateUpdateListeners;
    ListenerRegistry<IFixedUpdateListener> _fixedUpdateListeners;
    ListenerRegistry<ILastFixedUpdateListener> _lastFixedUpdateListeners;
    ListenerRegistry<ILateFixedUpdateListener> _lateFixedUpdateListeners;
};

} // namespace corvane
