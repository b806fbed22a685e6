/*
 * Finds where periods, runs of chosen days and daily windows begin and end. The NextEvery
 * functions Trim the value to the accuracy, lay what is left over the current date, and step on at
 * most once if that moment lies too far back. Searches for chosen days go one day at a time for a
 * bounded number of steps, so they end even when nothing matches. DayClamp builds on MinStartTime.
 * No function keeps state between calls.
 */
#include "game/ground/engine_utils/time_utils.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>

#include <algorithm>
#include <cmath>

namespace corvane::TimeUtils {
namespace {

constexpr TimeSpan OneDay{TimeSpan::TicksPerDay};
constexpr int YearDaysWalk = 365;
constexpr int WeekDaysWalk = 7;
// The seven low bits, one a day, from Sunday in bit 0 to Saturday in bit 6.
constexpr int AllDays = 127;
// The smallest positive float: a remainder below it means that the value lay on the grid.
constexpr double OnGrid = 1.4e-45;

DateTime FromFields(int year, int month, int day, TimeSpan timeOfDay) {
    return DateTime(year, month, day, timeOfDay.Hours(), timeOfDay.Minutes(), timeOfDay.Seconds());
}

// The first day of the month's seven-day block that holds `day`.
int BlockStart(int day) {
    // Day 17 gives 16 / 7 = 2 whole blocks and so 15. Days 29 to 31 form a short last block.
    return (day - 1) / 7 * 7 + 1;
}

bool Matches(std::span<const YearDate> yearDays, int month, int day) {
    return std::ranges::any_of(yearDays, [&](const YearDate& date) { return date.month == month && date.day == day; });
}

bool Matches(std::span<const YearDate> yearDays, DateTime day) {
    return Matches(yearDays, day.Month(), day.Day());
}

bool HasDay(WeekDays weekDays, int dayOfWeek) {
    return (static_cast<int>(weekDays) >> dayOfWeek & 1) != 0;
}

int DayBits(WeekDays weekDays) {
    return static_cast<int>(weekDays) & AllDays;
}

// Without its hours, minutes and whole seconds, but with its fraction of a second.
DateTime StartOfDayKeepingFraction(DateTime value) {
    return value - TimeSpan(value.Hour(), value.Minute(), value.Second());
}

// Keeps a candidate that falls in the current period, lies ahead, or lies no more than `period`
// back. For a daily 10:00 and a period of two hours, 11:30 still gives today's 10:00, but 12:30
// gives tomorrow's.
DateTime MoveOn(DateTime candidate, DateTime current, TimeAccuracy accuracy, TimeSpan period, TimeSpan step) {
    if (!Compare(candidate, current, accuracy) && candidate < current && current - candidate > period)
        return candidate + step;
    return candidate;
}

bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Turns the pattern of a culture's short time into the letters of DateTime::ToString.
std::string ToOwnPattern(std::string_view pattern) {
    std::string own;
    bool quoted = false;
    // Quoted letters are literal text and stay as they are, and a doubled quote flips the flag
    // twice. Outside quotes, h:mm a becomes h:mm tt.
    for (const char letter : pattern) {
        if (letter == '\'') {
            quoted = !quoted;
            own += letter;
        } else if (!quoted && letter == 'a') {
            own += "tt";
        } else if (!quoted && (letter == 'K' || letter == 'k' || letter == 'B' || letter == 'b')) {
            // ICU's k and K are hours of the 24-hour and the 12-hour clock, hence H and h; B and b
            // name a part of the day.
            own += letter == 'k' ? 'H' : letter == 'K' ? 'h' : 't';
        } else {
            own += letter;
        }
    }
    return own;
}

// Null when no culture has that code.
std::optional<std::string> ShortTimePattern(std::string_view countryCode) {
    std::string name(countryCode);
    // ICU names its locales with underscores, so ru-RU has to become ru_RU. The comparison below
    // is exact, case included.
    std::ranges::replace(name, '-', '_');
    int32_t count = 0;
    const icu::Locale* known = icu::Locale::getAvailableLocales(count);
    const icu::Locale* found =
        std::find_if(known, known + count, [&](const icu::Locale& locale) { return name == locale.getName(); });
    if (found == known + count)
        return std::nullopt;

    const std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, *found));
    // The pattern can be read only from a SimpleDateFormat. A format that was not created also
    // ends as null here.
    const auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(format.get());
    if (!simple)
        return std::nullopt;
    icu::UnicodeString pattern;
    std::string text;
    // Newer culture tables put narrow no-break spaces before the day half, which our fonts may lack.
    simple->toPattern(pattern).findAndReplace(icu::UnicodeString(u'\u202F'), " ").toUTF8String(text);
    return ToOwnPattern(text);
}

} // namespace

