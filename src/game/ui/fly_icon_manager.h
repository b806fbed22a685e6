#pragma once

#include "base/log.h"
#include "game/app/container/manager.h"

namespace corvane {

// Flies the icons of rewards to their counters.
class FlyIconManager final : public Object, public ISceneInstant {
public:
    FlyIconManager() { NotBuilt("the fly-icon manager's flights"); }
};

} // namespace corvane
