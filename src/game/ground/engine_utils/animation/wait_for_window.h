#pragma once

#include "base/routine.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/window_data.h"

namespace corvane {

// Opens a window and lets a routine wait until it is open. A window that the manager refuses at once ends the wait
// without a call.
class WaitForWindow final : public Wait {
public:
    WaitForWindow(PrefabId prefab, const Ptr<WindowData>& data, bool instant, bool queued,
                  WindowData::StateCallback callback = {});
    bool KeepWaiting() override { return _taken && !_open; }

private:
    bool _taken = false; // By the window manager.
    bool _open = false;
};

// The same for a screen.
class WaitForScreen final : public Wait {
public:
    WaitForScreen(PrefabId prefab, const Ptr<WindowData>& data, bool instant, bool pushCurrentToStack,
                  WindowData::StateCallback callback = {});
    bool KeepWaiting() override { return !_open; }

private:
    bool _open = false;
};

} // namespace corvane
