#pragma once

#include "game/ground/engine_utils/flag.h"

namespace corvane {

// Flags of the whole client, which a restart resets.
class RuntimeFlags {
public:
    // Held while an advertising video shows, so that no invitation pops up over it.
    static inline Flag DisablePopupEvents;
    // While the lobby's intro runs, no automatic window opens.
    static inline bool LobbyAnimationPlaying = false;
    // And while the interface fades in after it.
    static inline bool LobbyInterfaceFading = false;

    static void ResetAll() {
        DisablePopupEvents.Reset();
        LobbyAnimationPlaying = false;
        LobbyInterfaceFading = false;
    }
};

} // namespace corvane
