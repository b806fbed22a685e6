#pragma once

#include "base/ordered_map.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/foundation/i_loading_progress.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/presentation/scenes/scene_data.h"

namespace corvane {

class IAddonManager;
class IAmuletManager;
class ILoadscreenManager;
class IPlatformManager;
class IWindowManager;
class LoadOperation;
class SceneManagerConfig;

// Switches scenes through the empty scene: it shows the loading screen, lets the old scene and its bundles go, loads
// the bundles and the scene of the new one, and runs its controller's Init, Preload and Ready before it announces it.
// Loads are neither queued nor refused: callers start one at a time.
class SceneManager final : public Object, public ISceneManager, public ILoadingProgress {
public:
    static constexpr std::string_view EmptyScene = "Empty";

    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    ConfigId<SceneConfig> SceneId() const override;
    Ref<SceneController> Controller() const override { return _controller; }
    Ref<Component> ControllerComponent() const override;
    std::map<uint32_t, Vector3>& CameraPointStore() override { return _cameraPointStore; }

    void LoadVideoScene(Action callback) override;
    void LoadLobbyScene(Ptr<OpenSceneParameters> parameters, Action callback) override;
    void LoadGameScene(Action callback) override;
    void Reload(Ptr<OpenSceneParameters> parameters, Action callback) override;
    void RunOnLobbyFirstLoad(Action callback) override;
    void AbandonLoad() override;

    using ISceneManager::LoadSceneFuture;
    Routine LoadSceneFuture(Ptr<SceneConfig> scene, Ptr<Future<Ref<Component>>> future, LoadSceneMode mode,
                            bool required, std::string typeName,
                            std::function<Ref<Component>(const SceneObject&)> find) override;

    const SceneData* TryGetScene(ConfigId<SceneConfig> configId) const override;
    ConfigId<SceneConfig> GetActualScene(ConfigId<SceneConfig> configId) const override;

    float Progress() const override;
    std::string Message() const override;

    // In the order of loading, with repeats.
    std::vector<std::string> GetBundlesForScene(const Ptr<SceneConfig>& scene) const;

private:
    void LoadScene(Ptr<SceneConfig> scene, Ptr<OpenSceneParameters> parameters, Action callback);
    Routine LoadSceneRoutine(Ptr<SceneConfig> scene, Ptr<OpenSceneParameters> parameters);
    Routine LoadBundlesRoutine(std::vector<std::string> bundles);
    Ptr<OpenSceneParameters> ChooseLobbyScreen();
    static std::vector<std::string> BattlePointBundles(const SceneManagerConfig& config);
    // The scene and, in a battle, its mode: what the shared pages that a scene drew are kept by.
    std::string ArtKey(const Ptr<SceneConfig>& scene) const;
    std::vector<Ptr<Texture>> ReachOf(const SceneConfig& scene, bool& whole) const;
    Routine SettleArt(std::string key);
    Routine LetGoOfUnwantedArt(std::string key, std::vector<Ptr<Texture>> reached);
    const SceneManagerConfig& Config() const;

    OrderedMap<uint32_t, SceneData> _scenes;
    std::map<uint32_t, Vector3> _cameraPointStore;
    Ref<SceneController> _controller;
    RoutineHandle _load;
    std::string _artKey; // Of the scene in play.
    std::vector<Ptr<Texture>>
        _reachedAsLoaded; // What its loading reached, from its settling until its loading screen goes.
    RoutineHandle _letGo;
    bool _lobbyLoadOnce = false;
    std::vector<Action> _firstLobbyLoadCallback;

    float _bundlesProgress = 0;
    float _preloadProgress = 0;
    Ptr<LoadOperation> _levelProgress;
    Ptr<LoadOperation> _unloadProgress;

    Ref<IAssetManager> _assetManager;
    IProvider<IAddonManager> _addonManager;
    IProvider<IAmuletManager> _amuletManager;
    IProvider<IPlatformManager> _platformManager;
    IProvider<ILoadscreenManager> _loadscreenManager;
    IProvider<IWindowManager> _windowManager;
};

} // namespace corvane