bool Compare(DateTime first, DateTime second, TimeAccuracy accuracy) {
    // Settles the year for every accuracy, so the cases below stop at the month and the default
    // needs no further test.
    if (first.Year() != second.Year())
        return false;
    const auto same = [&](auto field) { return field(first) == field(second); };
    const auto secondOf = [](DateTime t) { return t.Second(); };
    const auto minute = [](DateTime t) { return t.Minute(); };
    const auto hour = [](DateTime t) { return t.Hour(); };
    const auto day = [](DateTime t) { return t.Day(); };
    const auto month = [](DateTime t) { return t.Month(); };
    const auto block = [](DateTime t) { return (t.Day() - 1) / 7; };
    switch (accuracy) {
    case TimeAccuracy::Zero:
    case TimeAccuracy::Second:
    case TimeAccuracy::Infinity: return same(secondOf) && same(minute) && same(hour) && same(day) && same(month);
    case TimeAccuracy::Minute: return same(minute) && same(hour) && same(day) && same(month);
    case TimeAccuracy::Hour: return same(hour) && same(day) && same(month);
    case TimeAccuracy::Day: return same(day) && same(month);
    // A week here is a block of seven days counted from the first of the month: the 7th and the
    // 8th differ whatever their week days.
    case TimeAccuracy::Week: return same(block) && same(month);
    case TimeAccuracy::Month: return same(month);
    default: return true;
    }
}

DateTime Trim(DateTime date, int64_t roundTicks) {
    return DateTime(date.Ticks() - date.Ticks() % roundTicks, date.Kind());
}

DateTime Trim(DateTime value, TimeAccuracy accuracy) {
    switch (accuracy) {
    case TimeAccuracy::Second: return Trim(value, TimeSpan::TicksPerSecond);
    case TimeAccuracy::Minute: return Trim(value, TimeSpan::TicksPerMinute);
    case TimeAccuracy::Hour: return Trim(value, TimeSpan::TicksPerHour);
    case TimeAccuracy::Day: return Trim(value, TimeSpan::TicksPerDay);
    case TimeAccuracy::Week: {
        // Sunday is 0 but closes the week, so it goes back six days; Wednesday, 3, goes back two.
        const int day = static_cast<int>(value.DayOfWeek());
        return value.Date() - OneDay * (day == 0 ? 6 : day - 1);
    }
    case TimeAccuracy::Month: return DateTime(value.Year(), value.Month(), 1);
    case TimeAccuracy::Year: return DateTime(value.Year(), 1, 1);
    case TimeAccuracy::Zero:
    case TimeAccuracy::Infinity: return DateTime(1970, 1, 1, 0, 0, 0, value.Kind());
    default: return value;
    }
}

// The hour comes from `current`, the minute and second from `value`. At Minute accuracy with a
// ten-minute period, 08:20 seen from 14:50 becomes 14:20, lies thirty minutes back and moves on to
// 15:20.
DateTime NextEveryHour(DateTime value, DateTime current, TimeAccuracy accuracy, TimeSpan period) {
    const DateTime v = Trim(value, accuracy);
    const DateTime candidate(current.Year(), current.Month(), current.Day(), current.Hour(), v.Minute(), v.Second());
    return MoveOn(candidate, current, accuracy, period, TimeSpan(1, 0, 0));
}

DateTime NextEveryDay(DateTime value, DateTime current, TimeAccuracy accuracy, TimeSpan period) {
    const DateTime v = Trim(value, accuracy);
    const DateTime candidate = FromFields(current.Year(), current.Month(), current.Day(), v.TimeOfDay());
    return MoveOn(candidate, current, accuracy, period, OneDay);
}

DateTime NextEveryWeek(DateTime value, DateTime current, TimeAccuracy accuracy, TimeSpan period) {
    const DateTime v = Trim(value, accuracy);
    const DateTime candidate = FromFields(current.Year(), current.Month(), BlockStart(v.Day()), v.TimeOfDay());
    // Takes `current` back to the first day of its own block, since the candidate stands on a
    // block start too. On the 12th this is the 8th, which at Day accuracy matches a candidate on
    // the 8th however short the period.
    const DateTime reference = current - OneDay * (current.Day() - BlockStart(current.Day()));
    if (!Compare(candidate, reference, accuracy) && candidate < current && current - candidate > period)
        return candidate + OneDay * 7;
    return candidate;
}

