/*
 * Turns a server rule and a moment into the period around that moment, its active part and the
 * time its notice begins. RuleSchedule answers for one moment: CalcPeriod takes unclipped bounds
 * from RawPeriod, applies the offsets and only then clips to the rule's span, while NextPeriod
 * passes the end of one period through Next and back into CalcPeriod. ScheduleCalculator walks a
 * whole window instead, listing periods first and cutting them with the same offsets afterwards.
 * Both paths share the helpers for custom lengths and day selection, so a change there reaches
 * both.
 */
#include "game/model/mechanics/rules/rule_period.h"

#include "base/text.h"
#include "game/ground/engine_utils/time_utils.h"

#include <cmath>

namespace corvane {
namespace {

using server_data::ServerRule;

constexpr TimeSpan OneDay = TimeSpan::FromTicks(TimeSpan::TicksPerDay);

TimeSpan Seconds(int64_t seconds) {
    return TimeSpan::FromTicks(seconds * TimeSpan::TicksPerSecond);
}

// Sums that stop at the last moment of the calendar: a rule may run to its very end.
DateTime Plus(DateTime time, TimeSpan span) {
    return DatetimeExtentions::SafeAdd(time, span);
}

// The start of the period of `kind` after the one that begins at `start`; the last period of the calendar ends at
// its last moment.
DateTime PeriodAfter(DateTime start, TimeAccuracy kind) {
    // Trimming the last moment of the calendar gives the start of the last period of this kind,
    // which has no successor to ask Next for.
    if (kind != TimeAccuracy::Second && start >= TimeUtils::Trim(DateTime::MaxValue, kind))
        return DateTime::MaxValue;
    return TimeUtils::Next(start, kind);
}

// The span owns nothing, so it must not outlive the rule. A rule without year days gives an empty
// one.
std::span<const server_data::YearDate> YearDaysOf(const ServerRule& rule) {
    return rule.period.yearDays ? std::span<const server_data::YearDate>(OrEmpty(rule.period.yearDays->days))
                                : std::span<const server_data::YearDate>();
}

WeekDays WeekDaysOf(const ServerRule& rule) {
    return rule.period.weekDays ? rule.period.weekDays->days : WeekDays{};
}

// Week days are tested by flag, any other kind against the list of dates. A date is compared by
// month and day without a year, so 29 February matches in leap years only.
bool IsSelected(DateTime day, const ServerRule& rule) {
    if (rule.period.period == TimeAccuracy::WeekDays)
        return HasFlag(WeekDaysOf(rule), WeekDaysExtensions::FromDayOfWeek(static_cast<int>(day.DayOfWeek())));
    for (const server_data::YearDate& date : YearDaysOf(rule)) {
        if (date.month == day.Month() && date.day == day.Day())
            return true;
    }
    return false;
}

// A custom period's length, or nothing when it has none.
std::optional<int64_t> CustomLength(const ServerRule& rule) {
    if (rule.period.customPeriod <= 0)
        return std::nullopt;
    return rule.period.customPeriod;
}

// The start of the custom period that holds `time`, counted from the rule's begin.
DateTime CustomStart(const ServerRule& rule, int64_t length, DateTime time) {
    const DateTime begin = rule.BeginTime();
    // Counts the whole lengths since the begin: with a length of 100 seconds, a moment 250 seconds
    // in gives n = 2 and a start 200 seconds in. Truncation goes toward zero, so the moment must
    // not lie before the begin; CalcPeriod and CalcActiveIntervals move earlier moments up to it
    // first.
    const auto n = static_cast<int64_t>(std::trunc((time - begin).TotalSeconds() / static_cast<double>(length)));
    return begin + Seconds(length * n);
}

// The unclipped start and end of the period of a moment within the span.
std::pair<DateTime, DateTime> RawPeriod(const ServerRule& config, DateTime currentTime) {
    const TimeAccuracy kind = config.period.period;
    switch (kind) {
    case TimeAccuracy::Infinity: return {config.BeginTime(), config.EndTime()};
    case TimeAccuracy::Custom: {
        const std::optional<int64_t> length = CustomLength(config);
        // Without a length there is nothing to divide by, so the period is an empty one at the
        // begin.
        if (!length)
            return {config.BeginTime(), config.BeginTime()};
        const DateTime start = CustomStart(config, *length, currentTime);
        return {start, Plus(start, Seconds(*length))};
    }
    case TimeAccuracy::WeekDays:
    case TimeAccuracy::YearDays: {
        const bool join = config.period.joinDays();
        const bool week = kind == TimeAccuracy::WeekDays;
        const auto start = [&](DateTime time) {
            return week ? TimeUtils::Trim(time, WeekDaysOf(config), join)
                        : TimeUtils::Trim(time, YearDaysOf(config), join);
        };
        // The length of a run depends on the day it starts, so it is worked out again whenever s
        // moves.
        const auto window = [&](DateTime day) {
            return OneDay *
                   (week ? TimeUtils::WeekDaysWindow(static_cast<int>(day.DayOfWeek()), WeekDaysOf(config), join)
                         : TimeUtils::YearDaysWindow(day.Month(), day.Day(), YearDaysOf(config), join));
        };
        DateTime s = start(currentTime);
        // For a Monday-only rule that begins on a Wednesday, the Monday run before it is over by
        // Tuesday, so s moves to the next Monday. A run that ended inside the span is kept, even
        // when the moment lies after its end.
        if (Plus(s, window(s)) < config.BeginTime()) {
            // The run that holds the moment ended before the span began, so the first run is the next one, with a
            // length of its own.
            s = week ? TimeUtils::Next(currentTime, WeekDaysOf(config))
                     : TimeUtils::Next(currentTime, YearDaysOf(config));
        }
        return {s, Plus(s, window(s))};
    }
    default: {
        const DateTime start = TimeUtils::Trim(currentTime, kind);
        return {start, PeriodAfter(start, kind)};
    }
    }
}

// Periods of these kinds have no length, so they are never active.
bool HasNoLength(const ServerRule& rule) {
    return rule.period.period == TimeAccuracy::Second ||
           (rule.period.period == TimeAccuracy::Custom && !CustomLength(rule));
}

} // namespace

std::string RulePeriod::ToString() const {
    return Args("Period: [{0}]\nActiveInterval: [{1}]\nNotificationStartTime: [{2}]", Period.ToString(),
                ActiveInterval.ToString(), NotificationStartTime.ToString());
}

DateTime DatetimeExtentions::Clamp(DateTime dateTime, DateTime from, DateTime to) {
    // When the bounds cross, `to` wins because it is tested last. CalcActiveIntervals depends on
    // that for a window that ends before the rule begins.
    if (dateTime < from)
        dateTime = from;
    return dateTime > to ? to : dateTime;
}

DateTime DatetimeExtentions::SafeAdd(DateTime dateTime, TimeSpan timespan) {
    // Limiting the span to the width of the calendar keeps the two subtractions below inside the
    // calendar.
    timespan = std::clamp(timespan, -MaxTimespan, MaxTimespan);
    // The limit is tested by subtraction because the sum itself could leave the range. One hour
    // before MaxValue, adding two hours gives MaxValue.
    if (timespan > TimeSpan::Zero && DateTime::MaxValue - timespan <= dateTime)
        return DateTime::MaxValue;
    if (timespan < TimeSpan::Zero && DateTime::MinValue - timespan >= dateTime)
        return DateTime::MinValue;
    return dateTime + timespan;
}

RulePeriod RuleSchedule::CalcPeriod(const ServerRule& config, DateTime currentTime) {
    // The end is exclusive: a moment equal to it already lies beyond the rule.
    if (currentTime >= config.EndTime())
        return {MaxZeroInterval.Start, MaxZeroInterval.End, MaxZeroInterval.Start, MaxZeroInterval.End,
                DateTime::MaxValue};
    // This recurses once at most, since the begin is not before itself. If the rule's begin is not
    // before its end, the second call takes the branch above.
    if (currentTime < config.BeginTime())
        return CalcPeriod(config, config.BeginTime());

    auto [s, e] = RawPeriod(config, currentTime);
    // Offsets count from the unclipped bounds, so clipping must come after them. For a daily rule
    // that begins at 10:00 with a begin offset of 3600 seconds, the active part starts at 01:00
    // and is clipped to 10:00; clipping first would give 11:00.
    DateTime a = Plus(s, Seconds(config.offsets.beginOffset));
    DateTime b = Plus(e, -Seconds(config.offsets.endOffset));
    if (HasNoLength(config))
        b = a;
    s = std::max(s, config.BeginTime());
    e = std::min(e, config.EndTime());
    a = std::max(a, config.BeginTime());
    b = std::min(b, config.EndTime());
    // The notice counts back from the clipped active start and is not clipped itself, so it may
    // begin before the rule does.
    const DateTime notification = config.notificationOffset < 1 ? a : Plus(a, -Seconds(config.notificationOffset));
    return {s, e, a, b, notification};
}

// Outside the day kinds one period ends where the next starts, so the end comes back unchanged.
// Selected days can have gaps between them and need a search.
DateTime RuleSchedule::Next(DateTime previousEnd, const ServerRule& rule) {
    const TimeAccuracy kind = rule.period.period;
    // At or after the rule's end every moment gives the period beyond it; the day search might leave the calendar.
    if (previousEnd == DateTime::MaxValue || (kind != TimeAccuracy::WeekDays && kind != TimeAccuracy::YearDays) ||
        previousEnd >= rule.EndTime())
        return previousEnd;
    // A run ends at midnight; the next one may begin on that very day.
    if (previousEnd == previousEnd.Date() && IsSelected(previousEnd, rule))
        return previousEnd;
    return kind == TimeAccuracy::WeekDays ? TimeUtils::Next(previousEnd, WeekDaysOf(rule))
                                          : TimeUtils::Next(previousEnd, YearDaysOf(rule));
}

RulePeriod RuleSchedule::NextPeriod(const RulePeriod& currentPeriod, const ServerRule& config) {
    // The stored end is already clipped to the rule's end, so after the last period CalcPeriod is
    // asked about the end itself and returns the period made of MaxZeroInterval.
    return CalcPeriod(config, Next(currentPeriod.Period.End, config));
}

std::optional<std::vector<DateTimeInterval>> ScheduleCalculator::CalcActiveIntervals(DateTime fromTime,
                                                                                     DateTime toTime) const {
    const ServerRule& config = *_config;
    const TimeAccuracy kind = config.period.period;
    if (kind == TimeAccuracy::Infinity || kind == TimeAccuracy::Zero || config.EndTime() <= fromTime)
        return std::nullopt;
    // For a window wholly before the rule, the start now lies after the end. Both clamps below
    // then give toTime, and the result is an empty list rather than nothing.
    fromTime = std::max(fromTime, config.BeginTime());
    toTime = std::min(toTime, config.EndTime());
    std::vector<DateTimeInterval> result;
    for (const DateTimeInterval& period : GetPeriodIntervals(fromTime, toTime)) {
        const DateTime a =
            DatetimeExtentions::Clamp(Plus(period.Start, Seconds(config.offsets.beginOffset)), fromTime, toTime);
        const DateTime b = DatetimeExtentions::Clamp(Plus(period.End, -Seconds(config.offsets.endOffset)), a, toTime);
        // Drops a period that the offsets or the window have cut down to nothing.
        if (a < b)
            result.push_back({a, b});
    }
    return result;
}

std::vector<DateTimeInterval> ScheduleCalculator::GetPeriodIntervals(DateTime fromTime, DateTime toTime) const {
    const ServerRule& config = *_config;
    const TimeAccuracy kind = config.period.period;
    std::vector<DateTimeInterval> intervals;
    if (HasNoLength(config))
        return intervals;
    switch (kind) {
    case TimeAccuracy::Zero: intervals.push_back(DateTimeInterval::Zero); break;
    case TimeAccuracy::Infinity: intervals.push_back({fromTime, toTime}); break;
    case TimeAccuracy::Custom: {
        const int64_t length = *CustomLength(config);
        // A period already under way at fromTime is listed from its real start. Plus stops at the
        // last calendar moment, and that also ends the loop, as toTime cannot lie beyond it.
        for (DateTime s = CustomStart(config, length, fromTime); s < toTime; s = Plus(s, Seconds(length)))
            intervals.push_back({s, Plus(s, Seconds(length))});
        break;
    }
    case TimeAccuracy::WeekDays:
    case TimeAccuracy::YearDays: {
        const bool join = config.period.joinDays();
        // True while the last interval may still grow. With Monday and Tuesday selected, joining
        // gives one interval of two days, otherwise two of one day; an unselected day closes the
        // run.
        bool open = false;
        for (DateTime d = TimeUtils::Trim(fromTime, TimeAccuracy::Day); d < toTime; d = Plus(d, OneDay)) {
            if (!IsSelected(d, config)) {
                open = false;
            } else if (open && join) {
                intervals.back().End = Plus(intervals.back().End, OneDay);
            } else {
                intervals.push_back({d, Plus(d, OneDay)});
                open = true;
            }
        }
        break;
    }
    default:
        for (DateTime c = TimeUtils::Trim(fromTime, kind); c < toTime;) {
            const DateTime e = PeriodAfter(c, kind);
            intervals.push_back({c, e});
            c = e;
        }
        break;
    }
    return intervals;
}

} // namespace corvane
