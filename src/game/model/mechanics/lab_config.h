#pragma once

#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/manager_config.h"
#include "game/model/carrier/price_point.h"
#include "game/model/mechanics/conditions/condition.h"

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
    // The entry that describes a lab level, a level below 1 counting as 1; null past the last one.
    const LabLevelConfig* Row(int32_t labLevel) const;
    // The highest technology level at a lab level; a level past the last entry has that of the last one.
    int32_t MaxTechLevelAt(int32_t labLevel) const;
    // The highest technology level that the laboratory can ever allow.
    int32_t MaxTechLevel() const { return EffectiveMaxLevel() >= 1 ? MaxTechLevelAt(EffectiveMaxLevel()) : 0; }
    // What leaving a technology level costs; null when it has no price.
    const PricePoint* TechnologyPricePoint(int32_t technologyLevel) const;

    static void Describe(Fields<LabConfig>& f);
};

} // namespace corvane
