#pragma once

#include "game/ground/content/configs/config_base.h"
#include "game/model/social/notifications/i_notification_manager.h"

namespace corvane {

// One kind of push that a source plans: how far ahead, how it is rounded, and what it says.
class PushNotificationConfig final : public ConfigBase {
public:
    NotificationType Type = NotificationType::Robbery;
    int64_t NotifyDelay = 0;  // In seconds.
    int32_t PlanBound = 0;    // In days.
    int32_t NotifyPeriod = 1; // In seconds.
    bool MoveOnConflict = false;
    std::string NotifyMsgKey;

    static void Describe(Fields<PushNotificationConfig>& f);
};

} // namespace corvane
