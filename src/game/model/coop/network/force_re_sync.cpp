/*
 * Registers the ForceReSync marker component through one namespace-level constant.
 */
#include "game/model/coop/network/force_re_sync.h"

#include "base/fields/fields.h"

namespace corvane {

const Registered<ForceReSync> registered;

} // namespace corvane
