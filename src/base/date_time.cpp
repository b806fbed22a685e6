/*
 * Does the calendar, time zone and overflow arithmetic behind TimeSpan and DateTime, which both
 * hold a count of 100 ns ticks. Sums of time spans are made in 128 bits and narrowed at the end,
 * while calendar fields are worked out through std::chrono from days counted since 1970.
 * Conversions between local time and UTC, and the stored form of a local time, ask
 * WallClock::Current() for the offset, so a replaced clock changes their results too.
 */
#include "base/date_time.h"

#include "base/error.h"
#include "base/format.h"
#include "base/numbers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>

namespace corvane {

namespace chrono = std::chrono;

namespace {

constexpr int MaxYear = 9999;
constexpr int64_t UnixEpochDays = DateTime::UnixEpochTicks / TimeSpan::TicksPerDay;

// The ticks take the low 62 bits: DateTime::MaxTicks, about 3.2e18, stays below 2^62, about
// 4.6e18, which leaves two bits for the kind.
constexpr int KindShift = 62;
constexpr int64_t TicksCeiling = int64_t{1} << KindShift;
constexpr int64_t TicksMask = TicksCeiling - 1;

[[noreturn]] void ThrowTooLong() {
    throw RangeError("The time span is too long");
}

// Ticks are counted wide and narrowed once, which is where overflow shows.
TimeSpan Narrow(__int128 ticks) {
    if (ticks < INT64_MIN || ticks > INT64_MAX)
        ThrowTooLong();
    return TimeSpan(static_cast<int64_t>(ticks));
}

// The negated comparison also refuses NaN, for which <= is false. The limit lets 2^63 itself
// through; the wide result holds it, and Narrow decides after any scaling.
__int128 NearestWhole(double value) {
    constexpr double Limit = 0x1p63;
    if (!(std::abs(value) <= Limit))
        ThrowTooLong();
    return static_cast<__int128>(std::round(value));
}

chrono::year_month_day CalendarDate(DateTime time) {
    return chrono::sys_days(chrono::days(time.Ticks() / TimeSpan::TicksPerDay - UnixEpochDays));
}

// An offset can push a time near either end out of the calendar, where the constructor would
// throw.
DateTime Clamped(int64_t ticks, DateTimeKind kind) {
    return DateTime(std::clamp<int64_t>(ticks, 0, DateTime::MaxTicks), kind);
}

int64_t OffsetAtUtc(int64_t utcTicks) {
    return WallClock::Current().LocalOffset(Clamped(utcTicks, DateTimeKind::Utc)).Ticks();
}

// The offset depends on the instant, which is what is being sought; a second look settles it near a change of clocks.
int64_t OffsetAtLocal(int64_t localTicks) {
    // Where the offset falls from two hours to one at 01:00 UTC, local 01:30 that night first
    // finds one hour; looking again at 00:30 UTC finds the right two.
    return OffsetAtUtc(localTicks - OffsetAtUtc(localTicks));
}

class SystemWallClock final : public WallClock {
public:
    DateTime UtcNow() const override {
        using Ticks = chrono::duration<int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>;
        return DateTime::UnixEpoch.AddTicks(
            chrono::floor<Ticks>(chrono::system_clock::now().time_since_epoch()).count());
    }

    TimeSpan LocalOffset(DateTime utc) const override {
        const std::time_t seconds = (utc - DateTime::UnixEpoch).Ticks() / TimeSpan::TicksPerSecond;
        std::tm local{};
        // If the system can't convert the instant, the offset is zero and local time equals UTC.
        return localtime_r(&seconds, &local) ? TimeSpan(local.tm_gmtoff * TimeSpan::TicksPerSecond) : TimeSpan();
    }
};

std::atomic<const WallClock*> replacementClock;

} // namespace

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    const __int128 totalSeconds = ((__int128{days} * 24 + hours) * 60 + minutes) * 60 + seconds;
    *this = Narrow(totalSeconds * TicksPerSecond + milliseconds * TicksPerMillisecond);
}

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return Narrow(NearestWhole(milliseconds) * TicksPerMillisecond);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    return Narrow(__int128{_ticks} + other._ticks);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    return Narrow(__int128{_ticks} - other._ticks);
}

