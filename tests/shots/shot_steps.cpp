/*
 * Clears the screen between steps: one form closes the opened windows, the other then also runs
 * the client for half a second.
 */
#include "shots/shot_steps.h"

#include "game/ground/windows/window_manager.h"

namespace corvane {

void CloseOpenWindows() {
    const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
    for (const Ref<WindowBehaviour>& opened : windows->OpenedWindows())
        windows->CloseWindow(*opened, true);
}

void CloseOpenWindows(ClientDriver& client) {
    CloseOpenWindows();
    client.Run(0.5f);
}

} // namespace corvane
