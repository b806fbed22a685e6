#include "game/ground/services/nuvra_config.h"

#include "base/fields/fields.h"
#include "engine/assets/asset_library.h"

namespace corvane {

void NuvraConfig::Describe(Fields<NuvraConfig>& f) {
    f("Id", &NuvraConfig::Id);
    f("SecretKey", &NuvraConfig::SecretKey);
    f("NotificationsAllowed", &NuvraConfig::NotificationsAllowed);
    f("DidomiKey", &NuvraConfig::DidomiKey);
    f("DidomiNoticeId", &NuvraConfig::DidomiNoticeId);
}

const Registered<NuvraConfig> registered;

Ptr<NuvraConfig> NuvraConfig::Instance() {
    return AssetLibrary::Current().LoadResource<NuvraConfig>("Configs/NuvraConfig");
}

} // namespace corvane
