/*
 * Binds the ban window's two texts to their field names and registers the config type.
 */
#include "game/ground/connection/session/ban_config.h"

#include "base/fields/fields.h"

namespace corvane {

void BanConfig::Describe(Fields<BanConfig>& f) {
    f.With(ConfigTypeId{1063});
    f("Title", &BanConfig::Title);
    f("ReasonMsgKey", &BanConfig::ReasonMsgKey);
}

const Registered<BanConfig> registered;

} // namespace corvane
