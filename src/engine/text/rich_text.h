#pragma once

#include "base/math/color.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// What the tags around a stretch of text make of it.
struct TextSpan {
    std::optional<Color32> Tint; // None is the label's own colour.
    float SizeFactor = 1;        // The size is the label's times this, plus the offset.
    float SizeOffset = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    int Link = -1; // Into `RichText::Links`.
    int Icon = -1; // For an inline sprite: its number in the icon sheet.
    bool TintIcon = false;

    float Size(float labelSize) const;
};

// A text taken apart into characters and their looks. The tags are
//
//     <b> <i> <u> <color=#38D6FF> <color=red> <size=22> <size=+4> <size=70%> <link="id"> <noparse>
//
// each with its closing tag, and <sprite=3>, <sprite=3 tint=1> and <br>. Anything else in angle brackets is plain text.
// Bytes that are not UTF-8 become U+FFFD, a stray closing tag is dropped, and an open one holds to the end.
struct RichText {
    static constexpr char32_t IconCharacter = U'\uFFFC';

    std::vector<char32_t> Characters;
    std::vector<uint32_t> SpanOf; // For each character, into `Spans`.
    std::vector<TextSpan> Spans;
    std::vector<std::string> Links;
    bool InvalidUtf8 = false;
    bool Unbalanced = false;

    // Replaces the contents and keeps the storage.
    void Parse(std::string_view source, bool readTags);

    // What a reader sees of `source`: no tags and no icons.
    static std::string Strip(std::string_view source);
};

} // namespace corvane
