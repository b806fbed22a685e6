#pragma once

#include "base/fields/enum_info.h"
#include "game/app/container/manager.h"
#include "game/content/configs/config_link.h"

namespace corvane {

class RuleConfig;

enum class RuleState : int32_t { Notify = 1, Active = 2, Inactive = 3 };
CORVANE_ENUM(RuleState, Notify, Active, Inactive)

// The live state of one schedule rule.
class IRuleData {
public:
    virtual ~IRuleData() = default;
    virtual RuleState State() const = 0;
};

// The schedule rules that the server gives, which switch features on and off.
class IRuleManager : public IManager {
public:
    // Null for the invalid id and for a rule that it does not hold.
    virtual Ref<IRuleData> Rule(ConfigId<RuleConfig> configId) = 0;
};

} // namespace corvane
