/*
 * Binds a power-up's modifier and price to their data names and registers the config type,
 * described with its numeric type id.
 */
#include "game/model/battle/collectables/power_up_config.h"

#include "base/fields/fields.h"
#include "game/model/modes/complexity_modifier_config.h"

namespace corvane {

void PowerUpConfig::Describe(Fields<PowerUpConfig>& f) {
    f.With(ConfigTypeId{4172});
    f("Modifier", &PowerUpConfig::Modifier);
    f("Price", &PowerUpConfig::Price);
}

const Registered<PowerUpConfig> registered;

} // namespace corvane
