/*
 * Binds the fields of the notification configs to the names they have in the content data, and
 * registers both config types. The entry for a kind's limit is described here too, but is reached
 * only through the manager's config.
 */
#include "game/social/notifications/notification_configs.h"

#include "base/fields/fields.h"
#include "base/format.h"

namespace corvane {

void PushNotificationConfig::Describe(Fields<PushNotificationConfig>& f) {
    // The two config types have different type ids, 3103 here and 3104 below, and must keep them
    // distinct.
    f.With(ConfigTypeId{3103});
    // The keys are strings of their own: renaming a member leaves the data readable, while
    // changing a string breaks the match with existing data.
    f("Type", &PushNotificationConfig::Type);
    f("NotifyDelay", &PushNotificationConfig::NotifyDelay);
    f("PlanBound", &PushNotificationConfig::PlanBound);
    f("NotifyPeriod", &PushNotificationConfig::NotifyPeriod);
    f("MoveOnConflict", &PushNotificationConfig::MoveOnConflict);
    f("NotifyMsgKey", &PushNotificationConfig::NotifyMsgKey);
}

std::string PushNotificationConfig::ToString() const {
    // Placeholders are filled by position, so a new field needs its placeholder and its argument
    // at the same place in both lists.
    return Args("(PushNotificationConfig){ Type={0}, NotifyDelay={1}, PlanBound={2}, NotifyPeriod={3}, "
                "MoveOnConflict={4}, NotifyMsgKey={5} }",
                Type, NotifyDelay, PlanBound, NotifyPeriod, MoveOnConflict, NotifyMsgKey);
}

void NotificationManagerConfig::InputOutputData::Describe(Fields<InputOutputData>& f) {
    // This key is in lower case, unlike its neighbours.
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
const Registered<PushNotificationConfig, NotificationManagerConfig> registered;
}

} // namespace corvane
