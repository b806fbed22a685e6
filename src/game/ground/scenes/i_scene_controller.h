#pragma once

#include "base/callback.h"
#include "base/routine.h"
#include "game/ground/content/configs/config_link.h"

namespace corvane {

class SceneConfig;
class SubScene;

// The loaded scene's controller as the window manager sees it: the place where a screen's sub-scene is shown. The
// scene manager hands it out through `ControllerAs`.
class ISceneController {
public:
    virtual ~ISceneController() = default;

    // Loads the sub-scene first when it is not loaded, ignoring whether it is available, and shows it.
    virtual Routine OpenSubScene(ConfigId<SceneConfig> sceneId, Callback<void(Ref<SubScene>)> callback) = 0;
    virtual Routine ActivateCurrentScene(bool forceMoveCamera) = 0;
};

} // namespace corvane
