#pragma once

#include "base/signal.h"
#include "game/app/container/manager.h"
#include "game/content/configs/config_link.h"

namespace corvane {

class SceneConfig;
class SceneController;

class ISceneManager : public IManager {
public:
    Signal<> BeforeSceneLoadEvent;
    Signal<SceneController&> SceneReadyEvent;

    // Invalid while no scene runs.
    virtual ConfigId<SceneConfig> SceneId() const = 0;
    // The controller of the scene that runs, if any.
    virtual Ref<SceneController> Controller() const = 0;
};

} // namespace corvane
