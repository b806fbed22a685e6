#pragma once

#include "game/ground/content/configs/manager_config.h"
#include "game/model/social/notifications/i_notification_manager.h"

namespace corvane {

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
