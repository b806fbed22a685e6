/*
 * Bundles a mode, a point and a complexity for one mission, either from objects at hand or from
 * raw numbers looked up through the mode manager.
 */
#include "game/modes/mission_data.h"

#include "game/app/app_controller.h"
#include "game/missions/mission_complexity_helper.h"
#include "game/modes/i_mode_manager.h"
#include "game/modes/mode_config.h"
#include "game/modes/mode_point_data.h"

namespace corvane {

MissionData::MissionData(Ref<IModeData> mode, Ptr<ModePointData> point, MissionComplexity complexity)
    : Mode(std::move(mode)), Point(std::move(point)), Complexity(complexity) {}

MissionData::MissionData(ConfigId<ModeConfig> mode, int32_t point, int32_t complexity)
    : Complexity(MissionComplexityHelper::IntToComplexity(complexity)) {
    const Ref<IModeManager> modes = AppController::Mode();
    // Without a manager or a loadable config Mode stays null, and Point with it.
    if (modes && mode.Load())
        Mode = modes->Mode(mode);
    if (Mode)
        Point = Mode->GetPointData(point);
}

} // namespace corvane