DateTime NextEveryMonth(DateTime value, DateTime current, TimeAccuracy accuracy, TimeSpan period) {
    const DateTime v = Trim(value, accuracy);
    const DateTime candidate = FromFields(current.Year(), current.Month(), v.Day(), v.TimeOfDay());
    if (!Compare(candidate, current, accuracy) && candidate < current && current - candidate > period) {
        // December rolls over into January of the next year. The day number is kept, so moving on
        // from 31 January asks for 31 February and throws.
        const bool december = candidate.Month() == 12;
        return FromFields(candidate.Year() + (december ? 1 : 0), december ? 1 : candidate.Month() + 1, candidate.Day(),
                          candidate.TimeOfDay());
    }
    return candidate;
}

DateTime NextEveryYear(DateTime value, DateTime current, TimeAccuracy accuracy, TimeSpan period) {
    const DateTime v = Trim(value, accuracy);
    const DateTime candidate = FromFields(current.Year(), v.Month(), v.Day(), v.TimeOfDay());
    if (!Compare(candidate, current, accuracy) && candidate < current && current - candidate > period)
        return FromFields(candidate.Year() + 1, candidate.Month(), candidate.Day(), candidate.TimeOfDay());
    return candidate;
}

DateTime Trim(DateTime value, std::span<const YearDate> yearDays, bool joinDays) {
    if (yearDays.empty())
        return value;
    DateTime day = value.Date();
    std::optional<DateTime> found;
    // With 1, 2 and 3 May chosen, 5 May gives 3 May, or 1 May when joined, as the walk then goes
    // back until a day misses. A run may cross New Year, since years are not compared.
    for (int step = 0; step < YearDaysWalk; ++step, day -= OneDay) {
        if (Matches(yearDays, day)) {
            found = day;
            if (!joinDays)
                return day;
        } else if (found) {
            return *found;
        }
    }
    // Reached when nothing matched or the run filled the whole walk; `day` then lies 365 days
    // before `value`'s.
    return day;
}

DateTime Trim(DateTime value, WeekDays weekDays, bool joinDays) {
    if (static_cast<int>(weekDays) == 0)
        return value;
    DateTime day = value.Date();
    if (DayBits(weekDays) == AllDays)
        return day;
    DateTime found = DateTime::MaxValue;
    // Seven steps are enough even when joined: with Monday to Saturday set, a Sunday misses once
    // and the six matches end at Monday.
    for (int step = 0; step < WeekDaysWalk; ++step, day -= OneDay) {
        if (HasDay(weekDays, static_cast<int>(day.DayOfWeek()))) {
            found = day;
            if (!joinDays)
                break;
        } else if (found != DateTime::MaxValue) {
            break;
        }
    }
    return found;
}

int YearDaysWindow(int monthNum, int monthDay, std::span<const YearDate> yearDays, bool joinDays) {
    if (!joinDays)
        return Matches(yearDays, monthNum, monthDay) ? 1 : 0;
    int year = DateTime::Now().Year();
    if (monthNum == 2 && monthDay == 29) {
        while (!IsLeapYear(year))
            --year;
    }
    if (monthNum < 1 || monthNum > 12 || monthDay < 1 || monthDay > DateTime::DaysInMonth(year, monthNum))
        return 0;
    DateTime day(year, monthNum, monthDay);
    int length = 0;
    // Counts forward only, so the middle of a run gives what remains of it. With 30 and 31
    // December and 1 January chosen, 30 December gives 3.
    while (length < YearDaysWalk && Matches(yearDays, day)) {
        ++length;
        day += OneDay;
    }
    return length;
}

int WeekDaysWindow(int dayOfWeek, WeekDays weekDays, bool joinDays) {
    if (DayBits(weekDays) == 0)
        return 0;
    // A C++ remainder keeps the sign, hence the second step: -1 becomes 6, and 8 becomes 1.
    dayOfWeek = (dayOfWeek % 7 + 7) % 7;
    if (!joinDays)
        return HasDay(weekDays, dayOfWeek) ? 1 : 0;
    if (DayBits(weekDays) == AllDays)
        return 7;
    int length = 0;
    // The remainder carries the count past Saturday: with Saturday, Sunday and Monday set, 6 tries
    // 6, 0 and 1 and gives 3.
    while (length < WeekDaysWalk && HasDay(weekDays, (dayOfWeek + length) % 7))
        ++length;
    return length;
}

DateTime Next(DateTime value, std::span<const YearDate> yearDays) {
    if (yearDays.empty())
        return value;
    DateTime day = StartOfDayKeepingFraction(value);
    for (int step = 0; step < YearDaysWalk; ++step) {
        day += OneDay;
        if (Matches(yearDays, day))
            break;
    }
    return day;
}

