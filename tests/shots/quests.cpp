#include "local_server/game/quests.h"

#include "game/app/app_controller.h"
#include "game/app/container/app_container_holder.h"
#include "game/app/container/container.h"
#include "game/quests/quest_config.h"
#include "game/screens/lobby/battleship_click_router.h"
#include "game/screens/quests/quest_window.h"
#include "game/server/session/i_connection_manager.h"
#include "game/ui/framework/i_window_manager.h"
#include "game/ui/framework/window_manager.h"
#include "local_server/game/turn.h"
#include "shots/shot.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(Shots, Quests) {
    ClientDriver client;
    client.Boot();
    // A completed quest above the pinned one, under the daily reward that a new account finds waiting.
    const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
    client.Server().Change(uid, [](Turn& turn) {
        Quests::Count(turn,
                      [](const IQuestConfig& config) { return config.ShortName() == "DailyKills" ? 10.0f : 0.0f; });
    });
    // The welcome that the lobby opens by itself on a first start.
    client.Run(2);
    const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
    for (const Ref<WindowBehaviour>& opened : windows->OpenedWindows())
        windows->CloseWindow(*opened, true);
    BattleshipClickRouter::OpenByType(BattleshipMenuType::Quests);
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<QuestWindow>(); });
    client.Run(1);
    Shot("quests");
}

} // namespace
} // namespace corvane
