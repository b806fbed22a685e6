/*
 * Describes the config's fields to the reader and answers lookups between rank and complexity,
 * both ways from the one table.
 */
#include "game/model/modes/mode_manager_config.h"

#include "base/fields/fields.h"

namespace corvane {

void ModeManagerConfig::Describe(Fields<ModeManagerConfig>& f) {
    f.With(ConfigTypeId{4109});
    f("Modes", &ModeManagerConfig::Modes);
    f("ChallengesAutoResetShop", &ModeManagerConfig::ChallengesAutoResetShop);
    f("ComplexityRanks", &ModeManagerConfig::ComplexityRanks);
}

MissionComplexity ModeManagerConfig::ComplexityOf(Rank rank) const {
    return MissionComplexityHelper::GetComplexityForRank(ComplexityRanks, rank);
}

Rank ModeManagerConfig::RankOf(MissionComplexity complexity) const {
    return MissionComplexityHelper::GetRankForComplexity(ComplexityRanks, complexity);
}

// Nothing refers to this object by name; its constructor does the work during static
// initialization.
const Registered<ModeManagerConfig> registered;

} // namespace corvane
