#pragma once

#include "base/object.h"

namespace corvane {

class ICardInfoOpener;
class IChestScreenOpener;
class ILobbyPlaces;
class IMailInboxSource;
class ISystemWindows;
class IUniversalEventBriefingOpener;

// Plugs the screens in where the code beneath them opens windows, for as long as it lives: the system windows, the
// lobby's places, the chest screens, the mail inbox and the universal event's briefing. The game holds one, and so does
// a test that builds part of the client without a game, so that both open the same windows; what was plugged in before
// comes back afterwards.
class ScreensPlug {
public:
    ScreensPlug();
    ScreensPlug(const ScreensPlug&) = delete;
    ScreensPlug& operator=(const ScreensPlug&) = delete;
    ~ScreensPlug();

private:
    Ptr<ISystemWindows> _previous;
    Ptr<ILobbyPlaces> _previousPlaces;
    Ptr<IChestScreenOpener> _previousChests;
    Ptr<IMailInboxSource> _previousMail;
    Ptr<ICardInfoOpener> _previousCardInfo;
    Ptr<IUniversalEventBriefingOpener> _previousBriefing;
};

} // namespace corvane
