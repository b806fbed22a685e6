/*
 * Decides whether a tap would count in the lobby right now by asking the scene, loading, window
 * and input managers; the first answer against it gives false.
 */
#include "game/boot/lobby_report.h"

#include "game/ground/app/app_controller.h"
#include "game/ground/app/runner.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/window_base.h"
#include "game/presentation/screens/lobby/play_window.h"

namespace corvane {

bool LobbyTakesTaps() {
    // The first frames may run before the managers exist, so this test comes before any of them is
    // asked for.
    if (!Runner::Initialized())
        return false;
    const Ref<ISceneManager> scenes = AppController::Scene();
    const Ref<ILoadscreenManager> loading = AppController::Loading();
    const Ref<IWindowManager> windows = AppController::Window();
    const Ref<IInputManager> input = AppController::Input();
    // A missing loading manager is no obstacle, but the other three have to be there.
    if (!scenes || !windows || !input || (loading && loading->Active()))
        return false;
    if (scenes->SceneId() != SceneManagerConfig::Instance()->LobbyScene.Id())
        return false;
    const Ref<ScreenBehaviour> screen = windows->CurrentScreen();
    // The right scene is not enough: another window may be current, or the play window may not be
    // fully open yet.
    return screen && screen->WindowData() && screen->WindowData()->Prefab == PlayWindow::Prefab() &&
           screen->State() == WindowState::Open && !windows->IsInputLocked() && input->CanClick();
}

} // namespace corvane
