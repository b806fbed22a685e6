/*
 * Describes the links of the maintenance record, which belongs to the mechanic config and is not
 * registered here as a config of its own.
 */
#include "game/model/mechanics/maintenance_config.h"

#include "base/fields/fields.h"
#include "game/ground/content/configs/record_stream.h"

namespace corvane {

void MaintenanceConfig::Describe(Fields<MaintenanceConfig>& f) {
    // The presence mark lets a mechanic config come without this record.
    f.With(StoredWithPresence{});
    f("OmbleAndroidLink", &MaintenanceConfig::OmbleAndroidLink);
    f("OmbleIosLink", &MaintenanceConfig::OmbleIosLink);
    f("FbGroupId", &MaintenanceConfig::FbGroupId);
    f("TsAndroidLink", &MaintenanceConfig::TsAndroidLink);
    f("TsIosLink", &MaintenanceConfig::TsIosLink);
    f("VkGroupLink", &MaintenanceConfig::VkGroupLink);
}

} // namespace corvane