DateTime Next(DateTime value, WeekDays weekDays) {
    if (static_cast<int>(weekDays) == 0)
        return value;
    DateTime day = StartOfDayKeepingFraction(value);
    if (static_cast<int>(weekDays) == AllDays)
        return day;
    // The seventh step is `value`'s own week day again: with only Monday set, a Monday gives the
    // Monday a week later.
    for (int step = 0; step < WeekDaysWalk; ++step) {
        day += OneDay;
        if (HasDay(weekDays, static_cast<int>(day.DayOfWeek())))
            break;
    }
    return day;
}

DateTime Next(DateTime value, TimeAccuracy accuracy) {
    // Trimming comes first, so that months are added to a first day: at Month accuracy 31 January
    // becomes 1 January and then 1 February.
    const DateTime start = Trim(value, accuracy);
    switch (accuracy) {
    case TimeAccuracy::Minute: return start + TimeSpan(0, 1, 0);
    case TimeAccuracy::Hour: return start + TimeSpan(1, 0, 0);
    case TimeAccuracy::Day: return start + OneDay;
    case TimeAccuracy::Week: return start + OneDay * 7;
    case TimeAccuracy::Month: return start.AddMonths(1);
    case TimeAccuracy::Year: return start.AddYears(1);
    case TimeAccuracy::Infinity: return DateTime(1970, 1, 1);
    default: return start;
    }
}

DateTime Ceiling(DateTime value, double discretInSeconds, double valueOffsetSec) {
    if (value == DateTime::MaxValue)
        return value;
    const double seconds = (value - DateTime::MinValue).TotalSeconds() + valueOffsetSec;
    // With a step of 15 and no offset, second 100 makes 6.67 steps and moves on by 7 * 15 - 100 =
    // 5 seconds, while second 90 makes exactly 6 and stays. The step is a divisor and must not be
    // 0.
    const double steps = seconds / discretInSeconds;
    const auto whole = static_cast<int64_t>(steps);
    // With no whole step the remainder is not a number, and the value moves.
    if (std::fmod(steps, static_cast<double>(whole)) < OnGrid)
        return value;
    return value.AddSeconds(static_cast<double>(whole + 1) * discretInSeconds - seconds);
}

DateTimeInterval CalcIntervalsCross(std::span<const DateTimeInterval> intervals) {
    if (intervals.empty())
        return DateTimeInterval::Zero;
    DateTime start = DateTime::MinValue;
    DateTime end = DateTime::MaxValue;
    // The latest start and the earliest end remain: 1 to 5 and 3 to 9 leave 3 to 5. Intervals that
    // only touch leave one of no length; separate ones give Zero.
    for (const DateTimeInterval& interval : intervals) {
        start = std::max(start, interval.Start);
        end = std::min(end, interval.End);
    }
    return start <= end ? DateTimeInterval{start, end} : DateTimeInterval::Zero;
}

DateTime MinStartTime(DateTimeInterval interval, TimeSpan startTimeOfDay, TimeSpan endTimeOfDay) {
    if (interval.IsZero())
        return DateTime::MaxValue;
    DateTime midnight = interval.Start.Date();
    const TimeSpan start = interval.Start - midnight;
    const TimeSpan end = interval.End - midnight;
    // The start lies in the tail of yesterday's window.
    if (endTimeOfDay >= OneDay && start < endTimeOfDay - OneDay)
        return interval.Start;
    if (start < endTimeOfDay && end > startTimeOfDay)
        return start > startTimeOfDay ? interval.Start : midnight + startTimeOfDay;
    // What is left is tomorrow's opening. Later days need no look, since an interval that reaches
    // them has passed it.
    midnight += OneDay;
    if (midnight <= interval.End && interval.End - midnight >= startTimeOfDay)
        return midnight + startTimeOfDay;
    return DateTime::MaxValue;
}

DateTimeInterval DayClamp(DateTimeInterval interval, TimeSpan startTimeOfDay, TimeSpan endTimeOfDay) {
    const DateTime start = MinStartTime(interval, startTimeOfDay, endTimeOfDay);
    if (start == DateTime::MaxValue)
        return DateTimeInterval::Zero;
    // The closing time is counted from the midnight of the day found: a window of 08:00 to 10:00
    // cuts 09:00 to 12:00 down to 09:00 to 10:00.
    return {start, std::min(start.Date() + endTimeOfDay, interval.End)};
}

std::string ToCulturedDayTime(DateTime time, std::string_view countryCode) {
    constexpr std::string_view fallback = "HH:mm";
    try {
        return time.ToString(ShortTimePattern(countryCode).value_or(std::string(fallback)));
    } catch (const std::exception&) {
        return time.ToString(fallback);
    }
}

} // namespace corvane::TimeUtils
