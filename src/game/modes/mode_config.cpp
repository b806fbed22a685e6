/*
 * Describes a mode by the base config's fields alone.
 */
#include "game/modes/mode_config.h"

#include "base/fields/fields.h"

namespace corvane {

void ModeConfig::Describe(Fields<ModeConfig>& f) {
    f.Base<ConfigBase>();
}

} // namespace corvane
