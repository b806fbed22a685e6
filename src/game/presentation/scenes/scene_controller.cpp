/*
 * Keeps the sub-scenes of a loaded scene by config id, shows one at a time and brings the lobby
 * camera to it. Init fills the map through SceneData, which hands loaded sub-scenes back by
 * AddSubScene; OpenSubScene loads a missing one on demand. Showing and activating are separate
 * steps: ShowSubScene switches the objects and notes the active id, and ActivateCurrentScene later
 * acts on that id.
 */
#include "game/presentation/scenes/scene_controller.h"

#include "base/fields/fields.h"
#include "engine/scene/scene_object.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/presentation/lobby/camera_controller.h"
#include "game/presentation/lobby/camera_space.h"

namespace corvane {

// Their concrete kinds take these over.
void SceneController::Describe(Fields<SceneController>& f) {
    f("_cameraController", &SceneController::_cameraController);
}

void SubScene::Describe(Fields<SubScene>& f) {
    f("_cameraSpace", &SubScene::_cameraSpace);
}

const Registered<SceneController, SubScene> registered;

ConfigId<SceneConfig> SceneController::SceneId() const {
    return ConfigId<SceneConfig>(_scene.Config());
}

ConfigId<SceneConfig> SubScene::SceneId() const {
    return ConfigId<SceneConfig>(_scene.Config());
}

Routine SceneController::Preload(Callback<void(float)>) {
    co_return;
}

Routine SceneController::Ready(Ptr<OpenSceneParameters>) {
    co_return;
}

void SceneController::Close() {
    _subScenes.Clear();
}

Routine SceneController::Init(SceneData scene) {
    _scene = scene;
    co_yield SceneData::LoadSubScenes(scene, this);
    // Runs once the sub-scene loads have ended, so an override can already look up those that
    // succeeded; they are still hidden.
    DoInit();
}

Routine SceneController::OpenSubScene(ConfigId<SceneConfig> sceneId, Callback<void(Ref<SubScene>)> callback) {
    // Stays null when the id is invalid or the load fails. The callback still runs then, so
    // callers must test what they get.
    Ref<SubScene> taken = FindSubScene(sceneId);
    if (!taken) {
        if (const Ptr<SceneConfig> config = sceneId.Valid() ? sceneId.Load() : nullptr)
            co_yield SceneData::LoadSubSceneRoutine(_scene, this, config, true,
                                                    {this, [&taken](Ref<SubScene> loaded) { taken = loaded; }});
    }
    ShowSubScene(sceneId);
    if (callback)
        callback(taken);
}

void SceneController::ShowSubScene(ConfigId<SceneConfig> subScene) {
    if (subScene == _activeSubScene)
        return;
    _activeSubScene = subScene;
    // With A shown, a call for B turns A off and B on. An id that is not in the map turns them all
    // off and still becomes the active one.
    for (const auto& [id, scene] : _subScenes) {
        if (scene)
            scene->Node().SetActive(id == _activeSubScene.Id);
    }
}

Routine SceneController::ActivateCurrentScene(bool forceMoveCamera) {
    if (const Ref<SubScene> active = FindSubScene(_activeSubScene))
        co_yield active->Activate(forceMoveCamera);
}

void SceneController::AddSubScene(ConfigId<SceneConfig> sceneId, Ref<SubScene> subScene) {
    _subScenes.TryAdd(sceneId.Id, std::move(subScene));
}

Ref<SubScene> SceneController::FindSubScene(ConfigId<SceneConfig> sceneId) const {
    const Ref<SubScene>* found = _subScenes.Find(sceneId.Id);
    return found ? *found : nullptr;
}

Routine SubScene::DoActivate() {
    co_return;
}

void SubScene::Init(Ref<SceneController> controller, SceneData scene) {
    _controller = std::move(controller);
    _scene = std::move(scene);
}

Routine SubScene::Activate(bool forceMoveCamera) {
    if (const Ref<corvane::CameraController> camera = _controller ? _controller->CameraController() : nullptr)
        co_yield camera->SetSpace(_cameraSpace, forceMoveCamera);
    // Raised after the wait for SetSpace, and also when there is no camera to move.
    ActivateEvent();
    co_return;
}

Routine SubScene::OnSpaceActivate() {
    co_yield DoActivate();
}

} // namespace corvane
