#pragma once

#include "base/fields/describe.h"
#include "game/ground/content/conditions/base_condition.h"
#include "game/ground/content/conditions/equal_type.h"
#include "game/ground/content/configs/config_links.h"

namespace corvane {

// Requires or forbids a state of a limit. With the defaults it asks whether the limit still has room.
class LimitCondition final : public BaseCondition {
public:
    LimitConfigLink LimitConfig;
    bool OnlyAvailable = true;
    bool NeedAvailable = false;
    corvane::EqualType EqualType = corvane::EqualType::Less;
    int32_t Value = 1;
    bool Not = false;

    static void Describe(Fields<LimitCondition>& f);
};

} // namespace corvane
