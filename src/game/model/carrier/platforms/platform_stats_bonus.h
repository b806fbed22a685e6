#pragma once

#include "base/fields/describe.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/carrier/turrets/turret_stats.h"

#include <optional>
#include <vector>

namespace corvane {

// At least MinCount turrets of a class.
struct PlatformStatsEntry {
    TurretClassConfigLink TurretClass;
    int32_t MinCount = 0;

    static void Describe(Fields<PlatformStatsEntry>& f);
};

// A platform's class bonus: it holds while the installed turrets meet every entry of MinTurretsCount.
struct PlatformStatsBonus {
    TurretClassConfigLink TurretClass;
    std::optional<std::vector<std::optional<PlatformStatsEntry>>> MinTurretsCount;
    std::optional<TurretStats> Stats;

    static void Describe(Fields<PlatformStatsBonus>& f);
};

} // namespace corvane
