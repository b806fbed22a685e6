/*
 * Gives each field of a window rule's show record the name by which generic field code can reach
 * it.
 */
#include "game/ground/windows/window_opener_setting.h"

#include "base/fields/fields.h"

namespace corvane {

void WindowOpenerSetting::Describe(Fields<WindowOpenerSetting>& f) {
    f("Id", &WindowOpenerSetting::Id);
    f("PrefabId", &WindowOpenerSetting::PrefabId);
    f("Version", &WindowOpenerSetting::Version);
    f("LastShowTime", &WindowOpenerSetting::LastShowTime);
    f("ShowedCount", &WindowOpenerSetting::ShowedCount);
}

} // namespace corvane
