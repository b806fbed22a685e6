#pragma once

#include "base/format.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace corvane::StringUtils {

using corvane::Args;

inline constexpr std::string_view BytePostfixes[] = {"B", "KiB", "MiB", "GiB", "TiB"};

bool IsNullOrEmpty(std::optional<std::string_view> text);
bool IsNullOrEmptyOrWhiteSpace(std::optional<std::string_view> text);

// Unlike Text::Join, this puts no separator after empty texts at the start.
template <class Items>
std::string Join(std::string_view separator, const Items& items) {
    std::string text;
    for (const auto& item : items) {
        if (!text.empty())
            text += separator;
        AppendText(text, item);
    }
    return text;
}

template <class Items>
std::string Join(std::string_view separator, const std::optional<Items>& items, std::string_view defaultValue = {}) {
    return items ? Join(separator, *items) : std::string(defaultValue);
}

// Thousands are parted by no-break spaces.
std::string Int2StrSpaced(int64_t value);

// In the largest unit that leaves a whole number, with the rest dropped: 1536 is "1 KiB". Without units, the plain
// number.
std::string BytesToString(int64_t bytes, std::span<const std::string_view> postfixes = BytePostfixes);

// Keeps the characters of a regular expression's class, given without its brackets, but no line breaks; then trims.
// \w covers the letters and digits of every script. A malformed pattern gives the empty text.
std::string CleanInvalidChars(std::string_view input, std::string_view pattern);

// Empty below 1; 4000 and more repeat "M".
std::string ToRomanNumeral(int number);

} // namespace corvane::StringUtils
