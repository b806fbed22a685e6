#pragma once

#include "game/carrier/price_point.h"
#include "game/content/configs/config_links.h"
#include "game/content/configs/manager_config.h"
#include "game/mechanics/conditions/condition.h"

namespace corvane {

// Laboratory level L is entry L-1. Its requirements are those for leaving it.
struct LabLevelConfig {
    int32_t TechnologyLevelSum = 0;    // That all technology levels must reach together.
    int32_t TechnologyLevelMaxCap = 0; // That the highest technology level must reach.
    int32_t MinProgress = 0;           // Of the missions.
    CurrencyConfigLink CurrencyToPay;  // Stored only: the mechanic config names the currency that is paid.
    int32_t CurrencyCount = 0;         // To go up to the next level.
    int32_t MaxTechLevel = 0;          // At this level.
    Ptr<Condition> UpgradeCondition;   // The carrier core requirement; null holds.

    static void Describe(Fields<LabLevelConfig>& f);
};

// Where the player researches technologies.
class LabConfig final : public ManagerConfig<LabConfig> {
public:
    std::vector<LabLevelConfig> LabLevelsConfig;
    // A technology's next step costs the entry whose Level is its current level.
    std::vector<Ptr<PricePoint>> TechnologyPricePoints;
    // Done unlocks the laboratory; none, or one that does not resolve, leaves it open.
    UnlockTutorialConfigLink UnlockTutorialConfig;
    // Text keys.
    std::string MaxLevelTechnologyString;
    std::string NoCurrencyString;
    std::string LabMaximumLevelString;
    std::string RequireTechLevelSumString;    // Its variable is the sum still missing.
    std::string RequireTechLevelMaxCapString; // Its variable is the level needed.
    std::string RequirePveProgressString;     // Its variable is the progress needed.
    std::string UpgradeCoreString;
    int32_t MaxLevel = 0;

    // The smaller of MaxLevel and the number of levels described.
    int32_t EffectiveMaxLevel() const;

    static void Describe(Fields<LabConfig>& f);
};

} // namespace corvane
