#pragma once

#include "base/object.h"

namespace corvane {

class StageController;

// The battle scene as battle code sees it: the scene's controller implements it, and the scene manager hands it out
// through `ControllerAs<IBattleScene>()` while the battle scene is the one loaded.
class IBattleScene {
public:
    virtual ~IBattleScene() = default;

    // The stage that the scene runs; null until the scene has one.
    virtual const Ref<corvane::StageController>& StageController() const = 0;
};

} // namespace corvane
