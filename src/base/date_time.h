#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// A length of time in ticks of 100 ns; it may be negative. Arithmetic that would overflow throws RangeError.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    static const TimeSpan Zero, MinValue, MaxValue;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}
    TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    // These round to the nearest millisecond, which hides the noise in a float's last digits.
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds) { return FromMilliseconds(seconds * 1000); }
    static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60); }
    static TimeSpan FromHours(double hours) { return FromMinutes(hours * 60); }
    static TimeSpan FromDays(double days) { return FromHours(days * 24); }

    // Reads what `ToString()` writes; the seconds may be left out.
    static std::optional<TimeSpan> TryParse(std::string_view text);

    constexpr int64_t Ticks() const { return _ticks; }

    // The parts, each with the sign of the whole.
    constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(_ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(_ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(_ticks / TicksPerMillisecond % 1000); }

    constexpr double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(_ticks) / TicksPerMillisecond; }

    TimeSpan Abs() const { return _ticks < 0 ? -*this : *this; }

    constexpr auto operator<=>(const TimeSpan&) const = default;
    TimeSpan operator-() const { return TimeSpan() - *this; }
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator*(double factor) const;
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

    // "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString() const;
    // A pattern of d, h, m, s, f and F, as for dates. It shows no sign.
    std::string ToString(std::string_view pattern) const;

private:
    int64_t _ticks = 0;
};

inline constexpr TimeSpan TimeSpan::Zero{0};
inline constexpr TimeSpan TimeSpan::MinValue{INT64_MIN};
inline constexpr TimeSpan TimeSpan::MaxValue{INT64_MAX};

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek : int32_t { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A date and time in the years 1 to 9999, as ticks of 100 ns since 0001-01-01. Leaving that range throws RangeError.
// The kind says which clock it was read from; comparing and subtracting ignore it.
class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'652'059 * TimeSpan::TicksPerDay - 1;
    static constexpr int64_t UnixEpochTicks = 719'162 * TimeSpan::TicksPerDay;

    static const DateTime MinValue, MaxValue, UnixEpoch;

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : _ticks(ticks), _kind(kind) {
        if (ticks < 0 || ticks > MaxTicks)
            ThrowOutOfRange();
    }
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    // The device's time, from `WallClock::Current()`. The game's rules go by the server's time instead.
    static DateTime UtcNow();
    static DateTime Now() { return UtcNow().ToLocalTime(); }

    // The kind in the top two bits and the ticks below. A local time is stored as UTC and read back in the reader's
    // zone.
    static DateTime FromBinary(int64_t binary);
    int64_t ToBinary() const;

    // ISO 8601: "yyyy-MM-dd[THH:mm[:ss[.fffffff]]][Z|+HH:mm]". 'Z' gives a UTC time, and an offset gives the same
    // instant as a local time. `Parse` throws FormatError.
    static std::optional<DateTime> TryParse(std::string_view text);
    static DateTime Parse(std::string_view text);
    // Shows as much of the fraction as is not zero, and the zone that the kind stands for.
    std::string ToIsoString() const;

    static int DaysInMonth(int year, int month);

    constexpr int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    corvane::DayOfWeek DayOfWeek() const;
    constexpr int Hour() const { return TimeOfDay().Hours(); }
    constexpr int Minute() const { return TimeOfDay().Minutes(); }
    constexpr int Second() const { return TimeOfDay().Seconds(); }
    constexpr TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }
    constexpr DateTime Date() const { return DateTime(_ticks - TimeOfDay().Ticks(), _kind); }

    constexpr DateTime WithKind(DateTimeKind kind) const { return DateTime(_ticks, kind); }
    // Each takes an unspecified time to be of the other kind, and stops at the ends of the range.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    DateTime AddTicks(int64_t ticks) const { return *this + TimeSpan(ticks); }
    DateTime AddMilliseconds(double milliseconds) const { return *this + TimeSpan::FromMilliseconds(milliseconds); }
    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
    DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
    // A day that the new month lacks becomes its last.
    DateTime AddMonths(int months) const { return ShiftMonths(months); }
    DateTime AddYears(int years) const { return ShiftMonths(int64_t{years} * 12); }

    constexpr bool operator==(const DateTime& other) const { return _ticks == other._ticks; }
    constexpr auto operator<=>(const DateTime& other) const { return _ticks <=> other._ticks; }
    DateTime operator+(TimeSpan span) const { return DateTime((TimeSpan(_ticks) + span).Ticks(), _kind); }
    DateTime operator-(TimeSpan span) const { return DateTime((TimeSpan(_ticks) - span).Ticks(), _kind); }
    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan(_ticks - other._ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

    // "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    // A pattern of y, M, d, H, h, m, s, f, F (no trailing zeros), t, z and K, with literals in quotes or after a
    // backslash; or one letter for a whole pattern: d, D, t, T, g, G, s, u, o. Names are English.
    std::string ToString(std::string_view pattern) const;

private:
    [[noreturn]] static void ThrowOutOfRange();
    DateTime ShiftMonths(int64_t months) const;

    int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{0};
inline constexpr DateTime DateTime::MaxValue{MaxTicks};
inline constexpr DateTime DateTime::UnixEpoch{UnixEpochTicks, DateTimeKind::Utc};

// The device's calendar clock and time zone. It is the system's unless a test has put another in its place.
class WallClock {
public:
    virtual ~WallClock() = default;

    virtual DateTime UtcNow() const = 0;
    // How far local time is ahead of UTC at that instant.
    virtual TimeSpan LocalOffset(DateTime utc) const = 0;

    static const WallClock& Current();
    // Null brings back the system's. Returns what was set before.
    static const WallClock* SetCurrent(const WallClock* clock);
};

} // namespace corvane
