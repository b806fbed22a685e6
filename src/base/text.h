#pragma once

#include "base/bytes.h"
#include "base/format.h"

#include <string>
#include <string_view>
#include <vector>

// Every text in the program is UTF-8. Nothing here depends on the process's locale.
namespace corvane::Text {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

// Bytes from outside as valid text: each malformed sequence becomes U+FFFD.
std::string DecodeUtf8(ByteSpan bytes);
// Reads the code point at `position`, which must be inside the text, and moves past it.
char32_t NextCodePoint(std::string_view text, size_t& position);
void AppendCodePoint(std::string& text, char32_t codePoint);
std::u32string ToCodePoints(std::string_view text);
std::string FromCodePoints(std::u32string_view codePoints);

// Both count code points, not bytes.
int Length(std::string_view text);
std::string_view Left(std::string_view text, int count);

// White space is Unicode's. The results are views into the argument.
bool IsWhiteSpace(char32_t codePoint);
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);
std::string_view Trim(std::string_view text);

// One code point for one, in every script.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}
// Replaces every occurrence.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

enum class EmptyParts { Keep, Skip };
std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyParts empty = EmptyParts::Keep);
std::vector<std::string> Split(std::string_view text, char separator, EmptyParts empty = EmptyParts::Keep);

// The items' text forms, with the separator between each two.
template <class Items>
std::string Join(std::string_view separator, const Items& items) {
    std::string text;
    std::string_view before;
    for (const auto& item : items) {
        text += before;
        AppendText(text, item);
        before = separator;
    }
    return text;
}

} // namespace corvane::Text
