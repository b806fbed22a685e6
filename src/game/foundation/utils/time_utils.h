#pragma once

#include "base/date_time.h"
#include "base/error.h"

// Unix time, in seconds. Neither direction looks at or sets a time's kind.
namespace corvane::TimeUtils {

inline constexpr DateTime Epoch{DateTime::UnixEpochTicks};

inline DateTime FromUnixTime(int64_t unixTime) {
    if (unixTime < 0)
        throw ArgumentError("UnixTime incorrect!");
    return Epoch.AddSeconds(static_cast<double>(unixTime));
}

// Cuts toward zero.
constexpr int64_t ToUnixTime(DateTime time) {
    return (time - Epoch).Ticks() / TimeSpan::TicksPerSecond;
}

} // namespace corvane::TimeUtils
