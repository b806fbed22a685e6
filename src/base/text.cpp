/*
 * Handles UTF-8 text one code point at a time, using ICU for decoding and character properties.
 * `NextCodePoint` and `AppendCodePoint` do the decoding and encoding beneath the case mapping,
 * counting and conversions. Text rebuilt from code points has malformed bytes replaced, whereas
 * `Left` and the trims return views of the original bytes. `Split` compares raw bytes.
 */
#include "base/text.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace corvane::Text {

namespace {

template <class Map>
std::string MapCodePoints(std::string_view text, Map map) {
    std::string mapped;
    // Only a first estimate, since a mapped code point may take more or fewer bytes than the
    // original.
    mapped.reserve(text.size());
    for (size_t position = 0; position < text.size();)
        AppendCodePoint(mapped, map(NextCodePoint(text, position)));
    return mapped;
}

std::string FoldCase(std::string_view text) {
    // Folding gives one code point for one, so "ß" doesn't match "ss".
    return MapCodePoints(text, [](char32_t codePoint) { return u_foldCase(codePoint, U_FOLD_CASE_DEFAULT); });
}

} // namespace

std::string DecodeUtf8(ByteSpan bytes) {
    // Pure ASCII is already valid, so it is copied without decoding.
    if (std::all_of(bytes.begin(), bytes.end(), [](uint8_t byte) { return U8_IS_SINGLE(byte); }))
        return std::string(AsText(bytes));
    return MapCodePoints(AsText(bytes), std::identity());
}

char32_t NextCodePoint(std::string_view text, size_t& position) {
    // No code point is longer than this slice, which also keeps the length within an `int32_t`
    // however long the text is.
    const ByteSpan bytes = AsBytes(text.substr(position, U8_MAX_LENGTH));
    int32_t used = 0;
    UChar32 codePoint = 0;
    // This consumes at least one byte even when the input is malformed, so the loops that call it
    // always come to an end.
    U8_NEXT_OR_FFFD(bytes.data(), used, static_cast<int32_t>(bytes.size()), codePoint);
    position += used;
    return codePoint;
}

void AppendCodePoint(std::string& text, char32_t codePoint) {
    // The append macro below checks nothing, so surrogates and values above U+10FFFF must be
    // replaced first.
    if (codePoint > UCHAR_MAX_VALUE || U_IS_SURROGATE(codePoint))
        codePoint = ReplacementCharacter;
    char bytes[U8_MAX_LENGTH];
    size_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, codePoint);
    text.append(bytes, length);
}

std::u32string ToCodePoints(std::string_view text) {
    std::u32string codePoints;
    for (size_t position = 0; position < text.size();)
        codePoints += NextCodePoint(text, position);
    return codePoints;
}

std::string FromCodePoints(std::u32string_view codePoints) {
    std::string text;
    for (const char32_t codePoint : codePoints)
        AppendCodePoint(text, codePoint);
    return text;
}

int Length(std::string_view text) {
    int length = 0;
    for (size_t position = 0; position < text.size(); ++length)
        NextCodePoint(text, position);
    return length;
}

std::string_view Left(std::string_view text, int count) {
    size_t position = 0;
    // A count of zero or less gives an empty view, and one beyond the end gives the whole text.
    for (; count > 0 && position < text.size(); --count)
        NextCodePoint(text, position);
    return text.substr(0, position);
}

bool IsWhiteSpace(char32_t codePoint) {
    return u_isUWhiteSpace(codePoint);
}

std::string_view TrimStart(std::string_view text) {
    // `next` starts again from 0 each time because the front of the text itself moves forward.
    for (size_t next = 0; !text.empty() && IsWhiteSpace(NextCodePoint(text, next)); next = 0)
        text.remove_prefix(next);
    return text;
}

std::string_view TrimEnd(std::string_view text) {
    // Ends up just past the last code point that isn't white space: 4 for " a b ", and 0 for a
    // blank text.
    size_t end = 0;
    for (size_t position = 0; position < text.size();) {
        if (!IsWhiteSpace(NextCodePoint(text, position)))
            end = position;
    }
    return text.substr(0, end);
}

std::string_view Trim(std::string_view text) {
    return TrimEnd(TrimStart(text));
}

std::string ToUpper(std::string_view text) {
    return MapCodePoints(text, u_toupper);
}

std::string ToLower(std::string_view text) {
    return MapCodePoints(text, u_tolower);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return FoldCase(a) == FoldCase(b);
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    // Empty parts must be kept, or matches at the ends and next to each other would vanish. An
    // empty `from` leaves the text as it is.
    return Join(to, Split(text, from));
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyParts empty) {
    std::vector<std::string> parts;
    while (true) {
        // An empty separator would be found at 0 forever, so the whole text becomes one part.
        const size_t end = separator.empty() ? std::string_view::npos : text.find(separator);
        const std::string_view part = text.substr(0, end);
        // "a,,b" gives three parts with `Keep` and two with `Skip`. An empty text gives one empty
        // part or none.
        if (!part.empty() || empty == EmptyParts::Keep)
            parts.emplace_back(part);
        if (end == std::string_view::npos)
            return parts;
        text.remove_prefix(end + separator.size());
    }
}

std::vector<std::string> Split(std::string_view text, char separator, EmptyParts empty) {
    return Split(text, std::string_view(&separator, 1), empty);
}

} // namespace corvane::Text
