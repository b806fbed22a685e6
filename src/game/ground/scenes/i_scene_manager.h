#pragma once

#include "base/routine.h"
#include "base/signal.h"
#include "engine/assets/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/app/loop/future.h"
#include "game/ground/content/configs/config_link.h"

#include <map>

namespace corvane {

class Component;
class OpenSceneParameters;
class SceneConfig;
class SceneController;
class SceneData;

// Owns every switch from one scene to the next, and the registry of the scenes that it knows.
class ISceneManager : public IManager {
public:
    Signal<> BeforeSceneLoadEvent;
    Signal<SceneController&> SceneReadyEvent;
    // With the id of the scene that was left; the empty id at the first load.
    Signal<ConfigId<SceneConfig>> SceneClearEvent;

    // The empty id while no controller lives.
    virtual ConfigId<SceneConfig> SceneId() const = 0;
    virtual Ref<SceneController> Controller() const = 0;
    // The same controller, for the tiers that cannot see the scene kinds; they ask it for an interface of their own
    // that it implements, through ControllerAs.
    virtual Ref<Component> ControllerComponent() const = 0;
    // The controller as one of its interfaces, or null: no scene is loaded, or its controller is not one.
    template <class T>
    Ref<T> ControllerAs() const {
        return ControllerComponent().template As<T>();
    }
    // The lobby camera's last position by sub-scene. It outlives scene loads.
    virtual std::map<uint32_t, Vector3>& CameraPointStore() = 0;

    virtual void LoadVideoScene(Action callback = {}) = 0;
    // Null parameters let the manager choose the lobby's first screen.
    virtual void LoadLobbyScene(Ptr<OpenSceneParameters> parameters = nullptr, Action callback = {}) = 0;
    virtual void LoadGameScene(Action callback = {}) = 0;
    virtual void Reload(Ptr<OpenSceneParameters> parameters = nullptr, Action callback = {}) = 0;
    // Now, if a lobby load has been started before; else when the first one starts.
    virtual void RunOnLobbyFirstLoad(Action callback) = 0;
    // Stops a load that is under way where it stands, without its callback, for a restart that empties the world
    // itself: the load would go on into the empty scene and find its controller gone.
    virtual void AbandonLoad() = 0;

    // Loads the scene of the config and completes the future with the first root object's component that `find` gives.
    virtual Routine LoadSceneFuture(Ptr<SceneConfig> scene, Ptr<Future<Ref<Component>>> future, LoadSceneMode mode,
                                    bool required, std::string typeName,
                                    std::function<Ref<Component>(const SceneObject&)> find) = 0;
    template <class T>
    Routine LoadSceneFuture(Ptr<SceneConfig> scene, Ptr<Future<Ref<Component>>> future, LoadSceneMode mode,
                            bool required, std::string typeName) {
        return LoadSceneFuture(std::move(scene), std::move(future), mode, required, typeName,
                               [](const SceneObject& root) { return Ref<Component>(root.GetComponent<T>()); });
    }

    // Null when the id is not registered.
    virtual const SceneData* TryGetScene(ConfigId<SceneConfig> configId) const = 0;
    // The scene that an active add-on puts in this one's place, else the id itself. Only one level is followed.
    virtual ConfigId<SceneConfig> GetActualScene(ConfigId<SceneConfig> configId) const = 0;
};

} // namespace corvane
