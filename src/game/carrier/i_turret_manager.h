#pragma once

#include "base/signal.h"
#include "game/app/container/manager.h"

namespace corvane {

// The turrets of the player's carrier, and the core level that they add up to.
class ITurretManager : public IManager {
public:
    Signal<> CoreLevelEvent;

    virtual int32_t CoreLevel() const = 0;
};

} // namespace corvane
