/*
 * Describes the limit config's single field and registers the type under its id.
 */
#include "game/economy/limits/limit_config.h"

#include "base/fields/fields.h"

namespace corvane {

void LimitConfig::Describe(Fields<LimitConfig>& f) {
    f.With(ConfigTypeId{1012});
    f("Duration", &LimitConfig::Duration);
}

const Registered<LimitConfig> registered;

} // namespace corvane
