/*
 * Loads the services configuration from the built-in resources and works out the two keys in use.
 * A key is looked up in the launch settings first, with the record's own field passed as the
 * fallback.
 */
#include "game/ground/services/nuvra_config.h"

#include "base/fields/fields.h"
#include "engine/assets/asset_library.h"
#include "game/ground/foundation/launch_settings.h"

namespace corvane {

void NuvraConfig::Describe(Fields<NuvraConfig>& f) {
    f("Id", &NuvraConfig::Id);
    f("SecretKey", &NuvraConfig::SecretKey);
    f("NotificationsAllowed", &NuvraConfig::NotificationsAllowed);
    f("DidomiKey", &NuvraConfig::DidomiKey);
    f("DidomiNoticeId", &NuvraConfig::DidomiNoticeId);
}

// A namespace-scope object, so its constructor does the registering without any call from
// elsewhere.
const Registered<NuvraConfig> registered;

Ptr<NuvraConfig> NuvraConfig::Instance() {
    return AssetLibrary::Current().LoadResource<NuvraConfig>("Configs/NuvraConfig");
}

std::string NuvraConfig::AppSecret() const {
    return LaunchSettings::Text("Services.AppSecret", SecretKey);
}

std::string NuvraConfig::ConsentKey() const {
    return LaunchSettings::Text("Services.ConsentKey", DidomiKey);
}

} // namespace corvane
