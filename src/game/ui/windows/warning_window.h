#pragma once

#include "base/log.h"

namespace corvane {

// A short message that closes itself.
class WarningWindow {
public:
    static void Show(std::string_view message, bool queued) {
        NotBuilt("the warning window");
        Log::Info("[WarningWindow] {0}", message);
    }
};

} // namespace corvane
