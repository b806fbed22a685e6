#pragma once

#include "game/content/configs/config_base.h"

namespace corvane {

// How often something may be used in a period.
class LimitConfig final : public ConfigBase {
public:
    // The seconds past the limit's expiry for which a watched video's reward stays due.
    int Duration = 0;

    static void Describe(Fields<LimitConfig>& f);
};

} // namespace corvane
