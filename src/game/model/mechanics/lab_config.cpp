/*
 * Describes the laboratory's levels, prices and texts for loading and answers questions about
 * them. Levels count from 1 while the table counts from 0; Row does that shift, and MaxTechLevelAt
 * goes through it. Prices are found by the Level stored in the entry, not by position.
 */
#include "game/model/mechanics/lab_config.h"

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
    return std::min(MaxLevel, static_cast<int32_t>(LabLevelsConfig.size()));
}

const LabLevelConfig* LabConfig::Row(int32_t labLevel) const {
    // Clamping to 1 comes before the subtraction, so level 0 or -3 gives index 0 and the cast to
    // size_t never sees a negative number. With 5 entries, level 5 gives index 4 and level 6 gives
    // null.
    const size_t index = static_cast<size_t>(std::max(1, labLevel) - 1);
    return index < LabLevelsConfig.size() ? &LabLevelsConfig[index] : nullptr;
}

int32_t LabConfig::MaxTechLevelAt(int32_t labLevel) const {
    // Without this test Row would return null for an empty table and the line below would
    // dereference it. With 5 entries, level 9 is cut to 5 and reads index 4.
    if (LabLevelsConfig.empty())
        return 0;
    return Row(std::min(labLevel, static_cast<int32_t>(LabLevelsConfig.size())))->MaxTechLevel;
}

const PricePoint* LabConfig::TechnologyPricePoint(int32_t technologyLevel) const {
    for (const Ptr<PricePoint>& point : TechnologyPricePoints)
        if (point && point->Level == technologyLevel)
            return point.Get();
    return nullptr;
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
// LabLevelConfig is held by value inside LabConfig and is not listed here.
const Registered<LabConfig> registered;
}

} // namespace corvane
