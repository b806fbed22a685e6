#pragma once

#include "game/content/configs/config_base.h"
#include "game/ui/framework/check_rule_data.h"

namespace corvane {

// One tutorial; its config id is its identity for completion, statistics and the server. Only the start rules are
// read so far: the character dialogs mark a tutorial done when its rules pass.
class TutorialConfig : public ConfigBase {
public:
    std::optional<CheckRuleData> RuleData; // A tutorial can start only when these pass.
};

} // namespace corvane
