#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/modes/challenges_mode.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/challenges/challenge_briefing.h"
#include "game/presentation/screens/challenges/challenge_popups.h"
#include "game/presentation/screens/challenges/challenges_map.h"
#include "game/presentation/screens/challenges/challenges_presenter.h"
#include "game/presentation/screens/map/booster_buy_presenter.h"
#include "game/presentation/screens/team_up/team_up_window.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/economy/items/inventory.h"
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

// A pilot with a Halcyon of rank B and twelve stars: the lobby with its mode buttons, the challenges' map and bar,
// a slot's briefing, a chest's contents, the rules, the booster popup, a challenge's debriefing and team-up.
TEST(Shots, Challenges) {
    ClientDriver client;
    client.AllowLog("the lobby camera");
    // The server draws the day's ships at random: from this seed a slot stands for a ship that the pilot has, so that
    // there is a briefing to picture.
    client.ServerSetup.Seed = 41;
    client.Boot();
    const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
    client.Server().Change(uid, [](Turn& turn) {
        Inventory::Grant(turn, ResourceId(ConfigUtils::IdOf("ships/Halcyon")), 1, 25);
        Wallet::Change(turn, ResourceId(ConfigUtils::IdOf("currencies/ChallengeStars")), 12);
    });
    client.Run(1);
    CloseWindowsUntilNoneIsOpen(client);
    client.Run(1);
    Shot("lobby-mode-buttons");

    client.Tap("Challenges");
    client.WaitUntil([] { return ShownScreen<ChallengesWindow>() && ShownScreen<ChallengesWindow>()->Space(); });
    client.Run(1.5f);
    Shot("challenges");

    client.Tap(Ref<SceneObject>(ShownScreen<ChallengesWindow>()->Node().Find("Safe/Chests/Row/Second")));
    client.Run(1);
    Shot("challenges-chest");
    client.Back();
    client.Run(1);
    client.Tap(Ref<SceneObject>(ShownScreen<ChallengesWindow>()->Node().Find("Safe/Header/Rules")));
    client.Run(1.5f);
    Shot("challenges-rules");
    client.Back();
    client.Run(1);

    // The first slot whose ship the pilot flies; the day's draw decides which.
    for (const Ref<MapNode>& node : ShownScreen<ChallengesWindow>()->Space()->Nodes())
        if (!node->IsLocked()) {
            client.Tap(Ref<SceneObject>(&node->Node()));
            break;
        }
    client.WaitUntil([] { return ShownScreen<ChallengeBriefingScreen>() != nullptr; });
    client.Run(1);
    Shot("challenge-briefing");

    client.Tap(Ref<SceneObject>(&ShownScreen<ChallengeBriefingScreen>()->PlayButtonController()->Node()));
    client.WaitUntil([&] { return client.GetWorld().FindComponent<BoosterBuyPopup>() != nullptr; });
    client.Run(1);
    Shot("challenge-booster");
    client.Tap(Ref<SceneObject>(client.GetWorld().FindComponent<BoosterBuyPopup>()->Node().Find("Play")));
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; }, 30);
    gameplay->DebugStopGame(true);
    client.WaitUntil([] { return ShownScreen<ChallengesDebriefingWindow>() != nullptr; }, 30);
    client.Run(2);
    Shot("challenges-debriefing");

    CloseWindowsUntilNoneIsOpen(client);
    client.Tap("To the map");
    client.WaitUntil([] { return ShownScreen<ChallengesWindow>() != nullptr; }, 30);
    client.Run(1.5f);
    // The won stars reach the first chest, which opens with what it held.
    client.Tap(Ref<SceneObject>(ShownScreen<ChallengesWindow>()->Node().Find("Safe/Chests/Row/First")));
    client.WaitUntil([&] { return client.GetWorld().FindComponent<CommonRewardsPopup>() != nullptr; }, 30);
    client.Run(1.5f);
    Shot("challenges-chest-opened");
    CloseWindowsUntilNoneIsOpen(client);
    client.Run(1);
    for (int round = 0; round < 20 && !client.CanTap("TeamUp"); ++round) {
        CloseWindowsUntilNoneIsOpen(client);
        client.Back();
        client.Run(1);
    }
    client.Tap("TeamUp");
    client.WaitUntil([] { return ShownScreen<TeamUpWindow>() != nullptr; });
    client.Run(1);
    Shot("team-up");
}

} // namespace
} // namespace corvane
