/*
 * Pairs two calendar moments as a value type that can be compared and used as a key in hashed
 * containers.
 */
#pragma once

#include "base/date_time.h"
#include "base/fields/describe.h"

namespace corvane {

// A stretch of calendar time.
struct DateTimeInterval {
    DateTime Start;
    DateTime End;

    static const DateTimeInterval Zero, Max;
    static void Describe(Fields<DateTimeInterval>& f);

    // Empty, or running backward.
    bool IsZero() const { return Start >= End; }
    bool operator==(const DateTimeInterval&) const = default;
    // "Start: 03/01/2024 09:00:00 End: 03/01/2024 18:00:00"
    std::string ToString() const;
};

// Both ends are default-constructed and therefore equal, so IsZero holds.
inline constexpr DateTimeInterval DateTimeInterval::Zero{};
inline constexpr DateTimeInterval DateTimeInterval::Max{DateTime::MinValue, DateTime::MaxValue};

} // namespace corvane

template <>
struct std::hash<corvane::DateTimeInterval> {
    // XOR ignores order, so swapping the ends gives the same hash; operator== tells such intervals
    // apart.
    size_t operator()(const corvane::DateTimeInterval& interval) const noexcept {
        return std::hash<int64_t>()(interval.Start.Ticks()) ^ std::hash<int64_t>()(interval.End.Ticks());
    }
};
