#include "game/boot/screens_plug.h"

#include "game/presentation/screens/lobby/lobby_places.h"
#include "game/presentation/screens/system/system_windows.h"

namespace corvane {

ScreensPlug::ScreensPlug()
    : _previous(std::exchange(ISystemWindows::Current, Make<SystemWindows>())),
      _previousPlaces(std::exchange(ILobbyPlaces::Current, Make<LobbyPlaces>())) {}

ScreensPlug::~ScreensPlug() {
    ILobbyPlaces::Current = std::move(_previousPlaces);
    ISystemWindows::Current = std::move(_previous);
}

} // namespace corvane
