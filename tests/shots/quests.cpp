#include "game/app/app_controller.h"
#include "game/screens/lobby/battleship_click_router.h"
#include "game/screens/quests/quest_window.h"
#include "game/ui/framework/i_window_manager.h"
#include "shots/shot.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(Shots, Quests) {
    ClientDriver client;
    client.Boot();
    BattleshipClickRouter::OpenByType(BattleshipMenuType::Quests);
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<QuestWindow>(); });
    client.Run(1);
    Shot("quests");
}

} // namespace
} // namespace corvane
