/*
 * Turns dates and time spans into text by pattern, and reads them back from text. On the way out,
 * a one-letter DateTime pattern is first swapped for its long form; ExpandPattern then copies the
 * literals and hands each run of a letter to a callback that appends the value. On the way in, a
 * TimeScanner eats the text from the front and notes a failure instead of stopping, so TryParse
 * asks only at the end whether the reading succeeded. Offsets of times that are not UTC depend on
 * the current WallClock.
 */
#include "base/date_time.h"
#include "base/error.h"
#include "base/format.h"
#include "base/text.h"

#include <algorithm>
#include <utility>

namespace corvane {

namespace {

constexpr size_t FractionDigits = 7;

constexpr std::string_view MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};
constexpr std::string_view DayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Used only when a DateTime pattern is a single letter. In a longer pattern the same letters are
// fields, so "d" gives a whole date but "%d" just the number of the day.
constexpr std::pair<char, std::string_view> StandardPatterns[] = {
    {'d', "MM/dd/yyyy"},
    {'D', "dddd, dd MMMM yyyy"},
    {'t', "HH:mm"},
    {'T', "HH:mm:ss"},
    {'g', "MM/dd/yyyy HH:mm"},
    {'G', "MM/dd/yyyy HH:mm:ss"},
    {'s', "yyyy-MM-ddTHH:mm:ss"},
    {'u', "yyyy-MM-dd HH:mm:ssZ"},
    {'o', "yyyy-MM-ddTHH:mm:ss.fffffffK"},
    {'O', "yyyy-MM-ddTHH:mm:ss.fffffffK"},
};

[[noreturn]] void ThrowBadPattern(std::string_view pattern) {
    throw FormatError(Args("\"{0}\" is not a pattern for a time", pattern));
}

std::string_view StandardPattern(std::string_view letter) {
    for (const auto& [name, pattern] : StandardPatterns) {
        if (name == letter.front())
            return pattern;
    }
    ThrowBadPattern(letter);
}

// Copies the literals of a pattern, and asks `field(text, letter, count)` to append each run of one letter. A run that
// it declines is a literal too. '%' only marks a lone letter as not being a standard pattern.
template <class Field>
std::string ExpandPattern(std::string_view pattern, Field field) {
    std::string text;
    for (size_t at = 0; at < pattern.size();) {
        const char letter = pattern[at++];
        // A backslash makes the next character a literal, even a field letter or a quote, so a
        // pattern cannot end in one.
        if (letter == '\\') {
            if (at == pattern.size())
                ThrowBadPattern(pattern);
            text += pattern[at++];
        } else if (letter == '\'' || letter == '"') {
            const size_t end = pattern.find(letter, at);
            if (end == std::string_view::npos)
                ThrowBadPattern(pattern);
            text += pattern.substr(at, end - at);
            at = end + 1;
        } else if (letter != '%') {
            // For "yyyy-MM" the first y leaves at on 1 and the next other letter is at 4, so count
            // is 4 - 1 + 1 = 4. A run that reaches the end finds npos, which the minimum turns
            // into the pattern's size.
            const size_t count = std::min(pattern.find_first_not_of(letter, at), pattern.size()) - at + 1;
            if (!field(text, letter, count))
                text.append(count, letter);
            at += count - 1;
        }
    }
    return text;
}

// The sign is dropped, so callers write it themselves, and a number longer than the width stays
// whole: at width 2, -5 gives "05" and 123 gives "123".
std::string Padded(int64_t value, size_t width) {
    const std::string digits = std::to_string(std::abs(value));
    return std::string(width - std::min(width, digits.size()), '0') + digits;
}

void AppendFraction(std::string& text, TimeSpan time, size_t count, bool dropZeros) {
    // Zeros go in front before the cut, so 500 ticks past the second read "0000500", and three
    // digits of that "000". The rest is cut off, not rounded.
    std::string digits = Padded(time.Ticks() % TimeSpan::TicksPerSecond, FractionDigits).substr(0, count);
    if (dropZeros)
        digits.erase(digits.find_last_not_of('0') + 1);
    // Once all digits are dropped, the point before them would dangle, so "05." becomes "05".
    if (digits.empty() && text.ends_with('.'))
        text.pop_back();
    text += digits;
}

bool AppendClockField(std::string& text, TimeSpan time, char letter, size_t count) {
    const size_t width = std::min<size_t>(count, 2);
    switch (letter) {
    case 'H':
    case 'h': text += Padded(time.Hours(), width); return true;
    case 'm': text += Padded(time.Minutes(), width); return true;
    case 's': text += Padded(time.Seconds(), width); return true;
    case 'f':
    case 'F': AppendFraction(text, time, count, letter == 'F'); return true;
    default: return false;
    }
}

// One or two letters give the number, three the short name and more the whole name.
std::string NumberOrName(int number, std::string_view name, size_t count) {
    return count <= 2 ? Padded(number, count) : std::string(count == 3 ? name.substr(0, 3) : name);
}

// A time that is not marked UTC gets the local offset of that moment. Padded drops signs, so the
// sign is written once in front: minus three and a half hours gives "-3", "-03" or "-03:30" for
// one, two or three letters.
std::string OffsetText(DateTime time, size_t count) {
    const TimeSpan offset =
        time.Kind() == DateTimeKind::Utc ? TimeSpan() : WallClock::Current().LocalOffset(time.ToUniversalTime());
    const std::string hours = (offset < TimeSpan() ? '-' : '+') + Padded(offset.Hours(), std::min<size_t>(count, 2));
    return count <= 2 ? hours : hours + ':' + Padded(offset.Minutes(), 2);
}

std::string ZoneText(DateTime time) {
    if (time.Kind() == DateTimeKind::Local)
        return OffsetText(time, 3);
    return time.Kind() == DateTimeKind::Utc ? "Z" : "";
}

bool AppendDateField(std::string& text, DateTime time, char letter, size_t count) {
    switch (letter) {
    case 'y': text += Padded(count <= 2 ? time.Year() % 100 : time.Year(), count); return true;
    case 'M': text += NumberOrName(time.Month(), MonthNames[time.Month() - 1], count); return true;
    case 'd': text += NumberOrName(time.Day(), DayNames[static_cast<int>(time.DayOfWeek())], count); return true;
    // Adding 11 before the remainder moves midnight and noon to 12: hour 0 gives 11 + 1 = 12, and
    // hour 13 gives 0 + 1 = 1.
    case 'h': text += Padded((time.Hour() + 11) % 12 + 1, std::min<size_t>(count, 2)); return true;
    case 't': text += std::string_view(time.Hour() < 12 ? "AM" : "PM").substr(0, count); return true;
    case 'z': text += OffsetText(time, count); return true;
    case 'K': text += ZoneText(time); return true;
    default: return AppendClockField(text, time.TimeOfDay(), letter, count);
    }
}

// Takes the pieces of a time off the front of a text. A piece that is missing or out of range spoils the whole reading,
// and reads as its lowest value so that the caller need not check each step.
class TimeScanner {
public:
    explicit TimeScanner(std::string_view text) : _rest(Text::Trim(text)) {}

