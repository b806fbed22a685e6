#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/economy/items/effect_param_values.h"
#include "game/model/mechanics/stats/stat_param.h"

#include <optional>
#include <vector>

namespace corvane {

enum class TechnologyType : int32_t { Defence = 0, Damage = 1, Special = 2 };
CORVANE_ENUM(TechnologyType, Defence, Damage, Special)

// What a technology gives once it has reached a level.
struct TechnologyProgressPoint {
    int16_t ProgressValue = 0;
    AbilityConfigLink Ability;
    EffectParamValues EffectParams;

    static void Describe(Fields<TechnologyProgressPoint>& f);
};

// The modifier of the levels from MinLevel to MaxLevel, both included.
struct LevelStatModifier {
    int32_t MinLevel = 0;
    int32_t MaxLevel = 0;
    ParamValues Modifier;
    float LevelModifier = 0;

    static void Describe(Fields<LevelStatModifier>& f);
};

struct TechnologyStatByLevel {
    int32_t Level = 0;
    ParamValues Stats;

    static void Describe(Fields<TechnologyStatByLevel>& f);
};

struct TechnologyEffectsStatByLevel {
    int32_t Level = 0;
    EffectParamValues Stats;

    static void Describe(Fields<TechnologyEffectsStatByLevel>& f);
};

// An account-wide upgrade that the laboratory researches one level at a time.
class TechnologyConfig final : public ConfigBase {
public:
    TechnologyType TechType = TechnologyType::Defence;
    std::optional<std::vector<std::optional<TechnologyProgressPoint>>> ProgressPoints;
    // Its battle stats at a level come from the balance formulas of this group.
    corvane::StatGroup StatGroup = corvane::StatGroup::DefenceTech;
    ParamValues BaseValuesWeight;
    std::optional<std::vector<std::optional<LevelStatModifier>>> Modifiers;
    std::string Name; // A text key, and the title of the record.
    SpriteLink Icon;
    std::optional<std::vector<std::optional<TechnologyStatByLevel>>> GearScoreStatsTable;
    std::optional<std::vector<std::optional<TechnologyEffectsStatByLevel>>> GearScoreEffectsStatsTable;

    // The row of that level, or all zero.
    ParamValues GetGearScoreParamValues(int32_t level) const;
    // What the progress points up to the level add together.
    EffectParamValues CalcGearScoreEffectsStats(int32_t level) const;
    // The level modifiers of every level from 0 to this one, summed. Throws when a level has no row.
    float GetModifier(int32_t level) const;

    static void Describe(Fields<TechnologyConfig>& f);
};

} // namespace corvane
