#pragma once

#include "base/ordered_map.h"
#include "base/signal.h"
#include "engine/scene/component.h"
#include "game/ground/content/assets/asset_id.h"
#include "game/ground/content/configs/config_link.h"
#include "game/ground/scenes/i_scene_controller.h"
#include "game/ground/scenes/open_scene_parameters.h"
#include "game/presentation/scenes/scene_data.h"

namespace corvane {

class CameraController;
class CameraPoint;
class CameraSpace;
class SceneObject;
class SubScene;

// The component on a root object of every scene that the scene manager loads. It loads the scene's sub-scenes, keeps
// them by config id and shows one at a time.
class SceneController : public Component, public ISceneController {
public:
    static void Describe(Fields<SceneController>& f);

    virtual Ptr<SceneParameters> Parameters() const { return nullptr; }
    virtual void DoInit() {}
    virtual Routine Preload(Callback<void(float)> progress);
    // The parameters are null for the battle and the video scene.
    virtual Routine Ready(Ptr<OpenSceneParameters> parameters);
    // The scene is about to be left. The sub-scenes are forgotten, not destroyed: they go with the scene.
    virtual void Close();

    // The empty id until Init.
    ConfigId<SceneConfig> SceneId() const;
    const SceneData& Scene() const { return _scene; }

    Routine Init(SceneData scene);
    // Loads the sub-scene first when it is not loaded, ignoring whether it is available, and shows it.
    Routine OpenSubScene(ConfigId<SceneConfig> sceneId, Callback<void(Ref<SubScene>)> callback) override;
    void ShowSubScene(ConfigId<SceneConfig> subScene);
    Routine ActivateCurrentScene(bool forceMoveCamera) override;
    void AddSubScene(ConfigId<SceneConfig> sceneId, Ref<SubScene> subScene);

    ConfigId<SceneConfig> ActiveSubScene() const { return _activeSubScene; }
    Ref<SubScene> FindSubScene(ConfigId<SceneConfig> sceneId) const;
    // The lobby camera, which every scene with sub-scenes has.
    const Ref<corvane::CameraController>& CameraController() const { return _cameraController; }

protected:
    Ref<corvane::CameraController> _cameraController;

private:
    OrderedMap<uint32_t, Ref<SubScene>> _subScenes;
    ConfigId<SceneConfig> _activeSubScene;
    SceneData _scene;
};

// The component on a root object of a sub-scene: a scene added to a loaded one, with a space of the lobby camera.
class SubScene : public Component {
public:
    static void Describe(Fields<SubScene>& f);

    Signal<> ActivateEvent;

    // The camera point that this sub-scene selects now, and the one to start from; none in the base.
    virtual Ref<CameraPoint> SelectedPoint() const { return nullptr; }
    virtual Ref<CameraPoint> DefaultPoint() const { return nullptr; }
    virtual Routine DoActivate();

    const Ref<SceneController>& Scene() const { return _controller; }
    ConfigId<SceneConfig> SceneId() const;

    void Init(Ref<SceneController> controller, SceneData scene);
    Routine Activate(bool forceMoveCamera);
    // When its camera space becomes active.
    Routine OnSpaceActivate();

protected:
    Ref<CameraSpace> _cameraSpace;

private:
    Ref<SceneController> _controller;
    SceneData _scene;
};

} // namespace corvane
