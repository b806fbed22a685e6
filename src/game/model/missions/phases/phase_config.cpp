/*
 * Stores the step names of a phase machine and decides when two configs count as the same.
 */
#include "game/model/missions/phases/phase_config.h"

#include "base/fields/fields.h"

namespace corvane {

void PhaseConfig::Describe(Fields<PhaseConfig>& f) {
    f.With(ConfigTypeId{342});
    f("PhaseSteps", &PhaseConfig::PhaseSteps);
}

bool PhaseConfig::Same(const Ptr<PhaseConfig>& a, const Ptr<PhaseConfig>& b) {
    // Settles the null cases first, since the comparison below reads both ids.
    if (!a || !b)
        return !a && !b;
    return a == b || a->ConfigId() == b->ConfigId();
}

const Registered<PhaseConfig> registered;

} // namespace corvane
