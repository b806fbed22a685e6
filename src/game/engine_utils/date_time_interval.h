/*
 * A start and an end compared member by member, with two constants for the extremes.
 */
#pragma once

#include "base/date_time.h"
#include "base/fields/describe.h"

namespace corvane {

// A stretch of calendar time.
struct DateTimeInterval {
    DateTime Start;
    DateTime End;

    // Only declared here, because the type is still incomplete inside its own body.
    static const DateTimeInterval Zero, Max;
    static void Describe(Fields<DateTimeInterval>& f);

    bool operator==(const DateTimeInterval&) const = default;
};

inline constexpr DateTimeInterval DateTimeInterval::Zero{};
inline constexpr DateTimeInterval DateTimeInterval::Max{DateTime::MinValue, DateTime::MaxValue};

} // namespace corvane
