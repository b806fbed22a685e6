#pragma once

#include "game/carrier/turrets/turret_stats.h"
#include "game/content/configs/config_base.h"

namespace corvane {

// The stats that a platform gives the turrets installed on it.
class PlatformStatsConfig final : public ConfigBase {
public:
    // Adds every modifier of sourceStats into stats but the bullet-speed pair, which platforms do not carry over.
    static void ApplyStats(TurretStats& stats, const TurretStats& sourceStats);
};

} // namespace corvane
