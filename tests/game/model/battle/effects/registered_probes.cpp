/*
 * Registers the three probe config types through a constant built at start-up.
 */
#include "base/fields/fields.h"
#include "effects_fixture.h"

namespace corvane {

const Registered<ProbeEffectConfig, ProbeTriggerConfig, ProbeAuraConfig> registeredProbes;

} // namespace corvane
