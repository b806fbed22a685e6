/*
 * Settles a battle's mission and background once in the constructor, then looks the mode and
 * complexity settings up in the configs at each call.
 */
#include "game/model/battle/controller/gameplay_options.h"

#include "base/math/random.h"
#include "game/model/missions/mission_stage_config.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"

namespace corvane {

GameplayOptions::GameplayOptions(Ptr<ShipPreset> preset, Ptr<ModePointData> point, MissionComplexity complexity,
                                 GameMissionConfigLink mission)
    : Preset(std::move(preset)), Point(std::move(point)), Mission(mission), Complexity(complexity) {
    // An explicit mission wins over the point's own, and this must be settled before the stage is
    // looked up below.
    if (!Mission && Point)
        Mission = Point->Mission();
    const Ptr<GameMissionConfig> config = Mission.Config();
    const Ptr<MissionStageConfig> stage = config ? config->StageConfig.Config() : nullptr;
    if (!stage)
        return;
    // The random draw may give none, and then the stage's own BackgroundParams stand in.
    Background = stage->GetRandomBackground(Random::Current());
    if (!Background)
        Background = stage->BackgroundParams;
}

std::optional<GameMissionComplexityOption> GameplayOptions::MissionComplexityOptions() const {
    const Ptr<GameMissionConfig> config = Mission.Config();
    const GameMissionComplexityOption* option = config ? config->GetComplexityOption(Complexity) : nullptr;
    // Copies the option, so the caller's value does not depend on the config object.
    return option ? std::optional<GameMissionComplexityOption>(*option) : std::nullopt;
}

Ptr<ModeConfig> GameplayOptions::Mode() const {
    return Point && Point->HasMode() ? Point->Mode().Config() : nullptr;
}

Ptr<ModeComplexityOption> GameplayOptions::ModeComplexityOption() const {
    const Ptr<ModeConfig> mode = Mode();
    return mode ? mode->GetComplexityOption(Complexity) : nullptr;
}

int32_t GameplayOptions::MissionStageLevel() const {
    const Ptr<GameMissionConfig> config = Mission.Config();
    // Level 0 stands alike for a missing point, mode or mission config.
    return Point && Point->HasMode() && config ? Point->Mode().GetStageLevel(Point->Number(), *config, Complexity) : 0;
}

} // namespace corvane
