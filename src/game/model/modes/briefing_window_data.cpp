/*
 * Builds the data that opens a briefing, first swapping a team-up point for the mission point it
 * stands for. Other modes, and a team-up without its manager, keep the point they were given.
 */
#include "game/model/modes/briefing_window_data.h"

#include "game/ground/app/container/app_container_holder.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/team_up_manager.h"

namespace corvane {

Ptr<BriefingWindowData> BriefingWindowData::Create(const IModeData& modeData, Ptr<ModePointData> pointData,
                                                   Ptr<corvane::CoopData> coopData, MissionComplexity complexity) {
    const Ptr<ModeConfig> config = modeData.Config();
    if (config && config->GameplayType == ModeGameplayType::TeamUp && pointData) {
        if (const Ref<TeamUpManager> teamUp = AppContainerHolder::GetOptional<TeamUpManager>()) {
            // Read before pointData is overwritten, because both lookups go by the team-up point's
            // own number.
            const int32_t number = pointData->Number();
            pointData = teamUp->FindPointModePoint(number);
            // A complexity that the caller asked for wins over the tier of the point.
            if (complexity == MissionComplexity::None)
                complexity = teamUp->FindMissionComplexity(number);
        }
    }
    return Make<BriefingWindowData>(std::move(pointData), std::move(coopData), complexity,
                                    std::vector<Ptr<ComplexityModifierBaseConfig>>{});
}

} // namespace corvane
