/*
 * Holds the game's screens in six static Current slots for as long as the object lives, so that
 * code which knows only the interfaces can open them.
 */
#include "game/boot/screens_plug.h"

#include "game/presentation/screens/card_decks/card_info_presenters.h"
#include "game/presentation/screens/chests/chest_presenter.h"
#include "game/presentation/screens/lobby/lobby_places.h"
#include "game/presentation/screens/mail/mail_inbox.h"
#include "game/presentation/screens/system/system_windows.h"
#include "game/presentation/screens/universal_event/universal_event_briefing.h"

namespace corvane {

// Each exchange installs the new object and keeps the old one in a single step, whether or not the
// slot was empty.
ScreensPlug::ScreensPlug()
    : _previous(std::exchange(ISystemWindows::Current, Make<SystemWindows>())),
      _previousPlaces(std::exchange(ILobbyPlaces::Current, Make<LobbyPlaces>())),
      _previousChests(std::exchange(IChestScreenOpener::Current, Make<ChestScreenOpener>())),
      _previousMail(std::exchange(IMailInboxSource::Current, Make<MailInboxWindows>())),
      _previousCardInfo(std::exchange(ICardInfoOpener::Current, Make<CardInfoWindowOpener>())),
      _previousBriefing(std::exchange(IUniversalEventBriefingOpener::Current, Make<UniversalEventBriefingOpener>())) {}

// Gives the slots back in reverse order. Plugs have to nest: if an outer one went before an inner
// one, the inner one would later put the outer one's screens back.
ScreensPlug::~ScreensPlug() {
    IUniversalEventBriefingOpener::Current = std::move(_previousBriefing);
    ICardInfoOpener::Current = std::move(_previousCardInfo);
    IMailInboxSource::Current = std::move(_previousMail);
    IChestScreenOpener::Current = std::move(_previousChests);
    ILobbyPlaces::Current = std::move(_previousPlaces);
    ISystemWindows::Current = std::move(_previous);
}

} // namespace corvane
