#pragma once

#include "game/ground/content/configs/config_base.h"
#include "game/ground/windows/check_rule_data.h"

namespace corvane {

// The condition of an automatic window-open rule. Without rule data it never passes.
class CheckConfig final : public ConfigBase {
public:
    std::optional<CheckRuleData> RuleData;

    static void Describe(Fields<CheckConfig>& f);
};

} // namespace corvane
