/*
 * Opens the carrier's scene behind the lobby and pictures its intro, the carrier at rest, and the
 * carrier after a raid. The lobby's first UI group is faded out and in to choose between the
 * carrier alone and the carrier under the screens. The raid happens on the local server, and the
 * client is then run so that its effects arrive.
 */
#include "engine/canvas/canvas_element.h"
#include "engine/graphics/screen.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/presentation/lobby/battleship_destroyer.h"
#include "game/presentation/lobby/battleship_sub_scene.h"
#include "game/presentation/lobby/lobby_manager.h"
#include "game/presentation/scenes/lobby_scene.h"
#include "local_server/carrier/raids.h"
#include "local_server/core/turn.h"
#include "shots/shot.h"
#include "shots/shot_steps.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Goes through the known scenes and takes the first whose path holds "LobbyBattleship". An empty
// id comes back if none does.
ConfigId<SceneConfig> BattleshipScene() {
    for (const SceneConfigLink& link : *SceneManagerConfig::Instance()->KnownScenes)
        if (link.Load()->Link.Path().find("LobbyBattleship") != std::string::npos)
            return link.Id();
    return {};
}

// The carrier behind the lobby's screens, with the screens faded out so that it can be seen whole, and once raided, its
// shield's timer under the screens.
TEST(Shots, LobbyCarrier) {
    ClientDriver client;
    client.Boot();
    const Ref<LobbyScene> lobby = AppController::Scene()->Controller().As<LobbyScene>();
    bool shown = false;
    // The scene loads over many steps. The callback marks its end, and only then is the scene
    // activated.
    Global::Launch(lobby->OpenSubScene(BattleshipScene(), {Owner::None(), [&](Ref<SubScene>) { shown = true; }}));
    client.WaitUntil([&] { return shown; });
    Global::Launch(lobby->ActivateCurrentScene(false));
    client.Run(1.2f);
    Shot("lobby-carrier-intro");
    // Each tap may skip just a part of the intro, so tapping goes on until it has ended. The steps
    // in between are what let the animation move on; without them the loop would not finish.
    while (BattleshipSubScene::AnimationPlaying()) {
        client.TapAt(Screen::Area().Center());
        client.Step(2);
    }
    client.Run(2);
    CloseOpenWindows();
    // Alpha hides the screens without closing them, so they can be brought back for the shield's
    // picture.
    lobby->UIGroups().front()->Alpha = 0;
    AppController::Lobby()->ToLobbyMenu(BattleshipMenuType::None, true);
    client.Run(1.5f);
    Shot("lobby-carrier");

    client.Clock.Advance(TimeSpan::FromMinutes(1));
    client.Run(1);
    const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
    // The raid is made inside Change, on this player's own turn, and the two seconds after it give
    // the client time to show the outcome.
    client.Server().Change(uid, [](Turn& turn) { Raids::Raid(turn, 1); });
    client.Run(2);
    // The shield's timer is pictured with the screens visible, and they are faded again for the
    // raided carrier.
    lobby->UIGroups().front()->Alpha = 1;
    Shot("lobby-shield");
    lobby->UIGroups().front()->Alpha = 0;
    Shot("lobby-carrier-raided");
}

} // namespace
} // namespace corvane
