/*
 * Pairs the fields of the notification config with their key names, in one table for the config
 * and one for the entries of its per-kind limits.
 */
#include "game/model/social/notifications/notification_configs.h"

#include "base/fields/fields.h"

namespace corvane {

void NotificationManagerConfig::InputOutputData::Describe(Fields<InputOutputData>& f) {
    f("id", &InputOutputData::id);
    f("Limit", &InputOutputData::Limit);
}

void NotificationManagerConfig::Describe(Fields<NotificationManagerConfig>& f) {
    f.With(ConfigTypeId{3104});
    f("DisableNotifications", &NotificationManagerConfig::DisableNotifications);
    f("MaxNotificationsCount", &NotificationManagerConfig::MaxNotificationsCount);
    f("CooldownPushPermissionRequest", &NotificationManagerConfig::CooldownPushPermissionRequest);
    f("PermissionTimeVariableName", &NotificationManagerConfig::PermissionTimeVariableName);
    f("RescheduleInterval", &NotificationManagerConfig::RescheduleInterval);
    f("PushCountLimits", &NotificationManagerConfig::PushCountLimits);
}

namespace {
// Nothing refers to this object by name; it is there for what its construction does at program
// start.
const Registered<NotificationManagerConfig> registered;
}

} // namespace corvane
