#pragma once

#include "base/fields/describe.h"

#include <string>

namespace corvane {

// Where the technical-works window and the settings screen send the player: the store pages of our other games and
// the game's groups on social networks. A mechanic config without one has no links.
struct MaintenanceConfig {
    // The social network's site root, before a group id.
    static constexpr std::string_view FbSitePrefix = "https://www.facebook.com/";

    std::string OmbleAndroidLink;
    std::string OmbleIosLink;
    std::string FbGroupId;
    std::string TsAndroidLink;
    std::string TsIosLink;
    std::string VkGroupLink;

    std::string FbUrl() const { return std::string(FbSitePrefix) + FbGroupId; }

    static void Describe(Fields<MaintenanceConfig>& f);
};

} // namespace corvane