    bool Succeeded() const { return _valid && _rest.empty(); }

    bool Take(char character) {
        if (!_rest.starts_with(character))
            return false;
        _rest.remove_prefix(1);
        return true;
    }

    void Expect(char character) { _valid &= Take(character); }

    int Number(int minDigits, int maxDigits, int min, int max) {
        int value = 0;
        int count = 0;
        // Stops at maxDigits even if more digits follow, so that "0530" can be read as two numbers
        // of two digits.
        for (; count < maxDigits && AtDigit(); ++count)
            value = value * 10 + TakeDigit();
        if (count >= minDigits && value >= min && value <= max)
            return value;
        _valid = false;
        return min;
    }

    // H:mm[:ss[.fffffff]]
    TimeSpan Clock() {
        const int hours = Number(1, 2, 0, 23);
        Expect(':');
        const int minutes = Number(2, 2, 0, 59);
        if (!Take(':'))
            return TimeSpan(hours, minutes, 0);
        const TimeSpan whole(hours, minutes, Number(2, 2, 0, 59));
        return Take('.') ? whole + Fraction() : whole;
    }

    // +HH[[:]mm]
    std::optional<TimeSpan> Offset() {
        const bool negative = Take('-');
        if (!negative && !Take('+'))
            return std::nullopt;
        const int hours = Number(2, 2, 0, 14);
        // The minutes may follow a colon, follow directly or be left out: "+05:30", "+0530" and
        // "+05" are all read.
        const TimeSpan offset(hours, Take(':') || AtDigit() ? Number(2, 2, 0, 59) : 0, 0);
        return negative ? -offset : offset;
    }

private:
    TimeSpan Fraction() {
        _valid &= AtDigit();
        int64_t ticks = 0;
        // Each digit is worth a tenth of the one before. Once unit reaches 0, further digits are
        // still taken off the text but add nothing.
        for (int64_t unit = TimeSpan::TicksPerSecond / 10; AtDigit(); unit /= 10)
            ticks += unit * TakeDigit();
        return TimeSpan(ticks);
    }

