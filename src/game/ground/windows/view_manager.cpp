/*
 * Names the window manager as a dependency for the container to inject.
 */
#include "game/ground/windows/view_manager.h"

#include "game/ground/app/container/container.h"

namespace corvane {

void ViewManager::Declare(Dependencies& needs) {
    needs.Inject(_windowManager, "_windowManager");
}

} // namespace corvane
