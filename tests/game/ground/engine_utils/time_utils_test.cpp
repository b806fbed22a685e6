/*
 * Pins calendar arithmetic to fixed dates: trimming a moment to the start of its period, stepping
 * to the next one, comparing by period, finding recurring occurrences and cutting intervals.
 * Inputs and most expected values go through At as ISO text, so a failing case can be read off
 * directly. The results depend on the arguments alone, except for runs of year dates, which are
 * given as month and day and need a clock to supply the year.
 */
#include "game/ground/engine_utils/time_utils.h"

#include "base/manual_wall_clock.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using namespace TimeUtils;

DateTime At(std::string_view text) {
    return DateTime::Parse(text);
}

TEST(TimeUtils, TrimsToTheStartOfEachPeriod) {
    // A Wednesday, so its week starts on Monday the 13th. The half second shows that Second drops
    // the fraction, while YearDays and Custom hand the value back whole.
    const DateTime wednesday = At("2024-05-15T13:45:10.5");
    const struct {
        TimeAccuracy Accuracy;
        DateTime Value;
        const char* Start;
    } cases[] = {
        {TimeAccuracy::Second, wednesday, "2024-05-15T13:45:10"},
        {TimeAccuracy::Minute, wednesday, "2024-05-15T13:45"},
        {TimeAccuracy::Hour, wednesday, "2024-05-15T13:00"},
        {TimeAccuracy::Day, wednesday, "2024-05-15"},
        {TimeAccuracy::Week, wednesday, "2024-05-13"},
        {TimeAccuracy::Week, At("2024-05-19T08:00"), "2024-05-13"}, // A Sunday ends the week.
        {TimeAccuracy::Month, wednesday, "2024-05-01"},
        {TimeAccuracy::Year, wednesday, "2024-01-01"},
        {TimeAccuracy::Zero, wednesday, "1970-01-01"},
        {TimeAccuracy::Infinity, wednesday, "1970-01-01"},
        {TimeAccuracy::YearDays, wednesday, "2024-05-15T13:45:10.5"},
        {TimeAccuracy::Custom, wednesday, "2024-05-15T13:45:10.5"},
    };
    for (const auto& [accuracy, value, start] : cases)
        EXPECT_EQ(Trim(value, accuracy), At(start)) << ToString(accuracy) << " of " << value.ToIsoString();

    // The kind has to survive trimming: a UTC value that lost it could later be taken for local
    // time.
    EXPECT_EQ(Trim(wednesday.WithKind(DateTimeKind::Utc), TimeAccuracy::Hour).Kind(), DateTimeKind::Utc);
}

TEST(TimeUtils, StepsToTheNextPeriod) {
    // Half a minute before the year ends, so every step from Minute to Year carries into 2025. The
    // day is a Tuesday, which puts the next week's Monday on 6 January.
    const DateTime value = At("2024-12-31T23:59:30.25");
    const struct {
        TimeAccuracy Accuracy;
        const char* Next;
    } cases[] = {
        {TimeAccuracy::Second, "2024-12-31T23:59:30"},
        {TimeAccuracy::Minute, "2025-01-01T00:00"},
        {TimeAccuracy::Hour, "2025-01-01T00:00"},
        {TimeAccuracy::Day, "2025-01-01"},
        {TimeAccuracy::Week, "2025-01-06"},
        {TimeAccuracy::Month, "2025-01-01"},
        {TimeAccuracy::Year, "2025-01-01"},
        {TimeAccuracy::Infinity, "1970-01-01"},
        {TimeAccuracy::Zero, "1970-01-01"},
        {TimeAccuracy::WeekDays, "2024-12-31T23:59:30.25"},
    };
    for (const auto& [accuracy, next] : cases)
        EXPECT_EQ(Next(value, accuracy), At(next)) << ToString(accuracy);
}

