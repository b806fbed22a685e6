/*
 * Shakes the camera and works out the mission's progress. Without a camera effect holder the shake
 * is dropped, and without battle data, options or a stage config the progress is 0.
 */
#include "game/battle/gameplay_manager.h"

#include "game/battle/controller/i_gameplay_systems.h"
#include "game/engine_utils/camera/camera_effects.h"
#include "game/missions/mission_stage_config.h"
#include "game/modes/mode_point_config.h"
#include "game/modes/mode_point_data.h"

namespace corvane {

void GameplayManager::Quake(float power) {
    if (const Ref<CameraEffectHolder> holder = CameraEffectHolder::Instance())
        holder->QuakeEffect(power, Ease::InOutSine, 0, ScreenEffect::EffectDirection::Full, 0, 90, true, false);
}

float GameplayManager::GetMissionProgress() const {
    // The options of the context win; the stored ones serve only while no context is set.
    const GameplayOptions* options = _context ? &_context->Options() : _options ? &*_options : nullptr;
    if (!_data || !options)
        return 0;
    const Ptr<GameMissionConfig> mission = options->Mission.Config();
    const Ptr<MissionStageConfig> stage = mission ? mission->StageConfig.Config() : nullptr;
    if (!stage)
        return 0;
    float position = 0;
    if (const Ref<IGameplayStageSystem> system = _context ? _context->Stage() : nullptr; system && system->Controller())
        NotBuilt("the stage interpreter's position");
    // A battle without a point, or with a point that has no config, counts as Common.
    const ModePointType type =
        options->Point && options->Point->Config() ? options->Point->Config()->PointType : ModePointType::Common;
    return _data->MissionProgress(type, position, stage->Length);
}

} // namespace corvane
