/*
 * Maps the push config's members to named fields under config type id 1171 and registers the type
 * through a static object. The quoted names are the keys of the data format.
 */
#include "game/model/social/notifications/push_notification_config.h"

#include "base/fields/fields.h"

namespace corvane {

void PushNotificationConfig::Describe(Fields<PushNotificationConfig>& f) {
    f.With(ConfigTypeId{1171});
    f("Type", &PushNotificationConfig::Type);
    f("NotifyDelay", &PushNotificationConfig::NotifyDelay);
    f("PlanBound", &PushNotificationConfig::PlanBound);
    f("NotifyPeriod", &PushNotificationConfig::NotifyPeriod);
    f("MoveOnConflict", &PushNotificationConfig::MoveOnConflict);
    f("NotifyMsgKey", &PushNotificationConfig::NotifyMsgKey);
}

namespace {
const Registered<PushNotificationConfig> registered;
}

} // namespace corvane
