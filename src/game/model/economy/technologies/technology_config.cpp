/*
 * Names the fields through which technology records are loaded, and answers per-level questions
 * from the loaded tables. A table that is absent counts as empty, and an empty row is skipped. The
 * lookups differ in how they treat a level that no row describes: the gear score lookup gives zero
 * and the effect sum adds nothing, while the modifier sum throws.
 */
#include "game/model/economy/technologies/technology_config.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "base/format.h"
#include "game/ground/connection/protocol/record.h"

namespace corvane {

void TechnologyProgressPoint::Describe(Fields<TechnologyProgressPoint>& f) {
    f("ProgressValue", &TechnologyProgressPoint::ProgressValue);
    f("Ability", &TechnologyProgressPoint::Ability);
    f("EffectParams", &TechnologyProgressPoint::EffectParams);
}

void LevelStatModifier::Describe(Fields<LevelStatModifier>& f) {
    f("MinLevel", &LevelStatModifier::MinLevel);
    f("MaxLevel", &LevelStatModifier::MaxLevel);
    f("Modifier", &LevelStatModifier::Modifier);
    f("LevelModifier", &LevelStatModifier::LevelModifier);
}

void TechnologyStatByLevel::Describe(Fields<TechnologyStatByLevel>& f) {
    f("Level", &TechnologyStatByLevel::Level);
    f("Stats", &TechnologyStatByLevel::Stats);
}

void TechnologyEffectsStatByLevel::Describe(Fields<TechnologyEffectsStatByLevel>& f) {
    f("Level", &TechnologyEffectsStatByLevel::Level);
    f("Stats", &TechnologyEffectsStatByLevel::Stats);
}

void TechnologyConfig::Describe(Fields<TechnologyConfig>& f) {
    f.With(ConfigTypeId{2786});
    f("TechType", &TechnologyConfig::TechType);
    f("ProgressPoints", &TechnologyConfig::ProgressPoints);
    f("StatGroup", &TechnologyConfig::StatGroup);
    f("BaseValuesWeight", &TechnologyConfig::BaseValuesWeight);
    f("Modifiers", &TechnologyConfig::Modifiers);
    f("Name", &TechnologyConfig::Name);
    f("Icon", &TechnologyConfig::Icon);
    f("GearScoreStatsTable", &TechnologyConfig::GearScoreStatsTable);
    f("GearScoreEffectsStatsTable", &TechnologyConfig::GearScoreEffectsStatsTable);
}

ParamValues TechnologyConfig::GetGearScoreParamValues(int32_t level) const {
    // Only an exact level matches, and the first such row wins. With rows for levels 1 and 5,
    // level 3 gives zero, not the row of level 1.
    for (const std::optional<TechnologyStatByLevel>& row : OrEmpty(GearScoreStatsTable))
        if (row && row->Level == level)
            return row->Stats;
    return ParamValues::Zero;
}

EffectParamValues TechnologyConfig::CalcGearScoreEffectsStats(int32_t level) const {
    EffectParamValues sum;
    // The scan goes through the whole table, so the points need no order. With points at 5, 10 and
    // 15, level 10 adds the first two.
    for (const std::optional<TechnologyProgressPoint>& point : OrEmpty(ProgressPoints))
        if (point && point->ProgressValue <= level) {
            sum.Add = sum.Add + point->EffectParams.Add;
            sum.Mul = sum.Mul + point->EffectParams.Mul;
        }
    return sum;
}

float TechnologyConfig::GetModifier(int32_t level) const {
    float sum = 0;
    // The rows must cover each level from 0 without a gap. With 0.5 for levels 0 to 1 and 0.25 for
    // levels 2 to 5, level 3 gives 0.5 + 0.5 + 0.25 + 0.25 = 1.5. A negative level gives 0.
    for (int32_t i = 0; i <= level; ++i) {
        const LevelStatModifier* found = nullptr;
        for (const std::optional<LevelStatModifier>& row : OrEmpty(Modifiers))
            if (row && row->MinLevel <= i && i <= row->MaxLevel) {
                found = &*row;
                // Where ranges overlap, the row that comes first in the table counts.
                break;
            }
        if (!found)
            throw Error(Args("{0}: no modifier row covers level {1}", ToString(), i));
        sum += found->LevelModifier;
    }
    return sum;
}

const Registered<TechnologyConfig> registered;

} // namespace corvane
