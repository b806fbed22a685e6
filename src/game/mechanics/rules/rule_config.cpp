/*
 * Registers the schedule rule's config type under id 1045, without fields.
 */
#include "game/mechanics/rules/rule_config.h"

#include "base/fields/fields.h"

namespace corvane {

void RuleConfig::Describe(Fields<RuleConfig>& f) {
    f.With(ConfigTypeId{1045});
}

const Registered<RuleConfig> registered;

} // namespace corvane
