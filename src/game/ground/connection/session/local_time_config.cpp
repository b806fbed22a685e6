/*
 * Ties the names of the four offset settings to their fields and registers the config type under
 * its id.
 */
#include "game/ground/connection/session/local_time_config.h"

#include "base/fields/fields.h"

namespace corvane {

void LocalTimeConfig::Describe(Fields<LocalTimeConfig>& f) {
    f.With(ConfigTypeId{1061});
    f("ChangeCooldown", &LocalTimeConfig::ChangeCooldown);
    f("MinOffset", &LocalTimeConfig::MinOffset);
    f("MaxOffset", &LocalTimeConfig::MaxOffset);
    f("MaxRandomOffset", &LocalTimeConfig::MaxRandomOffset);
}

// Being const gives it internal linkage, so other sources can reuse this name.
const Registered<LocalTimeConfig> registered;

} // namespace corvane
