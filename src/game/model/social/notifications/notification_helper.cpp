/*
 * Turns the stored notification settings into answers the planner can use: which kinds are on, the
 * daily window in UTC, and when the permission question may come back. The enabled kinds share one
 * 32-bit mask in Settings, read and written here through the same bit rule. It also expands a
 * rule's active intervals into pushes.
 */
#include "game/model/social/notifications/notification_helper.h"

#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/strings/i_string_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/mechanics/rules/i_rule_manager.h"
#include "game/model/mechanics/rules/rule_period.h"
#include "game/model/social/notifications/notification_configs.h"
#include "game/model/social/notifications/push_notification_config.h"

namespace corvane::NotificationHelper {
namespace {

constexpr TimeSpan Day = TimeSpan(TimeSpan::TicksPerDay);

// Tournaments is 7, so its bit is 1 << 7 = 128. The remainder keeps the shift below 32, beyond
// which it would be undefined.
uint32_t BitOf(NotificationType kind) {
    return 1u << (static_cast<uint32_t>(kind) % 32);
}

} // namespace

// Without Settings each kind reads as off.
bool IsEnable(NotificationType kind) {
    const Ptr<Settings> settings = Settings::Instance();
    return settings && (settings->EnabledNotifications() & BitOf(kind)) != 0;
}

void Set(NotificationType kind, bool on) {
    const Ptr<Settings> settings = Settings::Instance();
    if (!settings)
        return;
    const uint32_t mask = settings->EnabledNotifications();
    // Only this kind's bit changes: with Robbery and VeridiumRestored on the mask is 3, and
    // switching the latter off leaves 3 & ~2 = 1.
    settings->SetEnabledNotifications(on ? mask | BitOf(kind) : mask & ~BitOf(kind));
}

void PostponePushPermissionsRequest() {
    const NotificationManagerConfig& config = *NotificationManagerConfig::Instance();
    const DateTime today = AppContainerHolder::Required().Get<ITimeManager>()->SystemTimeToday();
    Settings::Instance()->SetConditionDateTime(config.PermissionTimeVariableName,
                                               today.AddDays(config.CooldownPushPermissionRequest));
}

void DisablePostponePushPermissionsRequest() {
    Settings::Instance()->SetConditionDateTime(NotificationManagerConfig::Instance()->PermissionTimeVariableName,
                                               DateTime::MaxValue);
}

std::pair<TimeSpan, TimeSpan> GetNotifyIntervalUtc(const ITimeManager& timeManager) {
    const Settings& settings = *Settings::Instance();
    return NotifyIntervalUtc(settings.PushNotifyStart(), settings.PushNotifyEnd(),
                             DateTime::Now() - timeManager.SystemTimeUTC());
}

// West of UTC the start can land a day or more after midnight; it is brought back into the first day, or pushes would
// be planned in the quiet hours.
std::pair<TimeSpan, TimeSpan> NotifyIntervalUtc(int startMinutes, int endMinutes, TimeSpan localOffset) {
    TimeSpan start = TimeSpan::FromMinutes(startMinutes) - localOffset;
    TimeSpan end = TimeSpan::FromMinutes(endMinutes) - localOffset;
    // East of UTC the start can fall before midnight. For 09:00 to 21:00 at UTC+10 it is -1:00 and
    // the end 11:00; a day added to both gives 23:00 to 35:00.
    if (start < TimeSpan()) {
        start += Day;
        end += Day;
    }
    if (start >= Day) {
        start -= Day;
        end -= Day;
    }
    // A window across local midnight has its end before its start. For 22:00 to 08:00 at UTC-5 the
    // steps above leave 3:00 and -11:00, and this makes the end 13:00.
    if (start > end)
        end += Day;
    return {start, end};
}

// Appends to the result and leaves Id at 0 for the manager to fill. Without a string manager the
// message is the bare key.
void AddPushes(std::vector<PushNotifyInfo>& result, const PushNotificationConfig& config, const IRuleData& rule,
               DateTime now) {
    const DateTime bound = DatetimeExtentions::SafeAdd(now, TimeSpan::FromDays(config.PlanBound));
    const Ref<IStringManager> strings = AppController::String();
    const auto intervals = rule.ScheduleCalculator().CalcActiveIntervals(now, bound);
    for (const DateTimeInterval& interval : OrEmpty(intervals))
        result.push_back({
            .Type = config.Type,
            .TimeInterval = interval,
            .NotifyPeriodSec = config.NotifyPeriod,
            .MoveOnConflict = config.MoveOnConflict,
            .Message = strings ? strings->GetValueByKey(config.NotifyMsgKey) : config.NotifyMsgKey,
            .DebugInfo = config.ConfigPath(),
        });
}

} // namespace corvane::NotificationHelper
