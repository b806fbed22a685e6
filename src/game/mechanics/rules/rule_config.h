#pragma once

#include "game/content/configs/config_base.h"

namespace corvane {

// Gives a schedule rule its id in the config database; the schedule itself comes from the server.
class RuleConfig final : public ConfigBase {
public:
    static void Describe(Fields<RuleConfig>& f);
};

} // namespace corvane
