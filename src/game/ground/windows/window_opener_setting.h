#pragma once

#include "base/date_time.h"
#include "base/fields/describe.h"

namespace corvane {

// How often, and when last, one rule has opened its window.
struct WindowOpenerSetting {
    uint32_t Id = 0; // The config of the rule's condition.
    uint32_t PrefabId = 0;
    int Version = 0;
    DateTime LastShowTime;
    int ShowedCount = 0; // Under this version.

    static void Describe(Fields<WindowOpenerSetting>& f);
};

} // namespace corvane
