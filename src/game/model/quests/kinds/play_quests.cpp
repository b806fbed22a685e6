/*
 * Pairs six quest configs with their quest classes and builds the descriptions that the player
 * reads. Each Description gathers values from the config, turns links into titles where the
 * content has them, and passes them to DescribeQuest. Links are checked before loading, so a
 * missing mission or mode leads to a substitute title or, for quests over several modes, to an
 * empty text.
 */
#include "game/model/quests/kinds/play_quests.h"

#include "game/ground/content/configs/resource_system.h"
#include "game/model/missions/game_mission_config.h"
#include "game/model/modes/mode_config.h"

namespace corvane {
namespace {

const QuestKinds::Kind<CoopPlayQuestConfig, CoopPlayQuest> coopKind;
const QuestKinds::Kind<MissionPlayQuestConfig, MissionPlayQuest> missionKind;
const QuestKinds::Kind<ModeMissionPlayQuestConfig, ModeMissionPlayQuest> modeMissionKind;
const QuestKinds::Kind<ModePointPlayQuestConfig, ModePointPlayQuest> modePointKind;
const QuestKinds::Kind<ModePointPlayStarsQuestConfig, ModePointPlayStarsQuest> modeStarsKind;
const QuestKinds::Kind<PVPPlayQuestConfig, PVPPlayQuest> pvpKind;

// Null for a link that names no mode of the content.
Ptr<ModeConfig> ExistingMode(uint32_t id) {
    // The order of the tests matters: Load runs only for an id that is not 0 and that the content
    // holds.
    return id != 0 && ResourceSystem::Exists(ResourceId(id)) ? ConfigId<ModeConfig>(id).Load() : nullptr;
}

} // namespace

std::string CoopPlayQuest::Description() const {
    return DescribeQuest(*QuestConfig, LocalizedOrKey(ToString(QuestConfig->CoopType)),
                         QuestConfig->ModeConfig.ToString(), NeedCount(), QuestConfig->NeedWin);
}

std::string MissionPlayQuest::Description() const {
    const uint32_t mission = QuestConfig->Mission.ConfigId();
    // The same check as in ExistingMode; a null config here turns into the AnyMission title.
    const Ptr<GameMissionConfig> config =
        mission != 0 && ResourceSystem::Exists(ResourceId(mission)) ? QuestConfig->Mission.Load() : nullptr;
    const std::string title = config ? LocalizedOrKey(config->Title) : std::string(AnyMission);
    return DescribeQuest(*QuestConfig, title, NeedCount());
}

std::string ModeMissionPlayQuest::Description() const {
    const auto& modes = QuestConfig->ModeConfigs;
    // The first mode speaks for the whole list. An absent or empty list, or a first link that
    // names no mode, gives an empty description.
    const Ptr<ModeConfig> mode = modes && !modes->empty() ? ExistingMode(modes->front().ConfigId()) : nullptr;
    if (!mode)
        return {};
    // The text names the mode's gameplay type and not its title, so one phrase can cover several
    // modes of that type.
    return DescribeQuest(*QuestConfig, LocalizedOrKey(ToString(mode->GameplayType)), NeedCount());
}

std::string ModePointPlayQuest::Description() const {
    if (QuestConfig->ShowCountOnlyInDescription)
        return DescribeQuest(*QuestConfig, NeedCount());
    const Ptr<ModeConfig> mode = ExistingMode(QuestConfig->Mode.ConfigId());
    const std::string title = mode ? LocalizedOrKey(mode->Title) : std::string(MissingMode);
    // The number passed here is the point's place in the mode, not how often to play it.
    return DescribeQuest(*QuestConfig, title, QuestConfig->Number);
}

std::string ModePointPlayStarsQuest::Description() const {
    const Ptr<ModeConfig> mode = ExistingMode(QuestConfig->Mode.ConfigId());
    // A missing mode reads as any mode here, whereas ModePointPlayQuest shows MissingMode. The
    // point's number goes before the stars.
    return DescribeQuest(*QuestConfig, LocalizedOrKey(mode ? mode->Title : std::string(AnyMode)), QuestConfig->Number,
                         QuestConfig->StarsCount);
}

std::string PVPPlayQuest::Description() const {
    return DescribeQuest(*QuestConfig, NeedCount(), QuestConfig->NeedWin);
}

} // namespace corvane
