#pragma once

#include "base/log.h"
#include "base/math/vector.h"
#include "game/app/container/manager.h"

namespace corvane {

class CurrencyConfig;

// Flies the icons of rewards to their counters.
class FlyIconManager final : public Object, public ISceneInstant {
public:
    FlyIconManager() { NotBuilt("the fly-icon manager's flights"); }

    // Flies a currency amount from a point of the screen to that currency's counter.
    void FlyCurrency(const Ptr<CurrencyConfig>& currency, int32_t currencyCount, Vector3 start) {
        NotBuilt("the fly-icon manager's flights");
    }
};

} // namespace corvane
