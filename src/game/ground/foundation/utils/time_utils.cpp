/*
 * Rounds times up to a step and cuts an interval to a daily window. DayClamp gets the first
 * permitted moment and that window's end from FirstAllowed, then cuts the stretch at the
 * interval's own end.
 */
#include "game/ground/foundation/utils/time_utils.h"

namespace corvane::TimeUtils {
namespace {

constexpr TimeSpan Day = TimeSpan(TimeSpan::TicksPerDay);

// The first moment of [start, end) inside the window, and the end of the window that holds it.
std::optional<std::pair<DateTime, DateTime>> FirstAllowed(DateTime start, DateTime end, TimeSpan windowStart,
                                                          TimeSpan windowEnd) {
    if (start >= end)
        return std::nullopt;
    const DateTime midnight = start.Date();
    // With a window from 22:00 to 26:00, a start at 01:00 still belongs to yesterday's window,
    // which closes at 02:00.
    const TimeSpan sinceMidnight = start - midnight;
    // The previous day's window runs past midnight.
    if (windowEnd >= Day && sinceMidnight < windowEnd - Day)
        return std::pair(start, midnight + windowEnd - Day);
    // An earlier start moves up to today's opening.
    if (sinceMidnight < windowEnd && end - midnight > windowStart)
        return std::pair(std::max(start, midnight + windowStart), midnight + windowEnd);
    const DateTime next = midnight + Day;
    // An interval that ends just as tomorrow's window opens passes here; DayClamp turns that empty
    // stretch into Zero.
    if (next + windowStart <= end && end - next >= windowStart)
        return std::pair(next + windowStart, next + windowEnd);
    return std::nullopt;
}

} // namespace

DateTime Ceiling(DateTime time, TimeSpan step) {
    // A step of zero or less counts as one tick, which avoids a division by zero and leaves the
    // time unchanged.
    const int64_t ticks = std::max<int64_t>(step.Ticks(), 1);
    const int64_t rest = time.Ticks() % ticks;
    return rest == 0 ? time : DateTime(time.Ticks() - rest + ticks, time.Kind());
}

DateTimeInterval DayClamp(DateTime start, DateTime end, TimeSpan windowStart, TimeSpan windowEnd) {
    const auto first = FirstAllowed(start, end, windowStart, windowEnd);
    if (!first)
        return DateTimeInterval::Zero;
    const DateTime stretchEnd = std::min(end, first->second);
    return stretchEnd > first->first ? DateTimeInterval{first->first, stretchEnd} : DateTimeInterval::Zero;
}

} // namespace corvane::TimeUtils
