/*
 * Builds the description texts of the co-op, mission and PVP play quests from their configs and
 * the needed count, and pairs each config type with its quest class through file-level constants
 * constructed at start-up.
 */
#include "game/quests/kinds/play_quests.h"

#include "game/content/configs/resource_system.h"
#include "game/missions/game_mission_config.h"

namespace corvane {
namespace {

const QuestKinds::Kind<CoopPlayQuestConfig, CoopPlayQuest> coopKind;
const QuestKinds::Kind<MissionPlayQuestConfig, MissionPlayQuest> missionKind;
const QuestKinds::Kind<PVPPlayQuestConfig, PVPPlayQuest> pvpKind;

} // namespace

std::string CoopPlayQuest::Description() const {
    return DescribeQuest(*QuestConfig, LocalizedOrKey(ToString(QuestConfig->CoopType)),
                         QuestConfig->ModeConfig.ToString(), NeedCount(), QuestConfig->NeedWin);
}

std::string MissionPlayQuest::Description() const {
    const uint32_t mission = QuestConfig->Mission.ConfigId();
    // An id of 0, or one the resource system does not hold, skips the load, and the text falls
    // back to AnyMission.
    const Ptr<GameMissionConfig> config =
        mission != 0 && ResourceSystem::Exists(ResourceId(mission)) ? QuestConfig->Mission.Load() : nullptr;
    const std::string title = config ? LocalizedOrKey(config->Title) : std::string(AnyMission);
    return DescribeQuest(*QuestConfig, title, NeedCount());
}

std::string PVPPlayQuest::Description() const {
    return DescribeQuest(*QuestConfig, NeedCount(), QuestConfig->NeedWin);
}

} // namespace corvane
