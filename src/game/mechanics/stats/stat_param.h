#pragma once

#include "base/fields/enum_info.h"
#include "game/mechanics/stats/param_values.h"
#include "game/server/data/rank.h"

#include <optional>
#include <vector>

namespace corvane {

// The rows of the stat table. 4 and 7 are not used.
enum class StatGroup : int32_t {
    ShipEnemy = 0,
    ShipPlayer = 1,
    ShipMate = 2,
    DeviceGenerator = 3,
    DeviceShield = 5,
    DeviceCooler = 6,
    MateG1 = 8,
    MateG2 = 9,
    MateG3 = 10,
    MateG4 = 11,
    MateG5 = 12,
    MateG6 = 13,
    DamageTech = 14,
    DefenceTech = 15,
    SpecialTech = 16,
    SSSAbilityShip = 17,
};
CORVANE_ENUM(StatGroup, ShipEnemy, ShipPlayer, ShipMate, DeviceGenerator, DeviceShield, DeviceCooler, MateG1, MateG2,
             MateG3, MateG4, MateG5, MateG6, DamageTech, DefenceTech, SpecialTech, SSSAbilityShip)

struct StatBonusConfig {
    // How much of the level values the rank adds to the base values.
    float StatBonus = 0;
    // The highest level an item reaches at this rank.
    int32_t MaxLevel = 0;

    static void Describe(Fields<StatBonusConfig>& f);
};

struct StatParamRank {
    corvane::Rank Rank = corvane::Rank::C;
    corvane::StatBonusConfig StatBonusConfig;
    ParamValues Values; // Added at this rank.

    static void Describe(Fields<StatParamRank>& f);
};

// One row of the stat table: a group's base values, its values per level, and what each rank it supports adds.
struct StatParam {
    StatGroup Group = StatGroup::ShipEnemy;
    ParamValues Base;
    ParamValues ValuesPerLevel;
    std::optional<std::vector<StatParamRank>> StatBonuses;

    static void Describe(Fields<StatParam>& f);
};

} // namespace corvane