TEST(TimeUtils, ComparesPeriodsFieldByField) {
    const DateTime january = At("2024-01-31T10:00");
    const DateTime february = At("2024-02-01T10:00");
    EXPECT_TRUE(Compare(january, february, TimeAccuracy::Year));
    EXPECT_FALSE(Compare(january, february, TimeAccuracy::Month));
    // A week here is a block of seven days counted from the first of the month, unlike the Monday
    // weeks of Trim. The 8th and the 14th share the second block, as (8 - 1) / 7 and (14 - 1) / 7
    // are both 1, while the 7th still gives 0. Monday weeks would turn both answers round.
    EXPECT_TRUE(Compare(At("2024-02-08T10:00"), At("2024-02-14T01:00"), TimeAccuracy::Week));
    EXPECT_FALSE(Compare(At("2024-02-07T10:00"), At("2024-02-08T10:00"), TimeAccuracy::Week));
    EXPECT_FALSE(Compare(At("2024-02-07T10:00:01"), At("2024-02-07T10:00:02"), TimeAccuracy::Zero));
    // The same day and month a year apart must differ at each accuracy numbered from 0 to
    // YearDays. The cast relies on that numbering, so an accuracy placed after YearDays is not
    // covered.
    for (int accuracy = 0; accuracy <= static_cast<int>(TimeAccuracy::YearDays); ++accuracy)
        EXPECT_FALSE(Compare(At("2023-05-05"), At("2024-05-05"), static_cast<TimeAccuracy>(accuracy)));
}

TEST(TimeUtils, FindsTheOccurrenceOfAPatternInTheCurrentPeriod) {
    // A zero span: an occurrence that has already passed is not accepted late.
    const TimeSpan none;
    // The minute of 08:15 in the hour of 10:40 has passed by more than the period, so the next hour's comes.
    EXPECT_EQ(NextEveryHour(At("2024-01-01T08:15"), At("2024-03-05T10:40"), TimeAccuracy::Minute, none),
              At("2024-03-05T11:15"));
    // 10:15 passed 25 minutes ago, which is within the hour allowed, so it is returned although it
    // lies before the current time.
    EXPECT_EQ(NextEveryHour(At("2024-01-01T08:15"), At("2024-03-05T10:40"), TimeAccuracy::Minute, TimeSpan(1, 0, 0)),
              At("2024-03-05T10:15"));
    // At 06:00 today's 08:15 is still to come; at 09:00, in the next case, it has gone and
    // tomorrow's is due.
    EXPECT_EQ(NextEveryDay(At("2024-01-01T08:15"), At("2024-03-05T06:00"), TimeAccuracy::Minute, none),
              At("2024-03-05T08:15"));
    EXPECT_EQ(NextEveryDay(At("2024-01-01T08:15"), At("2024-03-05T09:00"), TimeAccuracy::Minute, none),
              At("2024-03-06T08:15"));
    // The 10th lies in the second block of seven days; on the 20th the third block's start has come.
    EXPECT_EQ(NextEveryWeek(At("2024-01-10T12:00"), At("2024-03-20T13:00"), TimeAccuracy::Hour, none),
              At("2024-03-15T12:00"));
    // The 10th of December has passed, and the step to the next month has to carry into the new
    // year.
    EXPECT_EQ(NextEveryMonth(At("2024-01-10T12:00"), At("2024-12-20T00:00"), TimeAccuracy::Hour, none),
              At("2025-01-10T12:00"));
    EXPECT_EQ(NextEveryYear(At("2020-07-01"), At("2024-03-05"), TimeAccuracy::Day, none), At("2024-07-01"));
    // April has no 31st. The day is not moved to the 30th; the call throws.
    EXPECT_THROW(NextEveryMonth(At("2024-01-31"), At("2024-04-02"), TimeAccuracy::Day, none), RangeError);
}

