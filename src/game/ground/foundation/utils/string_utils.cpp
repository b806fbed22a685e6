/*
 * Turns numbers into display text and checks or cleans strings, with ICU's regular expressions
 * behind the character filter. The functions work from their arguments and constant tables alone,
 * so they can be called in any order.
 */
#include "game/ground/foundation/utils/string_utils.h"

#include "base/text.h"

#include <unicode/regex.h>

#include <array>

namespace corvane::StringUtils {

namespace {

constexpr std::string_view NoBreakSpace = "\u00A0";
constexpr int64_t UnitStep = 1024;

// Largest first, with the subtractive pairs in their places, because ToRomanNumeral takes greedily
// from the front: 4 has to meet "IV" before "I".
constexpr std::array<std::pair<int, std::string_view>, 13> Numerals{{{1000, "M"},
                                                                     {900, "CM"},
                                                                     {500, "D"},
                                                                     {400, "CD"},
                                                                     {100, "C"},
                                                                     {90, "XC"},
                                                                     {50, "L"},
                                                                     {40, "XL"},
                                                                     {10, "X"},
                                                                     {9, "IX"},
                                                                     {5, "V"},
                                                                     {4, "IV"},
                                                                     {1, "I"}}};

// Inside a class ICU reads '[' and "&&" as set operations, whereas a filter's author means the characters.
std::string EscapeSetOperators(std::string_view pattern) {
    std::string escaped;
    // True only after a backslash that is not itself escaped, so "\[" stays as it is, while in
    // "\\[" the bracket gets a backslash of its own.
    bool afterBackslash = false;
    for (const char character : pattern) {
        if (!afterBackslash && (character == '[' || character == '&'))
            escaped += '\\';
        escaped += character;
        afterBackslash = !afterBackslash && character == '\\';
    }
    return escaped;
}

} // namespace

bool IsNullOrEmpty(std::optional<std::string_view> text) {
    return !text || text->empty();
}

bool IsNullOrEmptyOrWhiteSpace(std::optional<std::string_view> text) {
    // Trimming one end is enough, since a text of nothing but white space loses all of it.
    return !text || Text::TrimStart(*text).empty();
}

std::string Int2StrSpaced(int64_t value) {
    return Text::Replace(ToText(value, "N0"), ",", NoBreakSpace);
}

std::string BytesToString(int64_t bytes, std::span<const std::string_view> postfixes) {
    if (postfixes.empty())
        return ToText(bytes);
    size_t unit = 0;
    // Stops at the last unit, so with the default ones 1024 TiB stays "1024 TiB". Division cuts
    // toward zero, so -1536 gives "-1 KiB".
    for (; bytes / UnitStep != 0 && unit + 1 < postfixes.size(); ++unit)
        bytes /= UnitStep;
    return Args("{0} {1}", bytes, postfixes[unit]);
}

std::string CleanInvalidChars(std::string_view input, std::string_view pattern) {
    // Matches what the class leaves out, and line breaks even where the class would admit them.
    const auto expression = icu::UnicodeString::fromUTF8("[^" + EscapeSetOperators(pattern) + "]|[\\r\\n]");
    const auto text = icu::UnicodeString::fromUTF8(input);
    // ICU calls do nothing once this holds a failure, so the one check at the end covers both
    // building the matcher and replacing.
    UErrorCode status = U_ZERO_ERROR;
    icu::RegexMatcher invalid(expression, text, 0, status);
    std::string kept;
    invalid.replaceAll({}, status).toUTF8String(kept);
    return U_SUCCESS(status) ? std::string(Text::Trim(kept)) : std::string();
}

std::string ToRomanNumeral(int number) {
    std::string text;
    for (const auto& [value, letters] : Numerals) {
        // 1994 gives up 1000, 900, 90 and 4 in turn, which makes "MCMXCIV".
        for (; number >= value; number -= value)
            text += letters;
    }
    return text;
}

} // namespace corvane::StringUtils
