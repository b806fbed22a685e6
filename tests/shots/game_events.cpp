/*
 * Pictures the lobby with its events button, the events list that the button opens, and the banner
 * of one event over that list. The list is reached by a tap as a player would, while the banner is
 * opened directly through the view manager.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/mechanics/game_events/game_event_config.h"
#include "game/model/mechanics/game_events/game_event_presenters.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/presentation/screens/game_events/events_window.h"
#include "shots/shot.h"
#include "shots/shot_steps.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The events list from the lobby's side button on the Friday of the spring season, and the convoy's banner over it.
TEST(Shots, GameEvents) {
    ClientDriver client;
    // Set before Boot, so that the client already starts on a day when the season and the weekend
    // event can show.
    client.Clock.Set(DateTime(2030, 3, 8, 10, 0, 0, DateTimeKind::Utc));
    client.Boot();
    client.Run(2);
    CloseOpenWindows(client);
    Shot("lobby-events-button");
    client.Tap("Safe/Middle/Side/Events");
    // The wait ends once the screen has changed; the second after it lets the window settle before
    // the picture.
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<EventsWindow>(); });
    client.Run(1);
    Shot("events");

    const Ref<IGameEventData> convoy = AppController::GameEvent()->GameEvent(
        ConfigId<AbstractGameEventConfig>(ConfigUtils::IdOf("game_events/WeekendConvoy")));
    const Ptr<AbstractGameEventPresenterConfig> banner = convoy->Config()->Presenter.Load();
    // The presenter is made for this one event, then handed over as the presenter type that the
    // banner view asks for.
    AppController::View()->OpenWindow<IGameEventBannerView>(
        banner->BannerPrefab.Id(), Ptr<IWindowPresenter<IGameEventBannerView>>(banner->MakePresenter(convoy)), false);
    client.Run(1);
    Shot("events-banner");
}

} // namespace
} // namespace corvane
