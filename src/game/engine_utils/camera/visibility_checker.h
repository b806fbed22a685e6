#pragma once

#include "base/log.h"

namespace corvane {

// Tells the items of a battle when they have left the screen.
class VisibilityChecker {
public:
    // The main loop calls it at the start of each physics step.
    static void OnFixedUpdate(float deltaTime) { NotBuilt("the visibility checker"); }
};

} // namespace corvane
