/*
 * Registers the marker component with an empty field list, as it stores nothing.
 */
#include "game/coop/network/force_resync.h"

#include "base/fields/fields.h"

namespace corvane {

void ForceReSync::Describe(Fields<ForceReSync>&) {}

const Registered<ForceReSync> registered;

} // namespace corvane
