/*
 * Turns integers and floating-point values into text under a standard or a picture format. A
 * finite value becomes a Decimal, and rounding, scaling and padding then work on its decimal
 * digits. A letter with up to two digits leads to the standard appenders; any other format is a
 * picture, which is measured, used to round the number, and scanned again to place the digits.
 * Hexadecimal works on the raw bits instead, and a signed integer without a format is written
 * directly.
 */
#include "base/error.h"
#include "base/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace corvane {

namespace {

constexpr int FloatDigits = 7;
constexpr int DoubleDigits = 15;
// Enough for the largest uint64_t, 18446744073709551615, so an integer under plain G is never
// rounded or given an exponent.
constexpr int IntegerDigits = 20;
constexpr int DefaultDecimals = 2;
constexpr int DefaultExponentDecimals = 6;
constexpr int GroupSize = 3;
// 0.0001 is still written out; anything smaller takes an exponent.
constexpr int LowestPlainExponent = -4;

// A number as decimal digits, so that rounding goes by what a reader sees and not by the binary fraction behind it.
class Decimal {
public:
    // The value is 0.DIGITS times ten to the power of `point`: "125" with point 2 is 12.5.
    // Trailing zeros are dropped here and after rounding, so zero is the empty string whatever its
    // point, and IsZero relies on that.
    Decimal(bool negative, std::string digits, int point)
        : _negative(negative), _digits(std::move(digits)), _point(point) {
        DropTrailingZeros();
    }

    static Decimal FromInteger(bool negative, uint64_t magnitude) {
        const std::string digits = std::to_string(magnitude);
        return {negative, digits, static_cast<int>(digits.size())};
    }

    // Without a count of significant digits, it takes as few as read back to the same value.
    template <class Real>
    static Decimal FromReal(Real value, std::optional<int> significant) {
        char buffer[32];
        const auto style = std::chars_format::scientific;
        char* end = significant ? std::to_chars(buffer, std::end(buffer), std::abs(value), style, *significant - 1).ptr
                                : std::to_chars(buffer, std::end(buffer), std::abs(value), style).ptr;
        char* mark = std::find(buffer, end, 'e');
        int exponent = 0;
        // from_chars takes a minus but no plus, so a plus is stepped over. 12.5 arrives as
        // "1.25e+01", which gives the digits "125" and the point 1 + 1 = 2.
        std::from_chars(mark + (mark[1] == '+' ? 2 : 1), end, exponent);
        return {value < 0, std::string(buffer, std::remove(buffer, mark, '.')), exponent + 1};
    }

    bool IsZero() const { return _digits.empty(); }
    // What has been rounded to zero has no sign.
    bool IsNegative() const { return _negative && !IsZero(); }
    int Exponent() const { return IsZero() ? 0 : _point - 1; }
    int SignificantCount() const { return static_cast<int>(_digits.size()); }

    void MultiplyByPowerOfTen(int exponent) { _point += exponent; }
    void RoundToDecimals(int decimals) { RoundToSignificant(_point + decimals); }

    void RoundToSignificant(int count) {
        if (count >= SignificantCount())
            return;
        // The deciding digit is read before it is cut off. At a count of 0 the first digit still
        // decides, so 0.006 to 2 decimals becomes 0.01; a negative count, as for 0.0006, leaves
        // zero.
        const bool up = count >= 0 && _digits[count] >= '5';
        _digits.resize(std::max(count, 0));
        if (up)
            Increment();
        DropTrailingZeros();
    }

    // Zero keeps whatever point it had, so its range must start from that point, or extra zeros
    // would appear. Otherwise 12.5 with a minimum of 4 covers positions -2 to 1 and gives "0012".
    std::string Whole(int minDigits) const {
        return Slice(std::min((IsZero() ? _point : 0), _point - minDigits), _point);
    }
    std::string Fraction(int minDigits) const {
        return Slice(_point, std::max(IsZero() ? _point : SignificantCount(), _point + minDigits));
    }

private:
    // Positions outside the digits read as zeros, which supplies the padding and also the end of
    // 1200, held as "12" with point 4.
    std::string Slice(int from, int to) const {
        std::string text;
        for (int i = from; i < to; ++i)
            text += i >= 0 && i < SignificantCount() ? _digits[i] : '0';
        return text;
    }

