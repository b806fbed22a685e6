/*
 * Holds DateTime and TimeSpan to fixed results for calendar steps, range limits, the stored binary
 * form, ISO text and patterns. Most cases start from one shared leap day in UTC. Where a zone
 * matters, a test puts a ManualWallClock on the stack, and Now, Parse and FromBinary then go by
 * its time and offset.
 */
#include "base/date_time.h"

#include "base/error.h"
#include "base/manual_wall_clock.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

const DateTime leapDay(2024, 2, 29, 13, 5, 9, DateTimeKind::Utc);

TEST(DateTime, FollowsTheCalendarAndKeepsToItsRange) {
    EXPECT_EQ(leapDay.DayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(leapDay.DayOfYear(), 60);
    // 2025 has no 29 February, so the day is clamped to the 28th instead of running over into
    // March.
    EXPECT_EQ(leapDay.AddYears(1).ToIsoString(), "2025-02-28T13:05:09Z");
    EXPECT_EQ(leapDay.AddMonths(-2).Date(), DateTime(2023, 12, 29));
    EXPECT_EQ(DateTime::MaxValue.ToIsoString(), "9999-12-31T23:59:59.9999999");
    EXPECT_THROW(DateTime(2023, 2, 29), RangeError);
    EXPECT_THROW(DateTime::MinValue.AddTicks(-1), RangeError);
    EXPECT_THROW(leapDay + TimeSpan::MaxValue, RangeError);
    // NaN compares false with both ends of a range, so a plain test for "below or above" would let
    // it pass.
    EXPECT_THROW(TimeSpan::FromSeconds(NAN), RangeError);
    EXPECT_THROW(DateTime::FromBinary(DateTime::MaxTicks + 1), RangeError);
}

TEST(DateTime, ALocalTimeIsStoredAsAnInstant) {
    const ManualWallClock east(leapDay, TimeSpan(3, 0, 0));
    EXPECT_EQ(DateTime::Now().ToIsoString(), "2024-02-29T16:05:09+03:00");
    const int64_t stored = DateTime::Now().ToBinary();
    // The stored number is the UTC ticks with the top bit set as the mark of a local time; the
    // offset is not kept. Read at -03:30, the same number therefore shows 13:05:09 less 3:30,
    // which is 09:35:09.
    EXPECT_EQ(stored, leapDay.Ticks() | INT64_MIN);
    EXPECT_EQ(DateTime::FromBinary(DateTime(0, DateTimeKind::Local).ToBinary()).Ticks(), 0);

    const ManualWallClock west(leapDay, -TimeSpan(3, 30, 0));
    EXPECT_EQ(DateTime::FromBinary(stored).ToIsoString(), "2024-02-29T09:35:09-03:30");
}

TEST(DateTime, ReadsIsoText) {
    const ManualWallClock clock(leapDay);
    for (const char* text : {"0001-01-01T00:00:00", "2024-02-29T13:05:09.25Z", "2024-02-29T13:05:09+00:00"})
        EXPECT_EQ(DateTime::Parse(text).ToIsoString(), text);
    // 15:35:09 less the offset of 02:30 is 13:05:09 in UTC.
    EXPECT_EQ(DateTime::Parse("2024-02-29T15:35:09+02:30"), leapDay);
    EXPECT_EQ(DateTime::Parse("2024-02-29"), leapDay.Date());
    for (const char* text : {"", "2023-02-29", "2024-13-01", "2024-01-01T24:00", "2024-01-01T10:00:00.", "2024-01-01x"})
        EXPECT_FALSE(DateTime::TryParse(text)) << text;
}

TEST(DateTime, Patterns) {
    EXPECT_EQ(leapDay.ToString(), "02/29/2024 13:05:09");
    // The F places drop trailing zeros: 120 ms is 1200 in four places and leaves "12".
    EXPECT_EQ(leapDay.AddMilliseconds(120).ToString("yyyyMMddHHmmssFFFF"), "2024022913050912");
    EXPECT_EQ(leapDay.ToString("ddd d MMMM yy 'at' h\\h tt"), "Thu 29 February 24 at 1h PM");
    EXPECT_THROW(leapDay.ToString("'open"), FormatError);

    // The last text is the lowest 64-bit tick count, whose magnitude has no positive counterpart,
    // so it cannot be read or printed by negating.
    for (const char* text : {"00:00:00", "-1.02:03:04.5000000", "-10675199.02:48:05.4775808"})
        EXPECT_EQ(TimeSpan::TryParse(text).value().ToString(), text);
    EXPECT_EQ(TimeSpan::FromSeconds(90.1f).ToString("m\\:ss\\.fffffff"), "1:30.1000000");
}

} // namespace
} // namespace corvane
