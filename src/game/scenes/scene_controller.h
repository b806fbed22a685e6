#pragma once

#include "engine/scene/component.h"
#include "game/content/configs/config_link.h"

namespace corvane {

class SceneConfig;

// The component that runs a scene.
class SceneController : public Component {
public:
    ConfigId<SceneConfig> SceneId;
};

} // namespace corvane
