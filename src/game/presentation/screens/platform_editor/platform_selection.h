#pragma once

#include "base/signal.h"
#include "game/ground/connection/platform_id.h"

namespace corvane {

// The platform that the editor has selected. It outlives the editor's window, so that a reopened editor and the
// turret window find it; each list row follows it while the row is shown.
struct PlatformSelection {
    static inline PlatformId Selected = PlatformId::Invalid;
    // With the selection, whenever the list is filled or a row is chosen.
    static inline Signal<PlatformId> Changed;

    static void Select(PlatformId platform) {
        Selected = platform;
        Changed(platform);
    }
};

} // namespace corvane
