/*
 * Names the managers that scenes depend on and remembers the controller of the scene that became
 * ready.
 */
#include "game/scenes/scene_manager.h"

#include "game/app/container/container.h"
#include "game/app/manager_types.h"
#include "game/scenes/scene_controller.h"

namespace corvane {

void SceneManager::Declare(Dependencies& needs) {
    needs.Require<IAssetManager, ILoadscreenManager, IDpiManager>();
}

ConfigId<SceneConfig> SceneManager::SceneId() const {
    return _controller ? _controller->SceneId : ConfigId<SceneConfig>::Invalid;
}

void SceneManager::OnSceneReady(SceneController& controller) {
    // The controller is stored before the event, so a handler that asks for SceneId gets the new
    // scene.
    _controller = &controller;
    SceneReadyEvent(controller);
}

} // namespace corvane
