#pragma once

#include "game/ground/connection/platform_id.h"
#include "game/model/carrier/platforms/platform_config.h"
#include "game/model/carrier/platforms/platform_stats_config.h"
#include "game/model/carrier/turrets/turret_config.h"

namespace corvane {

// What the platform info popup shows of one platform.
class PlatformPopupInfoData final : public Object {
public:
    corvane::PlatformId PlatformId;
    Ptr<corvane::PlatformConfig> PlatformConfig;
    Ptr<PlatformStatsConfig> Stats; // Null when the platform's stats are unknown.
    std::vector<Ptr<TurretConfig>> Turrets;
    int32_t Level = 0;
    int32_t EnergyLevel = 0;
};

} // namespace corvane
