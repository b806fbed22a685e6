#include "game/ground/app/app_controller.h"
#include "game/ground/windows/window_manager.h"
#include "game/presentation/screens/patrol/patrol_join.h"
#include "game/presentation/screens/patrol/patrol_rating.h"
#include "game/presentation/screens/patrol/patrol_rules.h"
#include "game/presentation/screens/patrol/patrol_window.h"
#include "shots/shot.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

template <class T>
Ref<T> ShownScreen() {
    return AppController::Window()->CurrentScreen().As<T>();
}

void ToThePatrolButton(ClientDriver& client) {
    const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
    for (int round = 0; round < 20 && !(windows->OpenedWindows().empty() && client.CanTap("Middle/Patrol")); ++round) {
        CloseOpenWindows(client);
    }
}

// The night patrol at ten in the morning: the lobby's patrol button with the time to the shift's end, the patrol
// window over its map, the leaderboard and the league's rules.
TEST(Shots, Patrol) {
    ClientDriver client;
    client.AllowLog("the lobby camera");
    client.Clock.Set(DateTime(2030, 3, 6, 10, 0, 0, DateTimeKind::Utc));
    client.Boot();
    client.Run(1);
    ToThePatrolButton(client);
    client.Run(1);
    Shot("lobby-patrol");

    client.Tap("Middle/Patrol");
    client.WaitUntil([] { return ShownScreen<PatrolWindow>() && ShownScreen<PatrolWindow>()->Map(); });
    client.Run(1.5f);
    Shot("patrol-window");

    client.Tap("Leaderboard");
    client.WaitUntil([] { return ShownScreen<PatrolRatingView>() != nullptr; });
    client.Run(1);
    Shot("patrol-rating");

    client.Tap(Ref<SceneObject>(ShownScreen<PatrolRatingView>()->Node().Find("Safe/Header/Rules")));
    client.WaitUntil([] { return ShownScreen<PatrolRulesView>() != nullptr; });
    client.Run(1);
    Shot("patrol-rules");
}

// Half an hour after the shift: the join screen counting down to midnight.
TEST(Shots, PatrolJoin) {
    ClientDriver client;
    client.AllowLog("the lobby camera");
    client.Clock.Set(DateTime(2030, 3, 6, 23, 30, 0, DateTimeKind::Utc));
    client.Boot();
    client.Run(1);
    ToThePatrolButton(client);
    client.Run(1);
    Shot("lobby-patrol-closed");
    client.Tap("Middle/Patrol");
    client.WaitUntil([] { return ShownScreen<PatrolJoinView>() != nullptr; });
    client.Run(1);
    Shot("patrol-join");
}

} // namespace
} // namespace corvane
