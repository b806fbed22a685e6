/*
 * Names the laboratory's balance fields for generic field code and works out the highest level
 * that the data can support. The level entries are described apart from the config that holds
 * them, so a new field needs its line in the matching Describe.
 */
#include "game/mechanics/lab_config.h"

#include "base/fields/fields.h"

#include <algorithm>

namespace corvane {

void LabLevelConfig::Describe(Fields<LabLevelConfig>& f) {
    f("TechnologyLevelSum", &LabLevelConfig::TechnologyLevelSum);
    f("TechnologyLevelMaxCap", &LabLevelConfig::TechnologyLevelMaxCap);
    f("MinProgress", &LabLevelConfig::MinProgress);
    f("CurrencyToPay", &LabLevelConfig::CurrencyToPay);
    f("CurrencyCount", &LabLevelConfig::CurrencyCount);
    f("MaxTechLevel", &LabLevelConfig::MaxTechLevel);
    f("UpgradeCondition", &LabLevelConfig::UpgradeCondition);
}

int32_t LabConfig::EffectiveMaxLevel() const {
    // With MaxLevel 10 and 8 entries the result is 8, so the entry of the top level, at index 7,
    // exists. Without entries no positive MaxLevel gets past 0. The cast is needed because
    // std::min takes two values of one type.
    return std::min(MaxLevel, static_cast<int32_t>(LabLevelsConfig.size()));
}

void LabConfig::Describe(Fields<LabConfig>& f) {
    f.With(ConfigTypeId{1152});
    f("LabLevelsConfig", &LabConfig::LabLevelsConfig);
    f("TechnologyPricePoints", &LabConfig::TechnologyPricePoints);
    f("UnlockTutorialConfig", &LabConfig::UnlockTutorialConfig);
    f("MaxLevelTechnologyString", &LabConfig::MaxLevelTechnologyString);
    f("NoCurrencyString", &LabConfig::NoCurrencyString);
    f("LabMaximumLevelString", &LabConfig::LabMaximumLevelString);
    f("RequireTechLevelSumString", &LabConfig::RequireTechLevelSumString);
    f("RequireTechLevelMaxCapString", &LabConfig::RequireTechLevelMaxCapString);
    f("RequirePveProgressString", &LabConfig::RequirePveProgressString);
    f("UpgradeCoreString", &LabConfig::UpgradeCoreString);
    f("MaxLevel", &LabConfig::MaxLevel);
}

namespace {
const Registered<LabConfig> registered;
}

} // namespace corvane
