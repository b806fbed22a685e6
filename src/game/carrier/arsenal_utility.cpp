#include "game/carrier/arsenal_utility.h"

#include "game/carrier/carrier_mechanics_config.h"
#include "game/content/configs/resource_system.h"

namespace corvane {

std::optional<int32_t> ArsenalUtility::GetCoreLevelByProgress(int32_t progress) {
    const Ptr<CarrierMechanicsConfig> config = ResourceSystem::LoadSingleton<CarrierMechanicsConfig>();
    if (!config)
        return std::nullopt;
    std::optional<int32_t> level;
    if (!config->CoreLevels)
        return std::nullopt;
    // The walk goes on to the end: with the table in ascending order the last qualifying entry is the highest.
    for (const std::optional<CoreLevel>& entry : *config->CoreLevels)
        if (entry && entry->MinProgress <= progress)
            level = entry->Level;
    return level;
}

} // namespace corvane
