/*
 * Keeps one shared record of the lobby's menu type, scene menu and camera point, and passes calls
 * on to the bound menu while its owner lives. The setters store a value first and forward it
 * second, so the record is filled with or without a lobby. MenuType prefers the bound menu's
 * answer, while the two scene getters read the record alone.
 */
#include "game/screens/lobby/lobby_menu.h"

#include "game/app/app_controller.h"
#include "game/engine_utils/input/i_input_manager.h"
#include "game/server/session/i_server_manager.h"

namespace corvane {
namespace {

struct Binding {
    // Guards Menu, a raw pointer: Bound tests this reference before it hands the pointer out, so a
    // menu whose owner has gone is not called.
    Ref<const Object> Owner;
    ILobbyMenu* Menu = nullptr;
    BattleshipMenuType MenuType = BattleshipMenuType::None;
    BattleshipMenuType SceneMenuType = BattleshipMenuType::None;
    ConfigId<TagConfig> SceneCameraPoint;
};

// The static is built on the first call, so it is ready however early a caller comes.
Binding& Current() {
    static Binding binding;
    return binding;
}

ILobbyMenu* Bound() {
    Binding& binding = Current();
    return binding.Owner ? binding.Menu : nullptr;
}

} // namespace

void LobbyMenu::Bind(const Object& owner, ILobbyMenu& menu) {
    Current().Owner = &owner;
    Current().Menu = &menu;
}

BattleshipMenuType LobbyMenu::MenuType() {
    if (ILobbyMenu* menu = Bound())
        return menu->MenuType();
    return Current().MenuType;
}

void LobbyMenu::SetMenuType(BattleshipMenuType type) {
    Current().MenuType = type;
    if (ILobbyMenu* menu = Bound())
        menu->SetMenuType(type);
}

void LobbyMenu::SetSceneMenu(BattleshipMenuType type, ConfigId<TagConfig> cameraPointTag) {
    Current().SceneMenuType = type;
    Current().SceneCameraPoint = cameraPointTag;
    if (ILobbyMenu* menu = Bound())
        menu->SetSceneMenu(type, cameraPointTag);
}

BattleshipMenuType LobbyMenu::SceneMenuType() {
    return Current().SceneMenuType;
}

ConfigId<TagConfig> LobbyMenu::SceneCameraPoint() {
    return Current().SceneCameraPoint;
}

// The items around the carrier come with the lobby's environment; until then there is nothing to show.
void LobbyMenu::SetEnvironmentItemsActive(bool active) {
    if (ILobbyMenu* menu = Bound())
        menu->SetEnvironmentItemsActive(active);
}

void LobbyMenu::CollectTechPoints(Callback<void(bool)> callback) {
    // The callback is moved only on the path that returns here, so the code below still holds it.
    if (ILobbyMenu* menu = Bound())
        return menu->CollectTechPoints(std::move(callback));
    const Ref<IInputManager> input = AppController::Input();
    // Taps go off before the request is sent, so even an answer that comes at once turns them on
    // last.
    input->SetBattleshipUIEnabled(false);
    // The carrier's taps come back even when the caller has gone meanwhile.
    AppController::Server()->TakeProduction({Owner::None(), [input, callback](bool ok) {
                                                 // The input manager may have gone by the time the
                                                 // answer comes, so the captured reference is tested
                                                 // again.
                                                 if (input)
                                                     input->SetBattleshipUIEnabled(true);
                                                 if (callback)
                                                     callback(ok);
                                             }});
}

} // namespace corvane
