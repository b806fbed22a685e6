#pragma once

#include "base/callback.h"
#include "base/log.h"

namespace corvane {

// The window that blocks input during a wait.
class LoadWindow {
public:
    // The one that is shared. It closes itself, and calls back, after that many seconds.
    static void ShowSingle(float timeToLive, Action timeLiveOutCallback) { NotBuilt("the wait window"); }
    static void HideSingle() { NotBuilt("the wait window"); }
};

} // namespace corvane
