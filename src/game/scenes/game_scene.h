#pragma once

#include "game/scenes/scene_controller.h"

namespace corvane {

class StageController;

// The controller of the battle scene.
class GameScene final : public SceneController {
public:
    Ref<corvane::StageController> StageController;
};

} // namespace corvane