TEST(TimeUtils, WalksRunsOfDates) {
    const std::vector<YearDate> christmas = {{12, 24}, {12, 25}, {12, 26}};
    // From the 27th the nearest run lies behind. The flag picks its end: true gives the run's
    // first day, false its last.
    EXPECT_EQ(Trim(At("2024-12-27T15:00"), christmas, true), At("2024-12-24"));
    EXPECT_EQ(Trim(At("2024-12-27T15:00"), christmas, false), At("2024-12-26"));
    // With no dates to look for the value comes back untouched, time of day included.
    EXPECT_EQ(Trim(At("2024-12-25T15:00"), {}, true), At("2024-12-25T15:00"));
    EXPECT_EQ(Next(At("2024-12-25T15:00:00.5"), christmas), At("2024-12-26T00:00:00.5"));
    // The 26th ends the run, so the next date is the first of the list a year later.
    EXPECT_EQ(Next(At("2024-12-26T15:00"), christmas), At("2025-12-24"));

    // YearDaysWindow is given no year, so today's date is fixed here; without it the 29 February
    // case below would depend on when the test runs.
    const ManualWallClock clock(At("2025-06-01T12:00Z"));
    // With true the count goes from the given day to the end of the run, that day included: 24, 25
    // and 26 make 3.
    EXPECT_EQ(YearDaysWindow(12, 24, christmas, true), 3);
    EXPECT_EQ(YearDaysWindow(12, 25, christmas, false), 1);
    // A day outside the list belongs to no run and counts 0.
    EXPECT_EQ(YearDaysWindow(12, 23, christmas, false), 0);
    // 2025 has no 29 February, so the latest leap year's counts.
    EXPECT_EQ(YearDaysWindow(2, 29, std::vector<YearDate>{{2, 29}, {3, 1}}, true), 2);
}

TEST(TimeUtils, WalksRunsOfWeekDays) {
    using enum WeekDays;
    const WeekDays early = Monday | Tuesday | Wednesday;
    EXPECT_EQ(WeekDaysWindow(1, early, true), 3);
    EXPECT_EQ(WeekDaysWindow(2, early, true), 2);
    EXPECT_EQ(WeekDaysWindow(4, early, true), 0);
    // With every day in the mask the run has no end, so the count stops at one full week.
    EXPECT_EQ(WeekDaysWindow(3, WeekDaysExtensions::All, true), 7);
    EXPECT_EQ(WeekDaysWindow(2, early, false), 1);
    EXPECT_EQ(WeekDaysWindow(0, early, false), 0);
    EXPECT_EQ(WeekDaysWindow(6, Saturday | Sunday | Monday, true), 3); // Round the end of the week.

    const DateTime thursday = At("2024-05-16T10:30");
    EXPECT_EQ(Trim(thursday, early, true), At("2024-05-13"));
    EXPECT_EQ(Trim(thursday, early, false), At("2024-05-15"));
    EXPECT_EQ(Trim(thursday, WeekDaysExtensions::All, false), At("2024-05-16"));
    // No day matches this mask. Trim then answers with MaxValue, whereas Next, below, still moves
    // on by a week, from the 16th to the 23rd.
    EXPECT_EQ(Trim(thursday, WeekDays{128}, false), DateTime::MaxValue);
    EXPECT_EQ(Next(thursday, early), At("2024-05-20"));
    EXPECT_EQ(Next(thursday, WeekDaysExtensions::All), At("2024-05-16"));
    EXPECT_EQ(Next(thursday, WeekDays{128}), At("2024-05-23"));
    // Day numbers wrap round after seven: 8 is 1 again, a Monday.
    EXPECT_EQ(WeekDaysExtensions::FromDayOfWeek(8), Monday);
}

TEST(TimeUtils, RoundsUpToAGrid) {
    EXPECT_EQ(Ceiling(At("2024-05-15T10:20"), 3600, 0), At("2024-05-15T11:00"));
    // A value already on the grid stays where it is.
    EXPECT_EQ(Ceiling(At("2024-05-15T11:00"), 3600, 0), At("2024-05-15T11:00"));
    // The offset pulls the grid back: whole hours less 1200 seconds fall at 40 past, so 10:20
    // rises to 10:40.
    EXPECT_EQ(Ceiling(At("2024-05-15T10:20"), 3600, 1200), At("2024-05-15T10:40"));
    // There is no later moment to round up to, so the maximum is returned instead of overflowing.
    EXPECT_EQ(Ceiling(DateTime::MaxValue, 3600, 0), DateTime::MaxValue);
    // With no whole step yet the value always moves.
    EXPECT_EQ(Ceiling(DateTime::MinValue, 60, 0), DateTime::MinValue.AddSeconds(60));
}

