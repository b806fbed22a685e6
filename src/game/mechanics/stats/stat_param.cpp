/*
 * Names the stored fields of the stat table's three nested levels: a StatParam row holds a list of
 * StatParamRank entries, and each of those holds a StatBonusConfig and the values added at its
 * rank.
 */
#include "game/mechanics/stats/stat_param.h"

#include "base/fields/fields.h"

namespace corvane {

void StatBonusConfig::Describe(Fields<StatBonusConfig>& f) {
    f("StatBonus", &StatBonusConfig::StatBonus);
    f("MaxLevel", &StatBonusConfig::MaxLevel);
}

void StatParamRank::Describe(Fields<StatParamRank>& f) {
    f("Rank", &StatParamRank::Rank);
    f("StatBonusConfig", &StatParamRank::StatBonusConfig);
    f("Values", &StatParamRank::Values);
}

void StatParam::Describe(Fields<StatParam>& f) {
    f("Group", &StatParam::Group);
    f("Base", &StatParam::Base);
    f("ValuesPerLevel", &StatParam::ValuesPerLevel);
    f("StatBonuses", &StatParam::StatBonuses);
}

} // namespace corvane
