/*
 * Ties the names of the login service settings to their fields and registers the config type under
 * its id.
 */
#include "game/ground/connection/session/login_manager_config.h"

#include "base/fields/fields.h"

namespace corvane {

void LoginManagerConfig::Describe(Fields<LoginManagerConfig>& f) {
    f.With(ConfigTypeId{1062});
    f("LoginServerAddress", &LoginManagerConfig::LoginServerAddress);
    f("MaxRetryCount", &LoginManagerConfig::MaxRetryCount);
    f("RetryDelay", &LoginManagerConfig::RetryDelay);
    f("RequestTimeout", &LoginManagerConfig::RequestTimeout);
    f("DevelopServers", &LoginManagerConfig::DevelopServers);
}

// Constructed during static initialization, so no other code has to name it.
const Registered<LoginManagerConfig> registered;

} // namespace corvane