TEST(TimeUtils, IntersectsIntervals) {
    const DateTime a = At("2024-03-01"), b = At("2024-03-02"), c = At("2024-03-03");
    // Intervals that only touch still meet, in the single moment b. That result has no length but
    // is not Zero, which stands for no meeting at all. The extra parentheses keep the macro from
    // splitting its arguments at the comma in the braces.
    EXPECT_EQ(CalcIntervalsCross(std::vector<DateTimeInterval>{{a, b}, {b, c}}), (DateTimeInterval{b, b}));
    EXPECT_EQ(CalcIntervalsCross(std::vector<DateTimeInterval>{{a, b}, {c, c.AddDays(1)}}), DateTimeInterval::Zero);
    EXPECT_EQ(CalcIntervalsCross(std::vector<DateTimeInterval>{{a, c}, {b, c.AddDays(1)}}), (DateTimeInterval{b, c}));
    EXPECT_EQ(CalcIntervalsCross({}), DateTimeInterval::Zero);
    EXPECT_TRUE(DateTimeInterval::Zero.IsZero());
    EXPECT_FALSE(DateTimeInterval::Max.IsZero());
    EXPECT_EQ((DateTimeInterval{a, b}).ToString(), "Start: 03/01/2024 00:00:00 End: 03/02/2024 00:00:00");
}

TEST(TimeUtils, ClampsToADailyWindow) {
    const TimeSpan nine(9, 0, 0), six(18, 0, 0);
    // Starts after the first day's window has closed, so the first usable moment is 09:00 on the
    // 2nd. DayClamp keeps to that one day and ends at 18:00, although the interval runs on into
    // the 3rd.
    const DateTimeInterval overnight{At("2024-03-01T23:00"), At("2024-03-03T10:00")};
    EXPECT_EQ(MinStartTime(overnight, nine, six), At("2024-03-02T09:00"));
    EXPECT_EQ(DayClamp(overnight, nine, six), (DateTimeInterval{At("2024-03-02T09:00"), At("2024-03-02T18:00")}));

    const DateTimeInterval inside{At("2024-03-01T10:00"), At("2024-03-01T12:00")};
    EXPECT_EQ(DayClamp(inside, nine, six), inside);
    // The night between two windows holds no usable moment. The two functions report that
    // differently: MinStartTime with MaxValue, DayClamp with Zero.
    EXPECT_EQ(MinStartTime({At("2024-03-01T19:00"), At("2024-03-02T08:00")}, nine, six), DateTime::MaxValue);
    EXPECT_EQ(DayClamp({At("2024-03-01T19:00"), At("2024-03-02T08:00")}, nine, six), DateTimeInterval::Zero);
    // A window from 22:00 to 02:00 the next day holds 01:00.
    EXPECT_EQ(MinStartTime({At("2024-03-02T01:00"), At("2024-03-02T05:00")}, TimeSpan(22, 0, 0), TimeSpan(26, 0, 0)),
              At("2024-03-02T01:00"));
}

TEST(TimeUtils, WritesTheTimeOfDayAsACultureDoes) {
    const DateTime evening = At("2024-03-01T19:05");
    EXPECT_EQ(ToCulturedDayTime(evening, "ru-RU"), "19:05");
    EXPECT_EQ(ToCulturedDayTime(evening, "en-US"), "7:05 PM");
    // An unknown culture gets the 24-hour form, even with a region whose known culture uses AM and
    // PM.
    EXPECT_EQ(ToCulturedDayTime(evening, "zz-US"), "19:05");
}

} // namespace
} // namespace corvane
