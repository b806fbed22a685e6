/*
 * Holds the links offered during maintenance and names them for generic field code; all are kept
 * as given except the group id, from which FbUrl builds an address.
 */
#pragma once

#include "base/fields/fields.h"

namespace corvane {

// Where the technical-works window sends the player while the server is stopped.
struct MaintenanceConfig {
    std::string FbGroupId;
    std::string VkGroupLink;
    std::string OmbleAndroidLink;
    std::string OmbleIosLink;
    std::string TsAndroidLink;
    std::string TsIosLink;

    // The id is appended as it stands, so it must be the bare last part of the address, not a full
    // link.
    std::string FbUrl() const { return "https://www.facebook.com/" + FbGroupId; }

    static void Describe(Fields<MaintenanceConfig>& f) {
        f("FbGroupId", &MaintenanceConfig::FbGroupId);
        f("VkGroupLink", &MaintenanceConfig::VkGroupLink);
        f("OmbleAndroidLink", &MaintenanceConfig::OmbleAndroidLink);
        f("OmbleIosLink", &MaintenanceConfig::OmbleIosLink);
        f("TsAndroidLink", &MaintenanceConfig::TsAndroidLink);
        f("TsIosLink", &MaintenanceConfig::TsIosLink);
    }
};

} // namespace corvane
