#pragma once

#include "base/date_time.h"
#include "base/error.h"
#include "game/ground/engine_utils/date_time_interval.h"

// Unix time, in seconds. Neither direction looks at or sets a time's kind.
namespace corvane::TimeUtils {

inline constexpr DateTime Epoch{DateTime::UnixEpochTicks};

// Cuts toward zero.
constexpr int64_t ToUnixTime(DateTime time) {
    return (time - Epoch).Ticks() / TimeSpan::TicksPerSecond;
}

// Whether it lies between 1970 and the last date.
constexpr bool IsUnixTime(int64_t seconds) {
    return seconds >= 0 && seconds <= ToUnixTime(DateTime::MaxValue);
}

inline DateTime FromUnixTime(int64_t unixTime) {
    if (!IsUnixTime(unixTime))
        throw ArgumentError("UnixTime incorrect!");
    return DateTime(Epoch.Ticks() + unixTime * TimeSpan::TicksPerSecond);
}

// Rounds up to the next whole multiple of the step, counted from the first date; a time on a multiple stays.
DateTime Ceiling(DateTime time, TimeSpan step);

// The first stretch of [start, end) that lies in a daily window [windowStart, windowEnd), both counted from UTC
// midnight; the window's end may lie past the next midnight. Empty when there is none.
DateTimeInterval DayClamp(DateTime start, DateTime end, TimeSpan windowStart, TimeSpan windowEnd);

} // namespace corvane::TimeUtils
