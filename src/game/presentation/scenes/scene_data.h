#pragma once

#include "base/callback.h"
#include "base/routine.h"
#include "game/ground/app/container/app_container_holder.h"

namespace corvane {

class IAssetManager;
class IModeManager;
class ISceneManager;
class ITutorialManager;
class SceneConfig;
class SceneController;
class SubScene;

// One known scene: its config and what decides whether it may be loaded now. A value: each holder has its own copy.
class SceneData {
public:
    SceneData() = default;
    SceneData(Ptr<SceneConfig> config, Ref<ISceneManager> sceneManager, Ref<IAssetManager> assetManager)
        : _config(std::move(config)), _sceneManager(std::move(sceneManager)), _assetManager(std::move(assetManager)) {}

    const Ptr<SceneConfig>& Config() const { return _config; }

    bool Available() const;
    // The scene's own bundles and, when asked, those of its available sub-scenes (in their add-on replacements).
    std::vector<std::string> GetBundles(bool withSubScene) const;

    // Every available sub-scene of the config, one after the other, hidden.
    static Routine LoadSubScenes(SceneData scene, Ref<SceneController> controller);
    // The callback is not called when the sub-scene is unknown or its bundles fail.
    static Routine LoadSubSceneRoutine(SceneData scene, Ref<SceneController> controller, Ptr<SceneConfig> sceneConfig,
                                       bool force, Callback<void(Ref<SubScene>)> callback);

private:
    Ptr<SceneConfig> _config;
    Ref<ISceneManager> _sceneManager;
    Ref<IAssetManager> _assetManager;
    IProvider<IModeManager> _modeManager;
    IProvider<ITutorialManager> _tutorialManager;
};

} // namespace corvane
