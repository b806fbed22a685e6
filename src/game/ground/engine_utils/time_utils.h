#pragma once

#include "game/ground/connection/data/model/rule_records.h"
#include "game/ground/engine_utils/date_time_interval.h"
#include "game/ground/engine_utils/time_accuracy.h"
#include "game/ground/foundation/utils/time_utils.h"

#include <span>

// Calendar arithmetic for schedules: the starts of hours, days, weeks, months and years, runs of chosen week days or
// dates, and daily windows. Everything here is a pure function of its arguments, but for the two that say otherwise.
// The Unix conversions beside these come from the foundation's half of the namespace.
namespace corvane::TimeUtils {

using server_data::YearDate;

// The occurrence of `value`'s pattern within `current`'s hour, day, seven-day block, month or year, a step further on
// when it lies more than `period` back. A day that the month lacks throws RangeError.
DateTime NextEveryHour(DateTime value, DateTime current, TimeAccuracy accuracy, TimeSpan period);
DateTime NextEveryDay(DateTime value, DateTime current, TimeAccuracy accuracy, TimeSpan period);
DateTime NextEveryWeek(DateTime value, DateTime current, TimeAccuracy accuracy, TimeSpan period);
DateTime NextEveryMonth(DateTime value, DateTime current, TimeAccuracy accuracy, TimeSpan period);
DateTime NextEveryYear(DateTime value, DateTime current, TimeAccuracy accuracy, TimeSpan period);

// Whether both fall into one period of that accuracy. Moments of different years never do.
bool Compare(DateTime first, DateTime second, TimeAccuracy accuracy);

// The start of `value`'s period. Weeks begin on Monday; Zero and Infinity give 1970-01-01; the kinds that are no
// period give `value` itself.
DateTime Trim(DateTime value, TimeAccuracy accuracy);
// The latest matching day at or before `value`, or with `joinDays` the first day of the run of matching days that
// holds or precedes it. No dates give `value`.
DateTime Trim(DateTime value, std::span<const YearDate> yearDays, bool joinDays);
// The same for week days. A mask without day bits gives DateTime::MaxValue.
DateTime Trim(DateTime value, WeekDays weekDays, bool joinDays);
// Down to a whole number of `roundTicks`, which is positive.
DateTime Trim(DateTime date, int64_t roundTicks);

// How many days long the run of dates is that begins on that day: 1 or 0 without joining. With joining the day lies in
// the device's current year, and 29 February outside a leap year in the latest leap year.
int YearDaysWindow(int monthNum, int monthDay, std::span<const YearDate> yearDays, bool joinDays);
// The same for week days, counting on from `dayOfWeek` (Sunday 0) and round the week.
int WeekDaysWindow(int dayOfWeek, WeekDays weekDays, bool joinDays);

// The next day, after `value`'s, that matches; at the same time of day as `value`'s fraction of a second.
DateTime Next(DateTime value, std::span<const YearDate> yearDays);
DateTime Next(DateTime value, WeekDays weekDays);
// The start of the period after `value`'s. Zero, Second and the kinds that are no period give `value`'s own start.
DateTime Next(DateTime value, TimeAccuracy accuracy);

// Up to the next line of a grid of `discretInSeconds`, counted from DateTime::MinValue moved by `valueOffsetSec`.
DateTime Ceiling(DateTime value, double discretInSeconds, double valueOffsetSec);

// What all of them share; Zero if they share nothing or there are none.
DateTimeInterval CalcIntervalsCross(std::span<const DateTimeInterval> intervals);

// The first part of the interval inside a window that is open every day from `startTimeOfDay` to `endTimeOfDay` after
// midnight; the end may lie past the next midnight. Zero if there is none.
DateTimeInterval DayClamp(DateTimeInterval interval, TimeSpan startTimeOfDay, TimeSpan endTimeOfDay);
// The earliest moment of it inside that window, or DateTime::MaxValue.
DateTime MinStartTime(DateTimeInterval interval, TimeSpan startTimeOfDay, TimeSpan endTimeOfDay);

// The time of day as the culture of that code, such as "ru-RU", writes it shortly. An unknown code, or any other
// trouble, gives "HH:mm".
std::string ToCulturedDayTime(DateTime time, std::string_view countryCode);

} // namespace corvane::TimeUtils
