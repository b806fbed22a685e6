/*
 * Gives each of the two tag record classes a type id of its own, and registers both through one
 * static object.
 */
#include "game/ground/content/configs/tag_config.h"

#include "base/fields/fields.h"

namespace corvane {

void TagConfig::Describe(Fields<TagConfig>& f) {
    f.With(ConfigTypeId{1000});
}

void ClientTagConfig::Describe(Fields<ClientTagConfig>& f) {
    f.With(ConfigTypeId{1001});
}

const Registered<TagConfig, ClientTagConfig> registered;

} // namespace corvane
