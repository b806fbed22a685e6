/*
 * Writes the requested camera target into the open scene's parameters and then launches the
 * scene's activation, which takes the camera there; the remaining calls are passed on to the
 * carrier held in `_battleship`. Both camera requests end in the same private step, which also
 * refreshes the base menu. The target has to be written before that step, since the activation
 * takes no target of its own.
 */
#include "game/presentation/lobby/lobby_manager.h"

#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/content/configs/tag_config.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/model/carrier/slots/platform_slot.h"
#include "game/presentation/lobby/base_menu_element.h"
#include "game/presentation/lobby/lobby_battleship.h"
#include "game/presentation/scenes/lobby_scene.h"

namespace corvane {

void LobbyManager::ToLobbyMenu(BattleshipMenuType menu, bool forceJumpCamera) {
    const Ref<ISceneManager> scenes = AppController::Scene();
    const Ref<SceneController> controller = scenes ? scenes->Controller() : nullptr;
    if (!controller)
        return;
    // Parameters of another scene type give null here: the target is then dropped, yet the
    // activation below still runs.
    if (const Ptr<LobbySceneParameters> parameters = controller->Parameters().As<LobbySceneParameters>()) {
        parameters->MenuType = menu;
        parameters->CameraPointTag = {};
    }
    Activate(forceJumpCamera);
}

void LobbyManager::ToLobbyMenu(const TagConfigLink& cameraPointTag, bool forceJumpCamera) {
    const Ref<ISceneManager> scenes = AppController::Scene();
    const Ref<SceneController> controller = scenes ? scenes->Controller() : nullptr;
    if (!controller)
        return;
    if (const Ptr<LobbySceneParameters> parameters = controller->Parameters().As<LobbySceneParameters>()) {
        // A link that leads to no config gives an empty id. As the menu is set to None as well,
        // neither selector then names a point.
        const Ptr<TagConfig> tag = cameraPointTag.Config();
        parameters->CameraPointTag = tag ? ConfigId<TagConfig>(tag) : ConfigId<TagConfig>();
        parameters->MenuType = BattleshipMenuType::None;
    }
    Activate(forceJumpCamera);
}

// The activation is handed to Global and not waited for, so the caller may get control back before
// the camera arrives.
void LobbyManager::Activate(bool forceJumpCamera) const {
    const Ref<ISceneManager> scenes = AppController::Scene();
    if (const Ref<SceneController> controller = scenes ? scenes->Controller() : nullptr)
        Global::Launch(controller->ActivateCurrentScene(forceJumpCamera));
    // The plates of the base menu stand aside where the camera goes close.
    BaseMenuElement::RefreshAll();
}

// May give null, so callers have to check the result.
Ref<PlatformSlot> LobbyManager::GetPlatformSlot(int32_t index) const {
    return _battleship ? _battleship->GetSlotByIndex(index) : nullptr;
}

// Reached through ILobbyStage too: the constructor makes this object its `Current`.
void LobbyManager::RepaintStage(bool forced) const {
    if (_battleship)
        _battleship->RepaintStage(forced);
}

void LobbyManager::ChangeTurretState(int32_t platformIndex, int32_t turretIndex, bool state) const {
    if (_battleship)
        _battleship->ChangeTurretState(platformIndex, turretIndex, state);
}

void LobbyManager::ShowOutlines(int32_t platformIndex, bool state) const {
    if (_battleship)
        _battleship->ShowOutlines(platformIndex, state);
}

void LobbyManager::HoldObstacles(int32_t platformIndex, bool state) const {
    if (_battleship)
        _battleship->HoldObstacles(platformIndex, state);
}

void LobbyManager::SetTurretsCallback(int32_t slotIndex, const Callback<void(int)>& callback) const {
    if (_battleship)
        _battleship->SetTurretsCallback(slotIndex, callback);
}

// Goes to the carrier held now. After SetBattleship has replaced it, a callback registered earlier
// is not looked for on the former one.
void LobbyManager::RemoveTurretsCallback(int32_t slotIndex, const Callback<void(int)>& callback) const {
    if (_battleship)
        _battleship->RemoveTurretsCallback(slotIndex, callback);
}

void LobbyManager::SetEnabledTurretButtons(int32_t slotIndex, bool value) const {
    if (_battleship)
        _battleship->SetEnabledTurretButtons(slotIndex, value);
}

void LobbyManager::PreviewTurretSpawn(int32_t slotIndex, int32_t turretIndex, const Ptr<TurretConfig>& config,
                                      const Ptr<Material>& material) const {
    if (_battleship)
        _battleship->PreviewTurretSpawn(slotIndex, turretIndex, config, material);
}

void LobbyManager::SetStagePreview(int32_t platformIndex, const IPlatformData* data) const {
    if (_battleship)
        _battleship->SetStagePreview(platformIndex, data);
}

void LobbyManager::SetEnvironmentItemsActive(bool value) const {
    if (_battleship)
        _battleship->SetEnvironmentItemsActive(value);
}

} // namespace corvane
