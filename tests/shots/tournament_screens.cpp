/*
 * Pictures the tournament's screens outside battle, from its button on the story map through the
 * league popup and rewards to the rating and the raid log. The test writes the player's raids
 * straight into the server's tournament bucket and then has the client drop its cached history, so
 * that the log is fetched with them. From there it goes by taps alone, and each wait names the
 * window, screen or filled list that the next picture needs.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/mechanics/tournament/tournament_manager.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "game/presentation/screens/tournament/tournament_event_popup.h"
#include "game/presentation/screens/tournament/tournament_rating.h"
#include "game/presentation/screens/tournament/tournament_rewards.h"
#include "local_server/core/turn.h"
#include "local_server/mechanics/tournament_bucket.h"
#include "shots/shot.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Null when there is no current screen or when it is of another type, so it can be polled while
// screens change.
template <class T>
Ref<T> ShownScreen() {
    const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
    return screen ? Ref<T>(dynamic_cast<T*>(screen.Get())) : nullptr;
}

// Finds the first opened window of type T, or null. Popups lie over a screen and are not the
// current screen themselves, so ShownScreen would not find them.
template <class T>
Ref<T> OpenedWindow() {
    for (const Ref<WindowBehaviour>& opened : AppController::Window().As<WindowManager>()->OpenedWindows())
        if (const Ref<T> window = Ref<T>(dynamic_cast<T*>(opened.Get())))
            return window;
    return nullptr;
}

// A Tuesday of the Cup for a pilot who has raided twice: the story map with the Cup's button, the league popup, the
// table cut around the player's eighth place, the raid log and the rewards.
TEST(Shots, TournamentTable) {
    ClientDriver client;
    client.AllowLog("the lobby camera");
    // The clock is set before Boot, so that the session starts on that Tuesday and the entries
    // below take the same day from turn.Now.
    client.Clock.Set(DateTime(2030, 3, 5, 10, 0, 0, DateTimeKind::Utc));
    client.Boot();
    const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
    client.Server().Change(uid, [&](Turn& turn) {
        // The log is filled in a local bucket, which Save puts back into the turn at the end. The
        // enemies are taken from places 3, 5 and 8 of the members, so the bucket must hold at
        // least nine.
        TournamentBucket bucket = Tournaments::Joined(turn);
        // The three entries cover a gain, a loss and no change: an attack for +18, a defence for
        // -7 and an attack for 0.
        bucket.Log.push_back(
            {.Attack = true, .BattleTime = turn.Now, .EnemyId = bucket.Members[3].PlayerId, .RatingDelta = 18});
        bucket.Log.push_back(
            {.Attack = false, .BattleTime = turn.Now, .EnemyId = bucket.Members[5].PlayerId, .RatingDelta = -7});
        bucket.Log.push_back(
            {.Attack = true, .BattleTime = turn.Now, .EnemyId = bucket.Members[8].PlayerId, .RatingDelta = 0});
        Tournaments::Save(turn, bucket);
    });
    // The log was changed on the server and not by a request of the client, so the client has to
    // be told that its history is out of date.
    AppContainerHolder::Container()->Get<TournamentManager>()->InvalidateHistory();
    CloseWindowsUntilItCanTap(client, "PLAY");
    client.Tap("PLAY");
    client.WaitUntil([] { return ShownScreen<StoryMapWindow>() != nullptr; });
    client.Run(1.5f);
    Shot("tournament-map-button");

    client.Tap("Tournament/Button");
    client.WaitUntil([] { return OpenedWindow<TournamentEventPopup>() != nullptr; });
    client.Run(1);
    Shot("tournament-league-popup");

    client.Tap("Frame/Body/Buttons/Rewards");
    client.WaitUntil([] { return ShownScreen<TournamentRewardsWindow>() != nullptr; });
    client.Run(1.5f);
    Shot("tournament-rewards");

    client.Tap("Safe/Footer/Battle");
    // The table's screen can be shown while its rows are still on their way, so the wait asks for
    // at least one row. The history tab below is awaited in the same way.
    client.WaitUntil([] {
        const Ref<TournamentRatingWindow> table = ShownScreen<TournamentRatingWindow>();
        return table && !table->RatingItems().empty();
    });
    client.Run(1);
    Shot("tournament-rating");

    client.Tap("Safe/Tabs/History");
    client.WaitUntil([] {
        const Ref<TournamentRatingWindow> table = ShownScreen<TournamentRatingWindow>();
        return table && !table->History().empty();
    });
    client.Run(1);
    Shot("tournament-history");
}

} // namespace
} // namespace corvane
