/*
 * Builds a mission's mode, point and complexity, either from ready objects or by looking the ids
 * up through the mode manager.
 */
#include "game/model/modes/mission_data.h"

#include "game/ground/app/app_controller.h"
#include "game/model/missions/mission_complexity_helper.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"

namespace corvane {

MissionData::MissionData(Ref<IModeData> mode, Ptr<ModePointData> point, MissionComplexity complexity)
    : Mode(std::move(mode)), Point(std::move(point)), Complexity(complexity) {}

MissionData::MissionData(ConfigId<ModeConfig> mode, int32_t point, int32_t complexity)
    : Complexity(MissionComplexityHelper::IntToComplexity(complexity)) {
    const Ref<IModeManager> modes = AppController::Mode();
    // Without a mode manager or a loadable config Mode stays null, and then no point is looked up.
    if (modes && mode.Load())
        Mode = modes->Mode(mode);
    if (Mode)
        Point = Mode->GetPointData(point);
}

} // namespace corvane
