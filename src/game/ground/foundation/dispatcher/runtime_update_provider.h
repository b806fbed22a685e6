#pragma once

#include "base/signal.h"
#include "engine/scene/component.h"

namespace corvane {

// Turns the engine's frame, pause and quit into signals, for the dispatcher, which is no component itself.
class RuntimeUpdateProvider final : public Component, public IDisposable {
public:
    Signal<> OnUpdateEvent;
    Signal<bool> ApplicationPauseEvent;
    Signal<> ApplicationQuitEvent;

    // The one that is in the scenes and not about to be destroyed, or else a new one that survives scene changes.
    static Ref<RuntimeUpdateProvider> Create();

    // Disposing the token stops the routine.
    Token StartCoroutine(Routine routine) { return StartRoutine(std::move(routine)).Lock(); }
    // Destroys its object.
    void Dispose() override;

private:
    void OnTick() override { OnUpdateEvent(); }
    void OnAppPause(bool paused) override { ApplicationPauseEvent(paused); }
    void OnAppQuit() override { ApplicationQuitEvent(); }
};

} // namespace corvane
