#pragma once

#include "base/fields/enum_info.h"
#include "base/math/vector.h"
#include "engine/text/font.h"

namespace corvane {

// Where something sits in a larger box.
enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
CORVANE_ENUM(Alignment, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight)

// The share of the free room that lies to the left of, and above, what is aligned.
inline Vector2 AlignmentShares(Alignment alignment) {
    const int index = static_cast<int>(alignment);
    return {static_cast<float>(index % 3) / 2, static_cast<float>(index / 3) / 2};
}

// What becomes of text that does not fit its box.
enum class TextOverflow { Overflow, Truncate, Ellipsis };
CORVANE_ENUM(TextOverflow, Overflow, Truncate, Ellipsis)

// Everything besides its box that decides where the glyphs of a text go.
struct TextStyle {
    Ptr<corvane::Font> Font; // None is `Font::Default`.
    Ptr<IconSheet> Icons;    // None is the font's.
    float Size = 17;
    float MinSize = 0; // Best fit: above 0, the text shrinks as far as this to fit its box.
    bool Bold = false;
    bool Italic = false;
    bool Rich = true;
    bool Wrap = true;
    Alignment Align = Alignment::Center;
    TextOverflow Overflow = TextOverflow::Overflow;
    float LineSpacing = 1;   // A factor on the font's own.
    float LetterSpacing = 0; // In ems.
    float IconScale = 1;

    static void Describe(Fields<TextStyle>& f);
    bool operator==(const TextStyle&) const = default;
};

} // namespace corvane
