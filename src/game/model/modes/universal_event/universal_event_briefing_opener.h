#pragma once

#include "base/object.h"

#include <cstdint>

namespace corvane {

class UniversalEventModeConfig;

// Where the event's mode data sends the player who asks for a point's briefing: the briefing screen, which lies
// above the model and is plugged in by boot.
class IUniversalEventBriefingOpener {
public:
    static inline Ptr<IUniversalEventBriefingOpener> Current;

    virtual ~IUniversalEventBriefingOpener() = default;
    // Always the event's own config, also for a point of its tutorial.
    virtual void Open(const UniversalEventModeConfig& modeConfig, int32_t point, bool pushCurrentToStack) = 0;
};

} // namespace corvane
