/*
 * Describes the team-up mode's stored settings and makes its points act for real points of other
 * modes. The config picks level changes and rewards by tier. The mode data keeps no copy of the
 * timetable: for each question it asks the team-up manager, by point number, what is behind the
 * point now, and takes the mission, ship and texts from there. A point with nothing behind it
 * falls back to the base class for its texts, but has no mission or ship.
 */
#include "game/model/modes/team_up_mode_config.h"

#include "base/fields/fields.h"
#include "game/ground/app/app_controller.h"
#include "game/model/economy/periods/generated_period.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/team_up_manager.h"

namespace corvane {

void UnlockInfo::Describe(Fields<UnlockInfo>& f) {
    f("BossImage", &UnlockInfo::BossImage);
    f("Complexity", &UnlockInfo::Complexity);
    f("PointNum", &UnlockInfo::PointNum);
}

void TeamUpComplexityOptions::Describe(Fields<TeamUpComplexityOptions>& f) {
    f("Complexity", &TeamUpComplexityOptions::Complexity);
    f("HelperIndex", &TeamUpComplexityOptions::HelperIndex);
}

void BlockParameters::Describe(Fields<BlockParameters>& f) {
    // The quoted name and the member are paired by hand here, so renaming one does not rename the
    // other.
    f("ComplexityOptionses", &BlockParameters::ComplexityOptionses);
    f("ModePointCondition", &BlockParameters::ModePointCondition);
    f("UnlockInfo", &BlockParameters::UnlockInfo);
}

void TeamUpRewards::Describe(Fields<TeamUpRewards>& f) {
    f("Complexity", &TeamUpRewards::Complexity);
    f("Rewards", &TeamUpRewards::Rewards);
}

void TeamUpComplexityMod::Describe(Fields<TeamUpComplexityMod>& f) {
    f("Complexity", &TeamUpComplexityMod::Complexity);
    f("Modificator", &TeamUpComplexityMod::Modificator);
    f("Condition", &TeamUpComplexityMod::Condition);
}

void TeamUpModeConfig::Describe(Fields<TeamUpModeConfig>& f) {
    f.With(ConfigTypeId{4151});
    f.Base<MultiplyPointMode>();
    f("BlocksParameters", &TeamUpModeConfig::BlocksParameters);
    f("MasterRewards", &TeamUpModeConfig::MasterRewards);
    f("HelperRewards", &TeamUpModeConfig::HelperRewards);
    f("ComplexityModificators", &TeamUpModeConfig::ComplexityModificators);
    f("Modes", &TeamUpModeConfig::Modes);
    f("AllowedPointTypes", &TeamUpModeConfig::AllowedPointTypes);
}

Ptr<IModeData> TeamUpModeConfig::CreateModeData() {
    return Make<TeamUpModeData>(Ptr<TeamUpModeConfig>(this));
}

int32_t TeamUpModeConfig::LevelModificator(MissionComplexity tier) const {
    // The first match wins and amounts are not added up, so the stored order matters. With two
    // gold entries of 5 and 3 that both hold, the answer is 5; if only the second holds, it is 3.
    for (const Ptr<TeamUpComplexityMod>& mod : OrEmpty(ComplexityModificators))
        // An entry stored without a condition is taken to hold.
        if (mod && mod->Complexity == tier && (!mod->Condition || mod->Condition->Check()))
            return mod->Modificator;
    return 0;
}

std::vector<Ptr<IRewardObject>> TeamUpModeConfig::Rewards(const std::optional<std::vector<Ptr<TeamUpRewards>>>& entries,
                                                          MissionComplexity tier) {
    std::vector<Ptr<IRewardObject>> rewards;
    // Unlike LevelModificator, this goes on after a match, so several entries of one tier add
    // their rewards together. Links that load nothing are left out, and the result holds no null.
    for (const Ptr<TeamUpRewards>& entry : OrEmpty(entries))
        if (entry && entry->Complexity == tier)
            for (const IRewardObjectLink& link : OrEmpty(entry->Rewards))
                if (Ptr<IRewardObject> reward = link.Load())
                    rewards.push_back(std::move(reward));
    return rewards;
}

TeamUpModeData::TeamUpModeData(Ptr<TeamUpModeConfig> config)
    : MapModeData<TeamUpModeConfig>(std::move(config), Make<InfinityGeneratedPeriod>()) {}

Ptr<ModePointData> TeamUpModeData::RealPoint(const ModePointData& point) {
    const Ref<TeamUpManager> manager = AppController::TeamUpManager();
    // The answer depends on the clock and can change when the current set ends, so it is looked up
    // on each call. It is null without a manager, a current set, an entry at this position or a
    // mode for that entry.
    return manager ? manager->FindPointModePoint(point.Number()) : nullptr;
}

bool TeamUpModeData::IsPointAvailable(const ModePointData& point, MissionComplexity complexity) const {
    // Ordinary tiers are refused before the base class is asked, as the mode's points are flown
    // only at team-up tiers.
    if (complexity != MissionComplexity::TeamUpBronze && complexity != MissionComplexity::TeamUpSilver &&
        complexity != MissionComplexity::TeamUpGold)
        return false;
    return ModeDataBase::IsPointAvailable(point, complexity);
}

bool TeamUpModeData::IsLockedByComplexity(const ModePointData& point, MissionComplexity complexity) const {
    // The comparison relies on the enum numbering the team-up tiers from bronze upwards, above the
    // ordinary ones.
    if (static_cast<int32_t>(complexity) < static_cast<int32_t>(MissionComplexity::TeamUpBronze))
        return true;
    const Ref<TeamUpManager> manager = AppController::TeamUpManager();
    // Only the tier of the current entry is open: if position 1 holds TeamUpGold, point 1 is
    // locked for silver and bronze. Without an entry the manager answers None, which matches no
    // team-up tier, so the point stays locked.
    return !manager || complexity != manager->FindMissionComplexity(point.Number());
}

GameMissionConfigLink TeamUpModeData::GetConfigMissionInternal(const ModePointData& point) const {
    const Ptr<ModePointData> real = RealPoint(point);
    // The link stays empty when there is no real point; the base class is not asked for a mission.
    return real ? real->Config()->Mission : GameMissionConfigLink();
}

Ptr<ShipData> TeamUpModeData::GetPlayerShipDataInternal(const ModePointData* point,
                                                        MissionComplexity complexity) const {
    // The point may be null here, and RealPoint takes a reference, so it is tested first.
    const Ptr<ModePointData> real = point ? RealPoint(*point) : nullptr;
    return real ? real->PlayerShip(complexity) : nullptr;
}

std::string TeamUpModeData::GetTitle(const ModePointData& point) const {
    const Ptr<ModePointData> real = RealPoint(point);
    // The real point builds its title by the rules of its own mode, so a story point keeps its
    // story title here.
    return real ? real->Title() : ModeDataBase::GetTitle(point);
}

std::string TeamUpModeData::GetDescription(const ModePointData& point) const {
    const Ptr<ModePointData> real = RealPoint(point);
    return real ? real->Description() : ModeDataBase::GetDescription(point);
}

// A const object at namespace scope is local to its source file, so each mode can use this same
// name.
const Registered<ModeConfig, TeamUpModeConfig> registered;

} // namespace corvane
