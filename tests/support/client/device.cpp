/*
 * Checks before each single frame whether the world has quit, and throws instead of stepping once
 * it has.
 */
#include "support/client/device.h"

#include "engine/scene/world.h"
#include "game/presentation/screens/system/server_error_window.h"

namespace corvane {

void Device::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        if (GetWorld().HasQuit())
            throw Quit("the game quit", _wayOutShown);
        // Noted before the frame runs, so that the throw one pass later tells how the quitting
        // frame began.
        _wayOutShown = WatchesWaysOut && ServerErrorWindow::Top();
        ClientDriver::Step(1);
    }
}

} // namespace corvane
