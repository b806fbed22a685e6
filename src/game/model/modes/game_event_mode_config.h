#pragma once

#include "game/model/modes/mode_config.h"

namespace corvane {

// The base of the modes that exist only while a game event runs: a map mode bound to its event.
class GameEventModeConfig : public MultiplyPointMode {
public:
    AbstractGameEventConfigLinkSafe GameEvent;

    static void Describe(Fields<GameEventModeConfig>& f);
};

} // namespace corvane
