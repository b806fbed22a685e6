#pragma once

#include "base/date_time.h"
#include "base/error.h"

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

} // namespace corvane::TimeUtils
