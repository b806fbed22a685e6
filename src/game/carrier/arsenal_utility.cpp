#include "game/carrier/arsenal_utility.h"

#include "game/carrier/carrier_mechanics_config.h"
#include "game/content/configs/resource_system.h"

namespace corvane {

std::optional<int32_t> ArsenalUtility::GetCoreLevelByProgress(int32_t progress) {
    const Ptr<CarrierMechanicsConfig> config = ResourceSystem::LoadSingleton<CarrierMechanicsConfig>();
    if (!config)
        return std::nullopt;
    std::optional<int32_t> level;
    for (const Ptr<CarrierMechanicsConfig::CoreLevel>& entry : config->CoreLevels)
        if (entry && entry->MinProgress <= progress)
            level = entry->Level;
    return level;
}

} // namespace corvane
