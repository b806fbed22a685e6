/*
 * Lists the style's members by name for code that works through Fields; a new member has to be
 * added here as well, while the defaulted comparison takes it in by itself.
 */
#include "engine/text/text_style.h"

#include "base/fields/fields.h"

namespace corvane {

void TextStyle::Describe(Fields<TextStyle>& f) {
    f("Font", &TextStyle::Font);
    f("Icons", &TextStyle::Icons);
    f("Size", &TextStyle::Size);
    f("MinSize", &TextStyle::MinSize);
    f("Bold", &TextStyle::Bold);
    f("Italic", &TextStyle::Italic);
    f("Rich", &TextStyle::Rich);
    f("Wrap", &TextStyle::Wrap);
    f("Align", &TextStyle::Align);
    f("Overflow", &TextStyle::Overflow);
    f("LineSpacing", &TextStyle::LineSpacing);
    f("LetterSpacing", &TextStyle::LetterSpacing);
    f("IconScale", &TextStyle::IconScale);
}

} // namespace corvane