    bool AtDigit() const { return !_rest.empty() && _rest.front() >= '0' && _rest.front() <= '9'; }

    int TakeDigit() {
        const int digit = _rest.front() - '0';
        _rest.remove_prefix(1);
        return digit;
    }

    std::string_view _rest;
    bool _valid = true;
};

} // namespace

std::string TimeSpan::ToString() const {
    // The sign goes in as a literal, because the fields drop it. Minus one day and two hours uses
    // "-d.hh:mm:ss" and reads "-1.02:00:00".
    std::string pattern = _ticks < 0 ? "-" : "";
    if (Days() != 0)
        pattern += "d.";
    pattern += "hh:mm:ss";
    if (_ticks % TicksPerSecond != 0)
        pattern += ".fffffff";
    return ToString(pattern);
}

std::string TimeSpan::ToString(std::string_view pattern) const {
    if (pattern.empty() || pattern == "c")
        return ToString();
    return ExpandPattern(pattern, [this](std::string& text, char letter, size_t count) {
        if (letter != 'd')
            return AppendClockField(text, *this, letter, count);
        text += Padded(Days(), count);
        return true;
    });
}

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
    TimeScanner scanner(text);
    const bool negative = scanner.Take('-');
    // Wider than 64 bits, because the most days plus a clock time can pass INT64_MAX, and the
    // lowest value has a magnitude one above it until it is negated.
    __int128 ticks = 0;
    // Days are given if a point comes before the first colon: "1.02:03:04" has them, while in
    // "02:03:04.5" the point starts a fraction.
    if (text.find('.') < text.find(':')) {
        ticks = scanner.Number(1, 8, 0, MaxValue.Days()) * TicksPerDay;
        scanner.Expect('.');
    }
    ticks += scanner.Clock().Ticks();
    if (negative)
        ticks = -ticks;
    if (!scanner.Succeeded() || ticks < INT64_MIN || ticks > INT64_MAX)
        return std::nullopt;
    return TimeSpan(static_cast<int64_t>(ticks));
}

std::string DateTime::ToString() const {
    return ToString("G");
}

std::string DateTime::ToString(std::string_view pattern) const {
    if (pattern.empty())
        return ToString();
    return ExpandPattern(
        pattern.size() == 1 ? StandardPattern(pattern) : pattern,
        [this](std::string& text, char letter, size_t count) { return AppendDateField(text, *this, letter, count); });
}

std::string DateTime::ToIsoString() const {
    return ToString("yyyy-MM-ddTHH:mm:ss.FFFFFFFK");
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    TimeScanner scanner(text);
    const int year = scanner.Number(4, 4, 1, 9999);
    scanner.Expect('-');
    const int month = scanner.Number(2, 2, 1, 12);
    scanner.Expect('-');
    // A year or month that could not be read is 1 by now, so DaysInMonth gets valid input even for
    // broken text. The limit follows the month: 2023-02-29 is refused, as that month has 28 days.
    DateTime time(year, month, scanner.Number(2, 2, 1, DaysInMonth(year, month)));
    if (scanner.Take('T') || scanner.Take(' '))
        time += scanner.Clock();

    if (scanner.Take('Z')) {
        time = time.WithKind(DateTimeKind::Utc);
    } else if (const std::optional<TimeSpan> offset = scanner.Offset()) {
        // Subtracting the offset gives universal time: 12:00+02:00 is 10:00, which then becomes
        // local time. The clamp keeps a date near either end of the range from leaving it.
        time = DateTime(std::clamp<int64_t>(time.Ticks() - offset->Ticks(), 0, MaxTicks)).ToLocalTime();
    }
    return scanner.Succeeded() ? std::optional(time) : std::nullopt;
}

DateTime DateTime::Parse(std::string_view text) {
    if (const std::optional<DateTime> time = TryParse(text))
        return *time;
    throw FormatError(Args("\"{0}\" is not a date and time", text));
}

} // namespace corvane
