/*
 * Decides whether a scene may be loaded, lists the asset bundles it needs and loads sub-scenes
 * into a running scene. LoadSubScenes walks the config's links and leaves the work to
 * LoadSubSceneRoutine, which resolves add-on replacements, reads the bundles, loads the scene
 * additively and registers its SubScene with the controller. The controller can vanish while these
 * steps wait, so it is tested again after them.
 */
#include "game/presentation/scenes/scene_data.h"

#include "engine/assets/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/content/assets/i_asset_manager.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/presentation/scenes/scene_controller.h"

namespace corvane {

// A mode or a chapter that a scene belongs to is checked once the mode manager keeps its modes' data.
bool SceneData::Available() const {
    if (!_config)
        return false;
    if (_config->AvailableAfterPrologue) {
        // Without a tutorial manager the scene counts as available; only a tutorial that reports
        // its prologue holds it back.
        if (const Ref<ITutorialManager> tutorial = _tutorialManager.GetOptional(); tutorial && tutorial->IsPrologue())
            return false;
    }
    return true;
}

// Names can repeat: a scene with bundle a and extra bundles b and c, and one available sub-scene
// with bundle b, gives a, b, c, b. Only one level of sub-scenes is followed.
std::vector<std::string> SceneData::GetBundles(bool withSubScene) const {
    std::vector<std::string> bundles;
    if (!_config)
        return bundles;
    const auto ownBundles = [&](const SceneConfig& config) {
        if (!config.Bundle.empty())
            bundles.push_back(config.Bundle);
        for (const std::string& bundle : OrEmpty(config.Bundles))
            bundles.push_back(bundle);
    };
    ownBundles(*_config);
    if (!withSubScene || !_sceneManager)
        return bundles;
    for (const SceneConfigLink& link : OrEmpty(_config->SubScenes)) {
        const SceneData* sub = _sceneManager->TryGetScene(_sceneManager->GetActualScene(link.Id()));
        if (sub && sub->Available())
            ownBundles(*sub->Config());
    }
    return bundles;
}

Routine SceneData::LoadSubScenes(SceneData scene, Ref<SceneController> controller) {
    if (!scene._config || !scene._config->SubScenes)
        co_return;
    for (const SceneConfigLink& link : *scene._config->SubScenes) {
        // A load begun meanwhile has replaced the scene: its sub-scenes are that load's to make.
        if (!controller)
            co_return;
        co_yield LoadSubSceneRoutine(scene, controller, link.Load(), false, {});
    }
}

Routine SceneData::LoadSubSceneRoutine(SceneData scene, Ref<SceneController> controller, Ptr<SceneConfig> sceneConfig,
                                       bool force, Callback<void(Ref<SubScene>)> callback) {
    const Ref<ISceneManager> manager = scene._sceneManager;
    const ConfigId<SceneConfig> actualId = manager->GetActualScene(ConfigId<SceneConfig>(sceneConfig));
    const SceneData* found = manager->TryGetScene(actualId);
    if (!found) {
        Log::Error("Unknown scene. Run 'Update Managers'");
        co_return;
    }
    // Copied because the pointer leads into the manager's table, which its shutdown clears, while
    // this routine still has waits ahead.
    const SceneData actual = *found;
    if (!force && !actual.Available())
        co_return;

    if (const std::vector<std::string> bundles = actual.GetBundles(false); !bundles.empty()) {
        // Stays false unless the callback reports success, so a load that ends without an answer
        // counts as failed.
        bool loaded = false;
        co_yield actual._assetManager->LoadBundles(bundles,
                                                   {Owner::None(), [&loaded](bool success) { loaded = success; }});
        if (!loaded) {
            Log::Error("Can't load bundles");
            co_return;
        }
    }

    // The scene that asked for it has gone while its bundles were read: a sub-scene loaded now would stand in the
    // scene that replaced it.
    if (!controller)
        co_return;
    const Ptr<Future<Ref<Component>>> future = Make<Future<Ref<Component>>>();
    co_yield manager->LoadSceneFuture<SubScene>(actual.Config(), future, LoadSceneMode::Additive, true, "SubScene");
    // Null when the load failed or no root object carries a SubScene. While the controller is
    // still there, the callback below gets that null too.
    const Ref<SubScene> subScene = future->Result.As<SubScene>();
    if (!controller) {
        // Gone while it loaded: nobody shows or keeps it.
        if (subScene)
            SceneLoader::Current().UnloadAsync(subScene->Node().GetScene());
        co_return;
    }
    if (!subScene) {
        Log::Error("Sub Scene '{0}' unavailable", actual.Config()->Link.Path());
    } else {
        // Sub-scenes loaded along with their scene stay hidden until ShowSubScene picks one; a
        // forced one is left on, since OpenSubScene shows it next.
        if (!force)
            subScene->Node().SetActive(false);
        controller->AddSubScene(actualId, subScene);
        subScene->Init(controller, actual);
    }
    if (callback)
        callback(subScene);
}

} // namespace corvane
