/*
 * Answers questions about Unicode text through ICU. Callers count code points while ICU's
 * direction and line-break calls count UTF-16 units, so the text is converted first and a running
 * unit offset maps the answers back. When ICU fails, text counts as left-to-right and without
 * breaks.
 */
#include "engine/text/unicode_rules.h"

#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <numeric>
#include <string>

namespace corvane::Unicode {
namespace {

// The Hebrew block starts here and no right-to-left letter comes before it, so text wholly below
// it can skip ICU.
constexpr char32_t FirstRightToLeft = 0x0590;

UChar32 Code(char32_t character) {
    return static_cast<UChar32>(character);
}

// Valid until the next call.
const std::u16string& ToUtf16(std::span<const char32_t> text) {
    static std::u16string units;
    units.clear();
    for (const char32_t character : text) {
        // Characters above U+FFFF take two units: U+1F600 becomes D83D DE00.
        if (U16_LENGTH(character) == 1)
            units += static_cast<char16_t>(character);
        else
            units += {U16_LEAD(character), U16_TRAIL(character)};
    }
    return units;
}

} // namespace

void FindLevels(std::span<const char32_t> text, std::vector<uint8_t>& levels) {
    levels.assign(text.size(), 0);
    if (std::ranges::all_of(text, [](char32_t character) { return character < FirstRightToLeft; }))
        return;

    static const icu::LocalUBiDiPointer bidi(ubidi_open());
    const std::u16string& units = ToUtf16(text);
    UErrorCode status = U_ZERO_ERROR;
    // ICU keeps a pointer to the units instead of a copy, so the buffer must stay unchanged until
    // the levels are read.
    ubidi_setPara(bidi.getAlias(), units.data(), static_cast<int32_t>(units.size()), UBIDI_DEFAULT_LTR, nullptr,
                  &status);
    if (U_FAILURE(status))
        return;
    int32_t unit = 0;
    for (size_t i = 0; i < text.size(); unit += U16_LENGTH(text[i]), ++i)
        levels[i] = ubidi_getLevelAt(bidi.getAlias(), unit);
}

void FindVisualOrder(std::span<const uint8_t> levels, std::vector<int32_t>& order) {
    order.resize(levels.size());
    std::iota(order.begin(), order.end(), 0);
    // Levels 0, 1, 1 give the order 0, 2, 1.
    ubidi_reorderVisual(levels.data(), static_cast<int32_t>(levels.size()), order.data());
}

void FindLineBreaks(std::span<const char32_t> text, std::vector<bool>& breaks) {
    breaks.assign(text.size(), false);
    UErrorCode status = U_ZERO_ERROR;
    static const icu::LocalUBreakIteratorPointer lines(ubrk_open(UBRK_LINE, "root", nullptr, 0, &status));
    if (lines.isNull())
        return;

    const std::u16string& units = ToUtf16(text);
    ubrk_setText(lines.getAlias(), units.data(), static_cast<int32_t>(units.size()), &status);
    // The first boundary asked for is the one after 0, so the first character is never marked. In
    // "ab cd" it is 3, which marks "c".
    int32_t boundary = ubrk_next(lines.getAlias());
    int32_t unit = 0;
    for (size_t i = 0; i < text.size(); unit += U16_LENGTH(text[i]), ++i) {
        if (unit == boundary) {
            breaks[i] = true;
            boundary = ubrk_next(lines.getAlias());
        }
    }
}

int ScriptOf(char32_t character) {
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(Code(character), &status);
    // Common, inherited and invalid codes all come out as 0.
    return script <= USCRIPT_INHERITED ? 0 : script;
}

bool IsAttached(char32_t character) {
    // The zero-width joiner is not a mark by category, so the second test is needed to catch it.
    return (U_GET_GC_MASK(Code(character)) & U_GC_M_MASK) != 0 ||
           u_hasBinaryProperty(Code(character), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

bool IsSpace(char32_t character) {
    // No-break spaces do not count as white space here.
    return u_isWhitespace(Code(character));
}

bool IsControl(char32_t character) {
    return u_charType(Code(character)) == U_CONTROL_CHAR;
}

} // namespace corvane::Unicode
