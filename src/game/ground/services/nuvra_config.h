#pragma once

#include "engine/assets/asset.h"

namespace corvane {

// What this application is to the services SDK and the consent platform. It ships as a built-in resource; its two
// keys come from the launch's settings ("Services.AppSecret", "Services.ConsentKey"), so that no key is built into
// the content, and the record's own fields serve only where a setting is missing.
class NuvraConfig final : public Asset {
public:
    std::string Id;
    std::string SecretKey;
    bool NotificationsAllowed = false;
    std::string DidomiKey;
    std::string DidomiNoticeId;

    static void Describe(Fields<NuvraConfig>& f);
    static Ptr<NuvraConfig> Instance();

    std::string AppSecret() const;
    std::string ConsentKey() const;
};

} // namespace corvane
