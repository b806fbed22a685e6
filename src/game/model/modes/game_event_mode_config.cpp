/*
 * Describes a map mode with a link to its game event added, and registers it among the mode
 * configs.
 */
#include "game/model/modes/game_event_mode_config.h"

#include "base/fields/fields.h"

namespace corvane {

void GameEventModeConfig::Describe(Fields<GameEventModeConfig>& f) {
    f.With(ConfigTypeId{4110});
    f.Base<MultiplyPointMode>();
    f("GameEvent", &GameEventModeConfig::GameEvent);
}

const Registered<ModeConfig, GameEventModeConfig> registered;

} // namespace corvane
