/*
 * Asks the window manager for a window or screen and keeps a flag that the open callback sets,
 * which a routine polls through KeepWaiting.
 */
#include "game/ground/engine_utils/animation/wait_for_window.h"

#include "game/ground/app/app_controller.h"

namespace corvane {
namespace {

// A window may open within the call that asks for it.
WindowData::StateCallback OnOpen(Wait* wait, bool* open, WindowData::StateCallback callback) {
    return {wait, [open, callback](WindowBase& window) {
                *open = true;
                // Runs after the flag is set, so the wait is already over for the caller's code.
                callback(window);
            }};
}

} // namespace

WaitForWindow::WaitForWindow(PrefabId prefab, const Ptr<WindowData>& data, bool instant, bool queued,
                             WindowData::StateCallback callback) {
    // Registered before the request, or an immediate opening could be missed.
    data->WaitForState(WindowState::Open, OnOpen(this, &_open, std::move(callback)));
    _taken = AppController::Window()->OpenWindow(prefab, data, instant, queued);
}

WaitForScreen::WaitForScreen(PrefabId prefab, const Ptr<WindowData>& data, bool instant, bool pushCurrentToStack,
                             WindowData::StateCallback callback) {
    data->WaitForState(WindowState::Open, OnOpen(this, &_open, std::move(callback)));
    // No result is kept here, so only the opening ends this wait.
    AppController::Window()->OpenScreen(prefab, data, instant, pushCurrentToStack);
}

} // namespace corvane