TimeSpan TimeSpan::operator*(double factor) const {
    return Narrow(NearestWhole(static_cast<double>(_ticks) * factor));
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) : _kind(kind) {
    const auto within = [](int value, int min, int max) { return value >= min && value <= max; };
    // DaysInMonth runs first and throws for a bad year or month, so the date built below exists.
    if (!within(day, 1, DaysInMonth(year, month)) || !within(hour, 0, 23) || !within(minute, 0, 59) ||
        !within(second, 0, 59)) {
        ThrowOutOfRange();
    }
    const int64_t days = chrono::sys_days(chrono::year(year) / month / day).time_since_epoch().count() + UnixEpochDays;
    _ticks = days * TimeSpan::TicksPerDay + TimeSpan(hour, minute, second).Ticks();
}

void DateTime::ThrowOutOfRange() {
    throw RangeError("There is no such date and time");
}

DateTime DateTime::UtcNow() {
    return WallClock::Current().UtcNow();
}

int DateTime::DaysInMonth(int year, int month) {
    if (year < 1 || year > MaxYear || month < 1 || month > 12)
        ThrowOutOfRange();
    return static_cast<unsigned>((chrono::year(year) / month / chrono::last).day());
}

int64_t DateTime::ToBinary() const {
    // The first hours of the calendar, east of Greenwich, are negative in UTC; the mask wraps them to the top of the
    // range.
    const int64_t ticks = _kind == DateTimeKind::Local ? _ticks - OffsetAtLocal(_ticks) : _ticks;
    // Local is 2, which sets the sign bit; FromBinary knows a local time by its being negative.
    return (ticks & TicksMask) | (static_cast<int64_t>(_kind) << KindShift);
}

DateTime DateTime::FromBinary(int64_t binary) {
    int64_t ticks = binary & TicksMask;
    const bool isLocal = binary < 0;
    if (!isLocal)
        return DateTime(ticks, static_cast<DateTimeKind>(binary >> KindShift));

    // Ticks within a day of the top are a negative UTC time that the mask wrapped; taking the
    // ceiling off restores it.
    if (ticks > TicksCeiling - TimeSpan::TicksPerDay)
        ticks -= TicksCeiling;
    ticks += OffsetAtUtc(ticks);
    // A reader further west can land before the calendar's start: 01:00 on the first day, written
    // at +2 and read at -5, comes to -6 hours and becomes 18:00 of that day.
    if (ticks < 0)
        ticks += TimeSpan::TicksPerDay;
    return DateTime(ticks, DateTimeKind::Local);
}

int DateTime::Year() const {
    return static_cast<int>(CalendarDate(*this).year());
}

int DateTime::Month() const {
    return static_cast<unsigned>(CalendarDate(*this).month());
}

int DateTime::Day() const {
    return static_cast<unsigned>(CalendarDate(*this).day());
}

int DateTime::DayOfYear() const {
    return (*this - DateTime(Year(), 1, 1)).Days() + 1;
}

// Day 719,162, which is 1970-01-01, gives 719,163 % 7 = 4, a Thursday.
DayOfWeek DateTime::DayOfWeek() const {
    // The calendar begins on a Monday.
    return static_cast<corvane::DayOfWeek>((_ticks / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::ToLocalTime() const {
    return _kind == DateTimeKind::Local ? *this : Clamped(_ticks + OffsetAtUtc(_ticks), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    return _kind == DateTimeKind::Utc ? *this : Clamped(_ticks - OffsetAtLocal(_ticks), DateTimeKind::Utc);
}

DateTime DateTime::ShiftMonths(int64_t months) const {
    // Months are counted from zero so that division splits them: 2024-01-31 plus one month gives
    // 24,289, hence year 2024, month 2 and day 29. A total that leads before year 1 is refused by
    // DaysInMonth.
    const int64_t total = Year() * 12 + Month() - 1 + months;
    const int year = Saturate<int>(static_cast<double>(total / 12));
    const int month = static_cast<int>(total % 12) + 1;
    return DateTime(year, month, std::min(Day(), DaysInMonth(year, month)), 0, 0, 0, _kind) + TimeOfDay();
}

// The system clock is never destroyed, so it still answers while static objects are torn down. The
// replacement is read once, so that a change between the test and the use can't yield null.
const WallClock& WallClock::Current() {
    static const WallClock& system = *new SystemWallClock;
    const WallClock* replacement = replacementClock;
    return replacement ? *replacement : system;
}

// Only the pointer is kept, so the clock must outlive its use here; passing the result back in
// restores the former state.
const WallClock* WallClock::SetCurrent(const WallClock* clock) {
    return replacementClock.exchange(clock);
}

} // namespace corvane
