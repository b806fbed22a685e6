#include "game/presentation/scenes/scene_controller.h"

#include "base/fields/fields.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/asset_paths.h"
#include "engine/assets/pages_one_a_frame.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/presentation/lobby/camera_controller.h"
#include "game/presentation/lobby/camera_space.h"
#include "game/presentation/scenes/scene_data.h"

#include <algorithm>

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
    // The change of scene lets go of them with the rest that no screen holds.
    _activeArt.Release();
}

Routine SceneController::Init(SceneData scene) {
    _scene = scene;
    co_yield SceneData::LoadSubScenes(scene, this);
    DoInit();
}

Routine SceneController::OpenSubScene(ConfigId<SceneConfig> sceneId, Callback<void(Ref<SubScene>)> callback) {
    Ref<SubScene> taken = FindSubScene(sceneId);
    if (!taken) {
        if (const Ptr<SceneConfig> config = sceneId.Valid() ? sceneId.Load() : nullptr)
            co_yield SceneData::LoadSubSceneRoutine(_scene, this, config, true,
                                                    {this, [&taken](Ref<SubScene> loaded) { taken = loaded; }});
    }
    // Its pages that the display let go of while it was hidden are read off the main thread and made one a frame, from
    // the frame after the one that made its screen, so that that frame reads none and the one that shows it makes none.
    if (const Ptr<SceneConfig> config = taken && sceneId != _activeSubScene ? sceneId.Load() : nullptr) {
        const Ref<AssetLibrary> library = World::Current().GetIfMade<AssetLibrary>();
        const uint32_t id = AssetPaths::MakeId(config->Link.Path());
        if (library && std::ranges::any_of(library->ScreenPagesOf(id),
                                           [](const Ptr<Texture>& page) { return !page->IsResident(); })) {
            co_yield Global::ForceNextFrame();
            std::vector<Ptr<Texture>> ahead = library->ReadScreenArtAhead(id);
            if (!ahead.empty())
                co_yield Ptr<Object>(Make<PagesOneAFrame>(library, std::move(ahead)));
        }
    }
    ShowSubScene(sceneId);
    if (callback)
        callback(taken);
}

void SceneController::ShowSubScene(ConfigId<SceneConfig> subScene) {
    if (subScene == _activeSubScene)
        return;
    _activeSubScene = subScene;
    for (const auto& [id, scene] : _subScenes) {
        if (scene)
            scene->Node().SetActive(id == _activeSubScene.Id);
    }
    HoldArtOfActive();
}

void SceneController::HoldArtOfActive() {
    // The incoming sub-scene's pages are held before the outgoing one's are let go of, so that they are never the ones
    // let go of longest ago. A page larger than the room for closed screens' pages would go as soon as it was let go
    // of, and be made again in a frame of every showing (the patrol's sky, 17 MB): such a page is not held, and stays
    // until the change of scene.
    const Ptr<SceneConfig> config =
        _activeSubScene.Valid() && FindSubScene(_activeSubScene) ? _activeSubScene.Load() : nullptr;
    ScreenArt::Hold incoming;
    if (config) {
        AssetLibrary& library = AssetLibrary::Current();
        std::vector<Ptr<Texture>> pages = library.ScreenPagesOf(AssetPaths::MakeId(config->Link.Path()));
        std::erase_if(pages, [&](const Ptr<Texture>& page) { return page->DisplayBytes() > library.Art().KeptBytes; });
        incoming = library.Art().Take(std::move(pages));
    }
    _activeArt = std::move(incoming);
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
    ActivateEvent();
    co_return;
}

Routine SubScene::OnSpaceActivate() {
    co_yield DoActivate();
}

} // namespace corvane
