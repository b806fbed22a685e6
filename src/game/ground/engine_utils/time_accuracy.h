/*
 * Defines the period kinds and the weekday flags of schedules, with helpers that turn a day number
 * into a flag and a set of flags into text.
 */
#pragma once

#include "base/date_time.h"
#include "base/fields/enum_info.h"

namespace corvane {

// The kinds of period that a schedule can be cut into.
enum class TimeAccuracy : int32_t {
    Zero,
    Second,
    Minute,
    Hour,
    Day,
    Week,
    Month,
    Year,
    Infinity,
    Custom,
    WeekDays,
    YearDays
};
CORVANE_ENUM(TimeAccuracy, Zero, Second, Minute, Hour, Day, Week, Month, Year, Infinity, Custom, WeekDays, YearDays)

enum class WeekDays : int32_t {
    // Each day is one bit, so days combine: Monday and Friday together are 34.
    Sunday = 1,
    Monday = 2,
    Tuesday = 4,
    Wednesday = 8,
    Thursday = 16,
    Friday = 32,
    Saturday = 64
};
CORVANE_FLAGS(WeekDays, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday)

namespace WeekDaysExtensions {

// All seven bits, 1 through 64, added up.
inline constexpr WeekDays All{127};

// Sunday is 0.
constexpr WeekDays FromDayOfWeek(int dayOfWeek) {
    // The double modulo brings any number into 0 to 6: -1 becomes 6, Saturday, and 8 becomes 1,
    // Monday.
    return static_cast<WeekDays>(1 << ((dayOfWeek % 7 + 7) % 7));
}

// "[Monday Friday ]"
inline std::string ToString(WeekDays weekDays) {
    std::string text = "[";
    // With no day set the result is "[]".
    for (const EnumInfo::Entry& day : EnumInfoOf(weekDays).Entries())
        if (HasFlag(weekDays, static_cast<WeekDays>(day.Value)))
            text.append(day.Name) += ' ';
    return text + ']';
}

} // namespace WeekDaysExtensions
} // namespace corvane
