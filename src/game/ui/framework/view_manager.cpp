/*
 * Has the container supply the window manager, the one dependency declared here.
 */
#include "game/ui/framework/view_manager.h"

#include "game/app/container/container.h"

namespace corvane {

void ViewManager::Declare(Dependencies& needs) {
    needs.Inject(_windowManager, "_windowManager");
}

} // namespace corvane