    // Nines at the end would turn into zeros, which are not kept, so "199" becomes "2" with the
    // same point. When nothing else is left, the carry makes a new first digit: 9.99 becomes "1"
    // with the point one further, which is 10.
    void Increment() {
        _digits.erase(_digits.find_last_not_of('9') + 1);
        if (_digits.empty()) {
            _digits = "1";
            ++_point;
        } else {
            ++_digits.back();
        }
    }

    void DropTrailingZeros() { _digits.erase(_digits.find_last_not_of('0') + 1); }

    bool _negative;
    std::string _digits;
    // How many of the digits stand before the decimal point; may be negative or more than there are.
    int _point;
};

// A letter and up to two digits.
struct StandardFormat {
    char Letter = 'G';
    bool LowerCase = false;
    std::optional<int> Precision;

    // Nothing means that the format is a picture.
    static std::optional<StandardFormat> Parse(std::string_view text) {
        if (text.empty())
            return StandardFormat();
        const bool lowerCase = text[0] >= 'a' && text[0] <= 'z';
        StandardFormat format{static_cast<char>(lowerCase ? text[0] - 'a' + 'A' : text[0]), lowerCase, std::nullopt};
        if (format.Letter < 'A' || format.Letter > 'Z' || text.size() > 3)
            return std::nullopt;
        for (const char digit : text.substr(1)) {
            if (digit < '0' || digit > '9')
                return std::nullopt;
            format.Precision = format.Precision.value_or(0) * 10 + (digit - '0');
        }
        return format;
    }
};

// Zero is excluded so that no comma follows the last digit. In 1234567 the commas come with 6 and
// 3 digits left.
bool EndsGroup(int digitsToTheRight) {
    return digitsToTheRight > 0 && digitsToTheRight % GroupSize == 0;
}

void AppendPlain(std::string& out, const Decimal& number, int minWhole, int minDecimals, bool grouped = false) {
    if (number.IsNegative())
        out += '-';
    const std::string whole = number.Whole(minWhole);
    int remaining = static_cast<int>(whole.size());
    for (const char digit : whole) {
        out += digit;
        if (grouped && EndsGroup(--remaining))
            out += ',';
    }
    const std::string fraction = number.Fraction(minDecimals);
    if (!fraction.empty())
        out += '.' + fraction;
}

void AppendFixed(std::string& out, Decimal number, int decimals, bool grouped) {
    number.RoundToDecimals(decimals);
    AppendPlain(out, number, 1, decimals, grouped);
}

void AppendScientific(std::string& out, Decimal number, int minDecimals, int exponentDigits, bool lowerCase) {
    const int exponent = number.Exponent();
    number.MultiplyByPowerOfTen(-exponent);
    AppendPlain(out, number, 1, minDecimals);
    out += lowerCase ? 'e' : 'E';
    out += exponent < 0 ? '-' : '+';
    out += Decimal::FromInteger(false, std::abs(exponent)).Whole(exponentDigits);
}

void AppendGeneral(std::string& out, Decimal number, int significant, bool lowerCase) {
    number.RoundToSignificant(significant);
    // Tested after rounding, which can raise the exponent: 99.6 with G2 rounds to 100, whose
    // exponent 2 is no longer below the 2 digits, and gives "1E+02".
    if (number.Exponent() >= significant || number.Exponent() < LowestPlainExponent) {
        AppendScientific(out, number, 0, 2, lowerCase);
    } else {
        AppendPlain(out, number, 1, 0);
    }
}

void AppendStandard(std::string& out, Decimal number, StandardFormat format, int typeDigits) {
    switch (format.Letter) {
    case 'F':
    case 'N': return AppendFixed(out, number, format.Precision.value_or(DefaultDecimals), format.Letter == 'N');
    case 'P':
        number.MultiplyByPowerOfTen(2);
        AppendFixed(out, number, format.Precision.value_or(DefaultDecimals), true);
        out += " %";
        return;
    case 'E': {
        const int decimals = format.Precision.value_or(DefaultExponentDecimals);
        // Rounds before the exponent is taken, so 9.96 with E1 becomes "1.0E+001" and not
        // "10.0E+000".
        number.RoundToSignificant(decimals + 1);
        return AppendScientific(out, number, decimals, 3, format.LowerCase);
    }
    case 'G':
        // An absent precision compares as less than 0, so G and G0 both fall back on the digits of
        // the type.
        return AppendGeneral(out, number, format.Precision > 0 ? *format.Precision : typeDigits, format.LowerCase);
    case 'R': return AppendGeneral(out, number, std::max(typeDigits, number.SignificantCount()), false);
    default: throw FormatError(Args("The format '{0}' does not apply to this number", format.Letter));
    }
}

// Calls `visit(character, isLiteral, position)` for each character of a picture, resolving quotes and backslashes.
template <class Visit>
void ScanPicture(std::string_view picture, Visit visit) {
    char quote = 0;
    for (size_t i = 0; i < picture.size(); ++i) {
        const char character = picture[i];
        // Only the same kind of quote ends a quoted run, so the other kind and a backslash are
        // literals inside it. The enclosing quotes are not visited, and a quote left open makes
        // the rest literal.
        if (quote ? character == quote : character == '\'' || character == '"') {
            quote = quote ? 0 : character;
        } else if (!quote && character == '\\' && i + 1 < picture.size()) {
            ++i;
            visit(picture[i], true, i);
        } else {
            visit(character, quote != 0, i);
        }
    }
}

// One section of a picture such as "#,##0.0#".
class Picture {
public:
    explicit Picture(std::string_view text) : _text(text) {
        ScanPicture(text, [this](char character, bool literal, size_t) {
            if (!literal)
                Measure(character);
        });
        // Commas after the last whole digit divide by a thousand each.
        _scale -= GroupSize * _openCommas;
    }

