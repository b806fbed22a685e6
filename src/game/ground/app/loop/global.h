#pragma once

#include "game/ground/app/loop/application_listeners.h"
#include "game/ground/app/singleton.h"

namespace corvane {

// The component that Global's routines run on, and through which it hears of pause, focus and quit. It outlives scene
// changes and restarts.
class GlobalBehaviour final : public BehaviourSingleton<GlobalBehaviour> {
public:
    static constexpr bool DontDestroySingleton = true;

private:
    void OnAppPause(bool paused) override;
    void OnAppFocus(bool focused) override;
    void OnAppQuit() override;
};

// Runs routines that survive scene loads, and relays pause, focus and quit to objects that are no components.
class Global {
public:
    // How long a time-sliced routine may keep a frame, in milliseconds.
    static constexpr int NextFramePeriod = 100;

    // Both may be repeated.
    static void Register(IApplicationListener* listener);
    static void Unregister(IApplicationListener* listener);
    // Tells the quit listeners, and then drops all listeners.
    static void Clear();

    static RoutineHandle Launch(Routine routine) { return Launch(GlobalBehaviour::Instance(), std::move(routine)); }
    static RoutineHandle Launch(Component& behaviour, Routine routine) {
        return behaviour.StartRoutine(std::move(routine));
    }
    // Empties the handle.
    static void Stop(RoutineHandle& routine);
    static void StopAll() { StopAll(GlobalBehaviour::Instance()); }
    static void StopAll(Component& behaviour) { behaviour.StopAllRoutines(); }

    static void NextFrameAction(Action callback);

    // Runs a routine time-sliced: `co_yield NextFrame()` costs a frame only once the period is used up, while real
    // waits are honoured. A nested routine that throws is logged and its parent goes on. The callback runs at the end,
    // also after an error.
    static RoutineHandle Recursive(Routine routine, Action callback = {}, int nextFramePeriod = NextFramePeriod);
    static RoutineHandle Recursive(Component& behaviour, Routine routine, Action callback = {},
                                   int nextFramePeriod = NextFramePeriod);

    // For a time-sliced routine to yield. The first always costs a frame; the second has the callback run before the
    // first step of a later frame.
    static Ptr<Object> ForceNextFrame();
    static Ptr<Object> NextFrameCallback(Action callback);
};

} // namespace corvane
