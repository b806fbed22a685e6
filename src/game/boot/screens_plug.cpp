#include "game/boot/screens_plug.h"

#include "game/presentation/screens/system/system_windows.h"

namespace corvane {

ScreensPlug::ScreensPlug() : _previous(std::exchange(ISystemWindows::Current, Make<SystemWindows>())) {}

ScreensPlug::~ScreensPlug() {
    ISystemWindows::Current = std::move(_previous);
}

} // namespace corvane
