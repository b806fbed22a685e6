#pragma once

#include "engine/scene/component.h"

namespace corvane {

// Advances the stage of a battle.
class StageController final : public Component {
public:
    // The object scrolls with the stage from now on.
    void AddToShiftableObjects(const Ref<SceneObject>& object) { NotBuilt("the stage's shifted objects"); }
    // Moves the stage on by the distance of one frame.
    void OnUpdate(float shift) { NotBuilt("the running stage"); }
};

} // namespace corvane
