#pragma once

#include "engine/scene/component.h"

namespace corvane {

// Advances the stage of a battle.
class StageController final : public Component {
public:
    // The object scrolls with the stage from now on.
    void AddToShiftableObjects(const Ref<SceneObject>& object) { NotBuilt("the stage's shifted objects"); }
};

} // namespace corvane
