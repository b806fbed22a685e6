#pragma once

#include "base/object.h"
#include "base/routine.h"
#include "game/ground/content/assets/asset_id.h"
#include "game/ground/content/configs/config_link.h"

namespace corvane {

class AbstractPresenterConfig;
class IPresenterParameters;
class SceneObject;
class WindowData;

// What the lobby opens once it is ready. All of it may be empty.
class OpenSceneParameters : public Object {
public:
    Ptr<Wait> ServerWaiter; // Waited on first: the answer to a finished battle.
    ConfigId<AbstractPresenterConfig> OverridePresenter;
    Ptr<IPresenterParameters> OverrideParameters;
    AssetId<SceneObject> OverrideBaseWindow; // A screen in place of the play window.
    Ptr<WindowData> OverrideBaseData;
};

// The base of a scene controller's own parameters.
class SceneParameters : public Object {};

} // namespace corvane
