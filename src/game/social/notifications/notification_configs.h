#pragma once

#include "game/content/configs/manager_config.h"
#include "game/social/notifications/push_notify_info.h"

namespace corvane {

// How a source makes the pushes of one kind.
class PushNotificationConfig final : public ConfigBase {
public:
    NotificationType Type = NotificationType::Robbery;
    // In seconds, for the source to use.
    int64_t NotifyDelay = 0;
    // How many days ahead a source plans, or how many days it repeats.
    int32_t PlanBound = 0;
    // In seconds; the content compiler refuses one below 1.
    int32_t NotifyPeriod = 1;
    bool MoveOnConflict = false;
    std::string NotifyMsgKey;

    static void Describe(Fields<PushNotificationConfig>& f);
    std::string ToString() const;
};

class NotificationManagerConfig final : public ManagerConfig<NotificationManagerConfig> {
public:
    // The most pushes of one kind that a plan may hold.
    struct InputOutputData {
        NotificationType id = NotificationType::Robbery;
        int32_t Limit = 0;

        static void Describe(Fields<InputOutputData>& f);
    };

    // Nothing is planned, withdrawn or planned again.
    bool DisableNotifications = false;
    // The most pushes at one moment; 0 is no limit.
    int32_t MaxNotificationsCount = 1;
    // In days, when the player puts the permission question off.
    double CooldownPushPermissionRequest = 0;
    std::string PermissionTimeVariableName;
    // In hours: the age at which the static plan is made again.
    int32_t RescheduleInterval = 1;
    // A kind without an entry has no limit.
    std::optional<std::vector<std::optional<InputOutputData>>> PushCountLimits;

    static void Describe(Fields<NotificationManagerConfig>& f);
};

} // namespace corvane
