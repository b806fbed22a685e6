/*
 * Sums a platform's modifiers into a turret's running set, pair by pair, flat and multiplier
 * alike. Multipliers add rather than compound: sources of 0.1 and 0.2 leave 0.3.
 */
#include "game/carrier/platforms/platform_stats_config.h"

namespace corvane {

void PlatformStatsConfig::ApplyStats(TurretStats& stats, const TurretStats& sourceStats) {
    stats.HitpointsAdd += sourceStats.HitpointsAdd;
    stats.HitpointsMul += sourceStats.HitpointsMul;
    stats.DamageAdd += sourceStats.DamageAdd;
    stats.DamageMull += sourceStats.DamageMull;
    stats.FireRateAdd += sourceStats.FireRateAdd;
    stats.FireRateMul += sourceStats.FireRateMul;
    stats.FireIntervalAdd += sourceStats.FireIntervalAdd;
    stats.FireIntervalMul += sourceStats.FireIntervalMul;
}

} // namespace corvane
