#pragma once

#include "engine/assets/asset.h"

namespace corvane {

// What this application is to the services SDK and the consent platform. It ships as a built-in resource.
class NuvraConfig final : public Asset {
public:
    std::string Id;
    std::string SecretKey;
    bool NotificationsAllowed = false;
    std::string DidomiKey;
    std::string DidomiNoticeId;

    static void Describe(Fields<NuvraConfig>& f);
    static Ptr<NuvraConfig> Instance();
};

} // namespace corvane
