/*
 * Describes the limit configs' fields and works out when a limit's current period ends if only the
 * config and a time are known. The end is computed from the given time alone, with no clock read
 * here, so the caller chooses between local and UTC time. Selected weekdays have their own method,
 * which can join neighbouring days into one period.
 */
#include "game/model/economy/limits/limit_config.h"

#include "base/fields/fields.h"

namespace corvane {
namespace {

constexpr int DaysInWeek = 7;

DateTime NextDay(DateTime now) {
    return now.Date().AddDays(1);
}

} // namespace

void LimitResource::Describe(Fields<LimitResource>& f) {
    f.With(ConfigTypeId{2301});
}

void LimitResourceValue::Describe(Fields<LimitResourceValue>& f) {
    f("Resource", &LimitResourceValue::Resource);
    f("Count", &LimitResourceValue::Count);
}

void LimitConfig::Describe(Fields<LimitConfig>& f) {
    f.With(ConfigTypeId{1012});
    f("Enabled", &LimitConfig::Enabled);
    f("Resource", &LimitConfig::Resource);
    f("Type", &LimitConfig::Type);
    f("Duration", &LimitConfig::Duration);
    f("WeekDays", &LimitConfig::WeekDays);
    f("JoinDays", &LimitConfig::JoinDays);
    f("IsTimer", &LimitConfig::IsTimer);
    f("UseLocalTime", &LimitConfig::UseLocalTime);
    f("Start", &LimitConfig::Start);
    f("Max", &LimitConfig::Max);
}

// Weeks start on Monday.
DateTime LimitConfig::GetDefaultExpire(DateTime now) const {
    if (!Enabled)
        return DateTime::MinValue;
    switch (Type) {
    case LimitType::Day: return NextDay(now);
    case LimitType::Week: {
        // Days since Monday, with Sunday as 0 in the enum. Wednesday is 3 and gives 2, so the end
        // is 5 days on; Sunday gives 6, so it is the next day.
        const int back = (static_cast<int>(now.DayOfWeek()) + DaysInWeek - 1) % DaysInWeek;
        return now.Date().AddDays(DaysInWeek - back);
    }
    // Goes to the first day before adding the month, so the 31st cannot run into a shorter month.
    case LimitType::Month: return DateTime(now.Year(), now.Month(), 1, 0, 0, 0, now.Kind()).AddMonths(1);
    case LimitType::Gameplay:
    case LimitType::Loop:
    case LimitType::Forever: return DateTime::MaxValue;
    case LimitType::WeekDays: return GetDefaultExpireWeekDays(WeekDays, now, JoinDays);
    // None and Custom end up here.
    default: return DateTime::MinValue;
    }
}

DateTime LimitConfig::GetDefaultExpireWeekDays(int32_t weekDays, DateTime now, bool joinDays) {
    if ((weekDays & WeekDayFlags::Of(now.DayOfWeek())) == 0)
        return DateTime::MinValue;
    if (!joinDays)
        return NextDay(now);
    if (weekDays == WeekDayFlags::All)
        return DateTime::MaxValue;
    // Looks for the first day that is not selected. With Monday to Wednesday selected, a mask of
    // 14, a Tuesday finds Thursday, and the period ends as Thursday starts.
    for (int offset = 1; offset < DaysInWeek; ++offset) {
        const DateTime day = now.Date().AddDays(offset);
        if ((weekDays & WeekDayFlags::Of(day.DayOfWeek())) == 0)
            return day;
    }
    // Reached only when the mask has all seven day bits and others besides, as exactly 127 has
    // returned above.
    return DateTime::MaxValue;
}

const Registered<LimitConfig, LimitResource> registered;

} // namespace corvane