    Decimal Rounded(Decimal number) const {
        number.MultiplyByPowerOfTen(_scale);
        number.RoundToDecimals(_decimalPlaces);
        return number;
    }

    // Expects a number that went through Rounded, so its fraction has no more digits than the
    // picture has places. With "00-00", 12345 puts "12" at the first place and gives "123-45".
    void Append(std::string& out, const Decimal& rounded) const {
        const std::string whole = rounded.Whole(_minWhole);
        const std::string fraction = rounded.Fraction(_minDecimals);
        int placesLeft = _wholePlaces;
        int wholeLeft = static_cast<int>(whole.size());
        size_t decimalsDone = 0;
        bool inFraction = false;

        // The first place also takes the digits for which the picture has no places.
        const auto appendWhole = [&] {
            while (wholeLeft > placesLeft) {
                out += whole[whole.size() - wholeLeft--];
                if (_grouped && EndsGroup(wholeLeft))
                    out += ',';
            }
        };

        ScanPicture(_text, [&](char character, bool literal, size_t) {
            if (literal || std::string_view("0#.,").find(character) == std::string_view::npos) {
                out += character;
            } else if (inFraction) {
                if (IsPlace(character) && decimalsDone < fraction.size())
                    out += fraction[decimalsDone++];
            } else if (IsPlace(character)) {
                --placesLeft;
                appendWhole();
            } else if (character == '.') {
                // Matters for a picture such as ".00", where no place before the point has
                // released the whole digits.
                appendWhole();
                inFraction = true;
                if (!fraction.empty())
                    out += '.';
            }
        });
    }

private:
    static bool IsPlace(char character) { return character == '0' || character == '#'; }

    // What a comma means shows only later. A whole place after it makes it grouping, as in
    // "#,##0"; commas still open at the point or the end scale the number instead, so "0,," shows
    // 12000000 as 12.
    void Measure(char character) {
        if (character == '%') {
            _scale += 2;
        } else if (character == '.') {
            _hasPoint = true;
        } else if (character == ',' && !_hasPoint && _wholePlaces > 0) {
            ++_openCommas;
        } else if (IsPlace(character) && _hasPoint) {
            ++_decimalPlaces;
            if (character == '0')
                _minDecimals = _decimalPlaces;
        } else if (IsPlace(character)) {
            ++_wholePlaces;
            // Each whole place after the first `0` is mandatory too, so "0##" pads to three
            // digits.
            if (character == '0' || _minWhole > 0)
                ++_minWhole;
            _grouped |= _openCommas > 0;
            _openCommas = 0;
        }
    }

