/*
 * Binds the template link to its field name and registers the config under type id 305.
 */
#include "game/model/missions/ways_editor_config.h"

#include "base/fields/fields.h"

namespace corvane {

void WaysEditorConfig::Describe(Fields<WaysEditorConfig>& f) {
    f.With(ConfigTypeId{305});
    f("Prefab", &WaysEditorConfig::Prefab);
}

namespace {

const Registered<WaysEditorConfig> registered;

} // namespace
} // namespace corvane
