/*
 * Names the fields of the general mechanic config and answers lookups in its stat table. The
 * lookups scan StatParams from the start on each call, by group alone or by group and rank, and
 * throw when nothing matches. They return references into the config instance, so a result must
 * not be kept beyond the life of that data.
 */
#include "game/mechanics/mechanic_config.h"

#include "base/error.h"
#include "game/server/protocol/record.h"

namespace corvane {

void MechanicConfig::Describe(Fields<MechanicConfig>& f) {
    f.With(ConfigTypeId{1002});
    f("TopScreenOffset", &MechanicConfig::TopScreenOffset);
    f("BottomScreenOffset", &MechanicConfig::BottomScreenOffset);
    f("MaxNicknameLength", &MechanicConfig::MaxNicknameLength);
    f("MinNicknameLength", &MechanicConfig::MinNicknameLength);
    f("SkipConfigUpdate", &MechanicConfig::SkipConfigUpdate);
    f("NickNameFilterRegExp", &MechanicConfig::NickNameFilterRegExp);
    f("OpenWindowTweenTime", &MechanicConfig::OpenWindowTweenTime);
    f("OpenAlphaEase", &MechanicConfig::OpenAlphaEase);
    f("OpenScaleEase", &MechanicConfig::OpenScaleEase);
    f("CloseWindowTweenTime", &MechanicConfig::CloseWindowTweenTime);
    f("CloseAlphaEase", &MechanicConfig::CloseAlphaEase);
    f("CloseScaleEase", &MechanicConfig::CloseScaleEase);
    f("BackImageColor", &MechanicConfig::BackImageColor);
    f("Maintenance", &MechanicConfig::Maintenance);
    f("SupportRateCategory", &MechanicConfig::SupportRateCategory);
    f("DevicesWithAspect", &MechanicConfig::DevicesWithAspect);
    f("StatParams", &MechanicConfig::StatParams);
    f("StatAddCoeffPlayer1", &MechanicConfig::StatAddCoeffPlayer1);
    f("StatAddCoeffPlayer100", &MechanicConfig::StatAddCoeffPlayer100);
    f("StatAddCoeffPlayer200", &MechanicConfig::StatAddCoeffPlayer200);
    f("StatAddCoeffEnemy1", &MechanicConfig::StatAddCoeffEnemy1);
    f("StatAddCoeffEnemy100", &MechanicConfig::StatAddCoeffEnemy100);
    f("StatAddCoeffEnemy200", &MechanicConfig::StatAddCoeffEnemy200);
}

const Registered<MechanicConfig> registered;

} // namespace corvane

namespace corvane {
namespace {

// The first rank entry among the group's rows, which may be spread over several.
const StatParamRank* FindRank(StatGroup group, Rank rank) {
    // If the group's first row lists only rank C and its second lists B, a search for B goes on
    // past the first row and finds it. When a rank occurs twice, the earlier entry wins.
    for (const StatParam& row : MechanicConfig::Instance()->StatParams) {
        if (row.Group != group)
            continue;
        for (const StatParamRank& entry : OrEmpty(row.StatBonuses))
            if (entry.Rank == rank)
                return &entry;
    }
    return nullptr;
}

const StatParam& FindGroup(StatGroup group) {
    // Only the first row of the group counts here, unlike in the rank search. A group spread over
    // several rows therefore needs its base and per-level values on the first of them.
    for (const StatParam& row : MechanicConfig::Instance()->StatParams)
        if (row.Group == group)
            return row;
    throw ArgumentError("Incorrect group type");
}

const StatParamRank& RankOrThrow(StatGroup group, Rank rank) {
    // There is no fallback to a neighbouring rank. A known group without the asked rank throws
    // just as an unknown group does, although its base values can still be read.
    const StatParamRank* entry = FindRank(group, rank);
    if (!entry)
        throw ArgumentError("Incorrect group or rank type");
    return *entry;
}

} // namespace

const StatBonusConfig& MechanicConfig::GetStatBonusConfig(StatGroup group, corvane::Rank rank) {
    return RankOrThrow(group, rank).StatBonusConfig;
}

const ParamValues& MechanicConfig::GetParamValuesBase(StatGroup group) {
    return FindGroup(group).Base;
}

const ParamValues& MechanicConfig::GetParamValuesPerLevel(StatGroup group) {
    return FindGroup(group).ValuesPerLevel;
}

const ParamValues& MechanicConfig::GetParamValuesPerRank(StatGroup group, corvane::Rank rank) {
    return RankOrThrow(group, rank).Values;
}

} // namespace corvane
