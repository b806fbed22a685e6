/*
 * Ties a camera to the performance manager: before a render the camera takes the manager's scale,
 * and the manager is told of the frame. That begins in OnEnable, so with a loading screen still
 * up, frames are passed on before OnStart is called. OnDisable drops the subscriptions and calls
 * OnStop if the manager is still there.
 */
#include "game/ground/app/performance/benchmark.h"

#include "base/fields/fields.h"
#include "engine/graphics/camera.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/performance/performance_manager.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/scenes/i_loadscreen_manager.h"

namespace corvane {

const Registered<Benchmark> registered;

void Benchmark::OnEnable() {
    _gameCamera = Node().GetComponent<GameCamera>();
    _preRender = Node().GetComponent<Camera>()->BeforeRender.Subscribe(this, &Benchmark::OnPreRender);

    const Ref<ILoadscreenManager> loading = AppController::Loading();
    if (loading && loading->Active())
        _hideScreen = loading->HideScreenEvent.Subscribe(this, &Benchmark::StartMeasuring);
    else
        StartMeasuring();
    Global::Register(this);
}

void Benchmark::OnDisable() {
    Global::Unregister(this);
    _preRender.Dispose();
    _hideScreen.Dispose();
    // At quit the managers have gone first.
    if (const Ref<PerformanceManager> performance = AppController::Performance())
        performance->OnStop();
}

void Benchmark::StartMeasuring() {
    // Once started, a later hiding of the loading screen must not start the measuring again.
    _hideScreen.Dispose();
    AppController::Performance()->OnStart();
}

void Benchmark::OnPause(bool pauseStatus) {
    AppController::Performance()->OnPause(pauseStatus);
}

void Benchmark::OnPreRender() {
    const Ref<PerformanceManager> performance = AppController::Performance();
    // Without a GameCamera on the node there is nothing to scale, but the frame is still counted.
    if (_gameCamera)
        _gameCamera->Scale = performance->Scale();
    performance->OnRenderFrame();
}

} // namespace corvane
