#pragma once

#include "base/date_time.h"
#include "game/ground/content/configs/config_link.h"
#include "game/model/social/notifications/i_notification_manager.h"

namespace corvane {

class IRuleData;
class ITimeManager;
class PushNotificationConfig;

// What the notification settings and the push sources share.
namespace NotificationHelper {

bool IsEnable(NotificationType kind);
void Set(NotificationType kind, bool on);

// Asks again after the config's cooldown, or never.
void PostponePushPermissionsRequest();
void DisablePostponePushPermissionsRequest();

// The player's daily window as spans from UTC midnight. The end may lie past the next midnight.
std::pair<TimeSpan, TimeSpan> GetNotifyIntervalUtc(const ITimeManager& timeManager);
// The same for a window in minutes after local midnight, on a device this far ahead of UTC.
std::pair<TimeSpan, TimeSpan> NotifyIntervalUtc(int startMinutes, int endMinutes, TimeSpan localOffset);

// One push for each active interval of the rule from now to the config's PlanBound days ahead.
void AddPushes(std::vector<PushNotifyInfo>& result, const PushNotificationConfig& config, const IRuleData& rule,
               DateTime now);

} // namespace NotificationHelper

} // namespace corvane
