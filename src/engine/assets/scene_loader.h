#pragma once

#include "engine/assets/asset_library.h"
#include "engine/scene/scene.h"

namespace corvane {

// Whether a scene takes the place of all loaded scenes, or joins them.
enum class LoadSceneMode { Single, Additive };

// One scene on its way from a bundle into the world.
class SceneLoad final : public LoadOperation {
public:
    // Where Progress stands while everything is read and activation is held.
    static constexpr float ReadyProgress = 0.9f;

    SceneLoad(std::string pathOrName, LoadSceneMode mode);
    ~SceneLoad() override;

    // While this is false, the scene is read but stays out of the world, and the operation does not end.
    bool AllowActivation = true;

    // Null until the operation is done, and after a failure.
    Ref<Scene> Result() const { return _scene; }

private:
    friend class SceneLoader;

    Next Advance() override;
    void ReadSome();
    void Activate();

    std::string _pathOrName;
    LoadSceneMode _mode;
    AssetLibrary::SceneReading _reading;
    Ref<Scene> _scene;
};

// Brings the scenes of open bundles and of the built-in resources into the world. A scene is named by its path or by
// its bare name, such as "Empty". A load that fails leaves the loaded scenes as they are.
class SceneLoader final : public System {
public:
    static constexpr Phase RunsIn = Phase::Loading;

    static SceneLoader& Current();

    // At once; throws if it cannot. From a hook of an object that the load would destroy, use LoadAsync.
    Ref<Scene> Load(std::string pathOrName, LoadSceneMode mode = LoadSceneMode::Single);
    Ptr<SceneLoad> LoadAsync(std::string pathOrName, LoadSceneMode mode = LoadSceneMode::Single);
    Ptr<LoadOperation> UnloadAsync(Ref<Scene> scene);

    // After the scene's create and enable hooks, and before its start hooks.
    Signal<Ref<Scene>, LoadSceneMode> SceneLoaded;

    // The library runs the loads, in one line with its own.
    void Run() override {}
};

} // namespace corvane
