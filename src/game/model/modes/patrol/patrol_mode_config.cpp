/*
 * Binds the patrol's config types to their named fields and answers lookups by point number and
 * league. The Describe functions pair each name with a member, and the nested types build up a
 * tree: the mode holds leagues and missions, a league holds its rewards and entry requirements, a
 * mission holds its stages per league. The lookups scan those lists linearly, treat an absent list
 * as empty, skip null entries and change nothing. Apart from LeagueFor, which falls back to
 * Bronze, they report a missing entry as null, so callers have to check.
 */
#include "game/model/modes/patrol/patrol_mode_config.h"

#include "base/fields/fields.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/protocol/record.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/modes/patrol/patrol_mode_data.h"
#include "game/model/modes/patrol/rift_configs.h"

#include <algorithm>

namespace corvane {

// The string and the member pointer are independent, so renaming a member in C++ leaves its config
// name alone, while changing the string changes the name under which the field is known. The same
// holds for the other Describe functions.
void PatrolTopRewards::Describe(Fields<PatrolTopRewards>& f) {
    f("PositionFrom", &PatrolTopRewards::PositionFrom);
    f("PositionTo", &PatrolTopRewards::PositionTo);
    f("Rewards", &PatrolTopRewards::Rewards);
    f("BattlePassRewards", &PatrolTopRewards::BattlePassRewards);
    f("TitleValue", &PatrolTopRewards::TitleValue);
}

void PatrolPointsRewards::Describe(Fields<PatrolPointsRewards>& f) {
    f("MinPoints", &PatrolPointsRewards::MinPoints);
    f("MaxPoints", &PatrolPointsRewards::MaxPoints);
    f("Rewards", &PatrolPointsRewards::Rewards);
    f("BattlePassRewards", &PatrolPointsRewards::BattlePassRewards);
    f("TitleValue", &PatrolPointsRewards::TitleValue);
}

void LeagueMissionReward::Describe(Fields<LeagueMissionReward>& f) {
    f("PointNumber", &LeagueMissionReward::PointNumber);
    f("Rewards", &LeagueMissionReward::Rewards);
    f("BonusRewards", &LeagueMissionReward::BonusRewards);
}

void PatrolLeagueInfo::Describe(Fields<PatrolLeagueInfo>& f) {
    f("Rank", &PatrolLeagueInfo::Rank);
    f("MinCoreLevel", &PatrolLeagueInfo::MinCoreLevel);
}

void PatrolLeague::Describe(Fields<PatrolLeague>& f) {
    f("CurrentLeague", &PatrolLeague::CurrentLeague);
    f("LeaderboardCount", &PatrolLeague::LeaderboardCount);
    f("TopRewards", &PatrolLeague::TopRewards);
    f("PointsRewards", &PatrolLeague::PointsRewards);
    f("MissionRewards", &PatrolLeague::MissionRewards);
    f("LeagueInfo", &PatrolLeague::LeagueInfo);
    f("Title", &PatrolLeague::Title);
    f("Description", &PatrolLeague::Description);
}

void LeagueStages::Describe(Fields<LeagueStages>& f) {
    f("LeagueType", &LeagueStages::LeagueType);
    f("RiftStageConfigLink", &LeagueStages::RiftStageConfigLink);
    f("CoinsCapacity", &LeagueStages::CoinsCapacity);
}

void PatrolMission::Describe(Fields<PatrolMission>& f) {
    f("PointNumber", &PatrolMission::PointNumber);
    f("LeagueStages", &PatrolMission::LeagueStages);
}

// Unlike the other row types here, this one is a plain struct held by value in ScoreSettings, so
// its rows cannot be null.
void PatrolScoreSetting::Describe(Fields<PatrolScoreSetting>& f) {
    f("Multiplier", &PatrolScoreSetting::Multiplier);
    f("Threshold", &PatrolScoreSetting::Threshold);
    f("Icon", &PatrolScoreSetting::Icon);
    f("ResetIcon", &PatrolScoreSetting::ResetIcon);
}

void PatrolModeConfig::Describe(Fields<PatrolModeConfig>& f) {
    f.With(ConfigTypeId{318});
    // Brings in the fields of the base config, which are therefore not listed below.
    f.Base<GameEventModeConfig>();
    f("BonusShipRewards", &PatrolModeConfig::BonusShipRewards);
    f("RerollBonusPrice", &PatrolModeConfig::RerollBonusPrice);
    f("FreeRerollBonusShipDayLimit", &PatrolModeConfig::FreeRerollBonusShipDayLimit);
    f("BattlePassItem", &PatrolModeConfig::BattlePassItem);
    f("AllowBattlePassCondition", &PatrolModeConfig::AllowBattlePassCondition);
    f("Leagues", &PatrolModeConfig::Leagues);
    f("RerollBonusShipsInfo", &PatrolModeConfig::RerollBonusShipsInfo);
    f("Missions", &PatrolModeConfig::Missions);
    f("ScoreSettings", &PatrolModeConfig::ScoreSettings);
    f("BonusMultiplier", &PatrolModeConfig::BonusMultiplier);
    f("VictoryScore", &PatrolModeConfig::VictoryScore);
    f("CleanLevelMultiplier", &PatrolModeConfig::CleanLevelMultiplier);
    f("WithoutDeathMultiplier", &PatrolModeConfig::WithoutDeathMultiplier);
    f("UpdateRatingsTimeout", &PatrolModeConfig::UpdateRatingsTimeout);
    f("PatrolPositionKey", &PatrolModeConfig::PatrolPositionKey);
    f("DisableModeDescription", &PatrolModeConfig::DisableModeDescription);
    f("JoinPresenter", &PatrolModeConfig::JoinPresenter);
    f("MainItems", &PatrolModeConfig::MainItems);
    f("InfinityKeysItem", &PatrolModeConfig::InfinityKeysItem);
    f("WaveEndScore", &PatrolModeConfig::WaveEndScore);
    f("WaveCleanScore", &PatrolModeConfig::WaveCleanScore);
}

Ptr<IModeData> PatrolModeConfig::CreateModeData() {
    // The factory is looked up at each call, so the app container must be able to supply it by the
    // time mode data is created. The data is made from this very config object.
    return AppContainerHolder::Get<PatrolModeDataFactory>()->Create(Ptr<PatrolModeConfig>(this));
}

// Wants an exact match and does not fall back to a lower league. If a league is listed twice, the
// first entry wins.
Ptr<PatrolLeague> PatrolModeConfig::GetLeague(PatrolLeagueType leagueType) const {
    for (const Ptr<PatrolLeague>& league : OrEmpty(Leagues))
        if (league && league->CurrentLeague == leagueType)
            return league;
    return nullptr;
}

// The result is the highest league that admits the player, whatever the order of the list, which
// relies on the enum values ascending with the leagues. Leagues can be jumped: missing the
// requirements of the second does not bar the third. Say one league asks for core level 10 and a
// higher one for 20, with the rank met in both: level 15 reaches the first, level 25 the higher.
PatrolLeagueType PatrolModeConfig::LeagueFor(corvane::Rank bestRank, int32_t coreLevel) const {
    PatrolLeagueType league = PatrolLeagueType::Bronze;
    for (const Ptr<PatrolLeague>& entry : OrEmpty(Leagues)) {
        // Bronze is the starting value, so its own requirements are never looked at.
        if (!entry || entry->CurrentLeague <= league)
            continue;
        // Both bounds are inclusive and must be met by the same entry: reaching the rank of one
        // entry and the core level of another does not admit.
        const auto admits = [&](const Ptr<PatrolLeagueInfo>& info) {
            return info && info->Rank <= bestRank && info->MinCoreLevel <= coreLevel;
        };
        // A league with an absent or empty LeagueInfo admits nobody, since any_of is false on an
        // empty range.
        if (std::ranges::any_of(OrEmpty(entry->LeagueInfo), admits))
            league = entry->CurrentLeague;
    }
    return league;
}

// Null does not tell whether the league or only the point within it lacks an entry.
Ptr<LeagueMissionReward> PatrolModeConfig::GetRewards(int32_t stageNumber, PatrolLeagueType leagueType) const {
    const Ptr<PatrolLeague> league = GetLeague(leagueType);
    if (!league)
        return nullptr;
    for (const Ptr<LeagueMissionReward>& reward : OrEmpty(league->MissionRewards))
        if (reward && reward->PointNumber == stageNumber)
            return reward;
    return nullptr;
}

Ptr<RiftStageConfig> PatrolModeConfig::GetRiftConfig(int32_t stageNumber, PatrolLeagueType leagueType) const {
    for (const Ptr<PatrolMission>& mission : OrEmpty(Missions)) {
        if (!mission || mission->PointNumber != stageNumber)
            continue;
        for (const Ptr<corvane::LeagueStages>& stages : OrEmpty(mission->LeagueStages))
            if (stages && stages->LeagueType == leagueType)
                return stages->RiftStageConfigLink.Config();
        // The first mission with this number decides: a later one with the same number is not
        // searched, even if it lists the league.
        return nullptr;
    }
    return nullptr;
}

// Nothing here reads this object: its construction during static initialisation is its whole
// purpose, so it must stay although it looks unused.
const Registered<PatrolModeConfig> registered;

} // namespace corvane