    std::string_view _text;
    int _wholePlaces = 0;
    int _minWhole = 0;
    int _decimalPlaces = 0;
    int _minDecimals = 0;
    int _scale = 0;
    int _openCommas = 0;
    bool _hasPoint = false;
    bool _grouped = false;
};

// The sections for positive, negative and zero values. An empty one falls back on the first.
std::array<std::string_view, 3> SplitSections(std::string_view picture) {
    std::array<std::string_view, 3> sections;
    size_t count = 0;
    size_t start = 0;
    const auto endSection = [&](size_t end) {
        // Sections beyond the third are dropped.
        if (count < sections.size())
            sections[count++] = picture.substr(start, end - start);
        start = end + 1;
    };
    ScanPicture(picture, [&](char character, bool literal, size_t position) {
        if (!literal && character == ';')
            endSection(position);
    });
    endSection(picture.size());
    return sections;
}

void AppendPicture(std::string& out, const Decimal& number, std::string_view format) {
    const auto [positive, negative, zero] = SplitSections(format);
    // A negative section writes its own sign, so "#;(#)" turns -5 into "(5)" without a minus.
    const bool sectionShowsSign = number.IsNegative() && !negative.empty();
    Picture picture(sectionShowsSign ? negative : positive);
    const Decimal rounded = picture.Rounded(number);
    // Zero is judged after rounding, so 0.04 under "0.0;-0.0;none" shows "none".
    if (rounded.IsZero())
        picture = Picture(zero.empty() ? positive : zero);
    if (rounded.IsNegative() && !sectionShowsSign)
        out += '-';
    picture.Append(out, rounded);
}

void AppendHex(std::string& out, uint64_t bits, StandardFormat format) {
    const char* alphabet = format.LowerCase ? "0123456789abcdef" : "0123456789ABCDEF";
    // Digits come lowest first, and inserting each at this fixed start puts them in order behind
    // what `out` already holds.
    const size_t start = out.size();
    // The precision is a minimum and cuts nothing: 255 gives "00FF" with X4 and "FF" with X1. At
    // least one digit is written, so zero gives "0".
    for (int count = 0; bits != 0 || count < std::max(format.Precision.value_or(1), 1); ++count, bits >>= 4) {
        out.insert(start, 1, alphabet[bits & 0xF]);
    }
}

// `bits` is what hexadecimal shows: for a negative number, its two's complement at its own width.
void AppendWholeNumber(std::string& out, const Decimal& number, uint64_t bits, std::string_view format) {
    const std::optional<StandardFormat> standard = StandardFormat::Parse(format);
    if (!standard)
        return AppendPicture(out, number, format);
    if (standard->Letter == 'X')
        return AppendHex(out, bits, *standard);
    // The sign does not count towards the precision: -7 with D3 is "-007".
    if (standard->Letter == 'D')
        return AppendPlain(out, number, std::max(standard->Precision.value_or(1), 1), 0);
    AppendStandard(out, number, *standard, IntegerDigits);
}

template <class Real>
void AppendReal(std::string& out, Real value, std::string_view format, int typeDigits) {
    if (!std::isfinite(value)) {
        out += std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
        return;
    }
    const std::optional<StandardFormat> standard = StandardFormat::Parse(format);
    if (!standard)
        return AppendPicture(out, Decimal::FromReal(value, typeDigits), format);

    // Cutting to the digits of the type first hides binary noise. The double 2.675 is held
    // slightly below that value, but at 15 digits it is exactly 2.675, so F2 gives "2.68".
    std::optional<int> significant = typeDigits;
    if (standard->Letter == 'R')
        significant.reset();
    // A longer G needs more digits to begin with: 0.1f with G9 gives "0.100000001".
    if (standard->Letter == 'G' && standard->Precision > typeDigits)
        significant = std::numeric_limits<Real>::max_digits10;
    AppendStandard(out, Decimal::FromReal(value, significant), *standard, typeDigits);
}

} // namespace

void AppendInteger(std::string& out, int64_t value, std::string_view format, int sizeInBytes) {
    if (format.empty()) {
        out += std::to_string(value);
        return;
    }
    const auto bits = static_cast<uint64_t>(value);
    // A negative value arrives sign-extended to 64 bits, so its bits are cut to the width of its
    // type: -1 from one byte shows as "FF" in hexadecimal. `sizeInBytes` must be 1 to 8, since 0
    // would shift by the full 64 bits, which is undefined.
    const uint64_t widthMask = ~uint64_t{0} >> (64 - 8 * sizeInBytes);
    // Negating as unsigned is defined even for the lowest int64_t, whose magnitude does not fit
    // the signed type.
    AppendWholeNumber(out, Decimal::FromInteger(value < 0, value < 0 ? 0 - bits : bits), bits & widthMask, format);
}

void AppendUnsigned(std::string& out, uint64_t value, std::string_view format) {
    AppendWholeNumber(out, Decimal::FromInteger(false, value), value, format);
}

void AppendFloat(std::string& out, float value, std::string_view format) {
    AppendReal(out, value, format, FloatDigits);
}

void AppendDouble(std::string& out, double value, std::string_view format) {
    AppendReal(out, value, format, DoubleDigits);
}

} // namespace corvane
