/*
 * Binds the stat table's types and the look of a rank to their config field names, and supplies
 * the sums and rank comparisons that work beside them. Stat changes flow from effects into two
 * running totals in ParamValuesCombiner, one absolute and one relative, which stay apart until a
 * caller reads them. The rank helpers keep no state.
 */
#include "game/model/mechanics/stats/stat_param.h"

#include "base/fields/fields.h"
#include "game/model/economy/items/effect_param_values.h"

namespace corvane {

void StatBonusConfig::Describe(Fields<StatBonusConfig>& f) {
    f("StatBonus", &StatBonusConfig::StatBonus);
    f("MaxLevel", &StatBonusConfig::MaxLevel);
}

void StatParamRank::Describe(Fields<StatParamRank>& f) {
    f("Rank", &StatParamRank::Rank);
    // StatBonusConfig is both a type and a field of StatParamRank; the qualified name here takes
    // the field.
    f("StatBonusConfig", &StatParamRank::StatBonusConfig);
    f("Values", &StatParamRank::Values);
}

void StatParam::Describe(Fields<StatParam>& f) {
    f("Group", &StatParam::Group);
    f("Base", &StatParam::Base);
    f("ValuesPerLevel", &StatParam::ValuesPerLevel);
    f("StatBonuses", &StatParam::StatBonuses);
}

void StatParamIcons::Describe(Fields<StatParamIcons>& f) {
    f("Hitpoints", &StatParamIcons::Hitpoints);
    f("HitpointsLight", &StatParamIcons::HitpointsLight);
    f("DamageMultiplier", &StatParamIcons::DamageMultiplier);
    f("DamageMultiplierLight", &StatParamIcons::DamageMultiplierLight);
    f("FireRateMultiplier", &StatParamIcons::FireRateMultiplier);
    f("SpecialDamageMultiplier", &StatParamIcons::SpecialDamageMultiplier);
    f("SpecialDamageMultiplierLight", &StatParamIcons::SpecialDamageMultiplierLight);
    f("SpecialFireRateMultiplier", &StatParamIcons::SpecialFireRateMultiplier);
    f("CoinsMultiplier", &StatParamIcons::CoinsMultiplier);
    f("PointsMultiplier", &StatParamIcons::PointsMultiplier);
    f("RageMultiplier", &StatParamIcons::RageMultiplier);
}

void RankInfo::Describe(Fields<RankInfo>& f) {
    f("AnimationColor", &RankInfo::AnimationColor);
    f("Basement", &RankInfo::Basement);
    f("Rank", &RankInfo::Rank);
    f("RankColor", &RankInfo::RankColor);
    f("RankHeader", &RankInfo::RankHeader);
    f("SlotBackground", &RankInfo::SlotBackground);
    f("SlotBorder", &RankInfo::SlotBorder);
    f("ChallengeComplexityItem", &RankInfo::ChallengeComplexityItem);
    f("SlotGlow", &RankInfo::SlotGlow);
}

ParamValuesCombiner::ParamValuesCombiner(std::span<const EffectParamValues> effects) {
    Add(effects);
}

// Adds to whatever the totals already hold, so passing the same effects twice counts them twice.
// Two effects with a Mul of 0.1 and 0.2 for one stat leave 0.3 there. An empty span changes
// nothing.
void ParamValuesCombiner::Add(std::span<const EffectParamValues> effects) {
    for (const EffectParamValues& effect : effects) {
        _additional = _additional + effect.Add;
        _multiply = _multiply + effect.Mul;
    }
}

// Changes its left operand, unlike the usual plus: a + b + c gathers everything in a. The left
// side must therefore be a combiner that may be modified.
ParamValuesCombiner& operator+(ParamValuesCombiner& left, const ParamValuesCombiner& right) {
    left._additional = left._additional + right._additional;
    left._multiply = left._multiply + right._multiply;
    return left;
}

// Reads as "rank1 is Less than rank2", by the numeric values of the ranks, so the answers rest on
// the numbering of the Rank enumerators.
bool RankExtension::CheckCondition(Rank rank1, Rank rank2, EqualType equalType) {
    const auto a = static_cast<int32_t>(rank1);
    const auto b = static_cast<int32_t>(rank2);
    switch (equalType) {
    case EqualType::Less: return a < b;
    case EqualType::LessOrEqual: return a <= b;
    case EqualType::Equal: return a == b;
    case EqualType::MoreOrEqual: return a >= b;
    case EqualType::More: return a > b;
    }
    return false;
}

std::string RankExtension::GetLetter(Rank rank) {
    return ToString(rank);
}

namespace {
const Registered<RankInfo> registered;
}

} // namespace corvane
