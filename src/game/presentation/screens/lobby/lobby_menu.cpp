/*
 * Passes the lobby's menu calls on to the lobby manager and keeps a separate scene menu and camera
 * point of its own. The two menus are independent: SetMenuType changes the manager's, SetSceneMenu
 * the kept one. Collecting points goes through the carrier in the lobby when there is one, and
 * straight to the server otherwise.
 */
#include "game/presentation/screens/lobby/lobby_menu.h"

#include "game/ground/app/app_controller.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/presentation/lobby/base_menu_element.h"
#include "game/presentation/lobby/lobby_battleship.h"
#include "game/presentation/lobby/lobby_manager.h"
#include "game/presentation/scenes/lobby_scene.h"

namespace corvane {
namespace {

struct Kept {
    BattleshipMenuType SceneMenuType = BattleshipMenuType::None;
    ConfigId<TagConfig> SceneCameraPoint;
};

// Built on the first call and kept until the program ends, so the values outlive any one scene.
Kept& Current() {
    static Kept kept;
    return kept;
}

Ptr<LobbySceneParameters> LobbyParameters() {
    const Ref<ISceneManager> scenes = AppController::Scene();
    const Ref<SceneController> controller = scenes ? scenes->Controller() : nullptr;
    return controller ? controller->Parameters().As<LobbySceneParameters>() : nullptr;
}

} // namespace

BattleshipMenuType LobbyMenu::MenuType() {
    const Ref<LobbyManager> lobby = AppController::Lobby();
    return lobby ? lobby->MenuType() : BattleshipMenuType::None;
}

void LobbyMenu::SetMenuType(BattleshipMenuType type) {
    if (const Ref<LobbyManager> lobby = AppController::Lobby())
        lobby->SetMenuType(type);
}

void LobbyMenu::SetSceneMenu(BattleshipMenuType type, ConfigId<TagConfig> cameraPointTag) {
    Current().SceneMenuType = type;
    Current().SceneCameraPoint = cameraPointTag;
    // The kept values are written even when the scene has no lobby parameters to update.
    if (const Ptr<LobbySceneParameters> parameters = LobbyParameters()) {
        parameters->MenuType = type;
        parameters->CameraPointTag = cameraPointTag;
    }
    // Refreshing comes last, so elements that read the scene menu find the new values.
    BaseMenuElement::RefreshAll();
}

BattleshipMenuType LobbyMenu::SceneMenuType() {
    return Current().SceneMenuType;
}

ConfigId<TagConfig> LobbyMenu::SceneCameraPoint() {
    return Current().SceneCameraPoint;
}

void LobbyMenu::SetEnvironmentItemsActive(bool active) {
    if (const Ref<LobbyManager> lobby = AppController::Lobby())
        lobby->SetEnvironmentItemsActive(active);
}

void LobbyMenu::CollectTechPoints(Callback<void(bool)> callback) {
    const Ref<LobbyManager> lobby = AppController::Lobby();
    // A present carrier takes over the whole request with its callback, and nothing below runs.
    if (const Ref<LobbyBattleship> battleship = lobby ? lobby->Battleship() : nullptr)
        return battleship->CollectTechPoints(std::move(callback));
    const Ref<IInputManager> input = AppController::Input();
    // Taps are off before the request goes out and return with the answer, whether it succeeded or
    // failed.
    input->SetBattleshipUIEnabled(false);
    // The carrier's taps come back even when the caller has gone meanwhile.
    AppController::Server()->TakeProduction({Owner::None(), [input, callback](bool ok) {
                                                 if (input)
                                                     input->SetBattleshipUIEnabled(true);
                                                 // Runs after the taps are back, so a callback that
                                                 // opens a screen through the router meets the
                                                 // restored switch.
                                                 if (callback)
                                                     callback(ok);
                                             }});
}

} // namespace corvane
