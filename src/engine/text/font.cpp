/*
 * Picks the face that draws a character by going through ever wider lists: the font's own face and
 * fall-backs in FindOwn, then the global fonts, then LastResorts. FindFace turns a name into a
 * face and prefers the bold one where bold is asked for. If nothing has the character, the fault
 * is reported and the own face is returned, so a caller gets a face or an exception.
 */
#include "engine/text/font.h"

#include "base/fields/fields.h"
#include "engine/text/font_face.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_faults.h"

namespace corvane {
namespace {

constexpr std::string_view LastResorts[] = {
    "NotoSans-Regular",         "NotoSansArabic-Regular",
    "NotoSansHebrew-Regular",   "NotoSansThai-Regular",
    "NotoSansCJK-Regular",      "NotoSansSymbols-Regular",
    "NotoSansSymbols2-Regular", "NotoSansDevanagari-Regular",
    "NotoSansMath-Regular",     "DejaVuSans",
};

const FontFace* FindFace(std::string_view name, bool bold) {
    constexpr std::string_view regular = "-Regular";
    // Inter-Regular becomes Inter-Bold; a name without -Regular, or one whose bold face is not
    // found, is looked up as it stands.
    if (const size_t at = name.find(regular); bold && at != std::string_view::npos) {
        static std::string boldName;
        boldName.assign(name).replace(at, regular.size(), "-Bold");
        if (const FontFace* face = FontFace::Find(boldName))
            return face;
    }
    return FontFace::Find(name);
}

const FontFace* FindAmong(const auto& names, char32_t character, bool bold) {
    // The order of the names is the order of preference; one that is not installed is passed over.
    for (const std::string_view name : names) {
        if (const FontFace* face = FindFace(name, bold); face && face->Has(character))
            return face;
    }
    return nullptr;
}

const Registered<Font, IconSheet> registered;

} // namespace

void IconSheet::Describe(Fields<IconSheet>& f) {
    f("Sprites", &IconSheet::Sprites);
}

void Font::Describe(Fields<Font>& f) {
    f("Face", &Font::Face).Required();
    f("BoldFace", &Font::BoldFace);
    f("Fallbacks", &Font::Fallbacks);
    f("Icons", &Font::Icons);
}

const Ptr<Font>& Font::Default() {
    static const Ptr<Font> font = Make<Font>("Inter-Regular");
    return font;
}

std::vector<Ptr<Font>>& Font::GlobalFallbacks() {
    static std::vector<Ptr<Font>> fonts{Default()};
    return fonts;
}

const FontFace& Font::OwnFace(bool bold) const {
    const std::string& name = bold && !BoldFace.empty() ? BoldFace : Face;
    if (const FontFace* face = FindFace(name, bold))
        return *face;
    ReportTextFault(Args("The font {0} is not installed", name));
    if (const FontFace* face = FindAmong(LastResorts, U'a', bold))
        return *face;
    throw StateError("No font is installed; see packages.txt");
}

const FontFace& Font::FaceFor(char32_t character, bool bold) const {
    if (const FontFace* face = FindOwn(character, bold))
        return *face;
    // FindOwn keeps to each font's own face and fall-backs; calling FaceFor here would come back
    // to this list without end.
    for (const Ptr<Font>& font : GlobalFallbacks()) {
        if (const FontFace* face = font ? font->FindOwn(character, bold) : nullptr)
            return *face;
    }
    if (const FontFace* face = FindAmong(LastResorts, character, bold))
        return *face;
    ReportTextFault(Args("No font has the character U+{0:X4}", static_cast<int>(character)));
    return OwnFace(bold);
}

const FontFace* Font::FindOwn(char32_t character, bool bold) const {
    const FontFace& own = OwnFace(bold);
    return own.Has(character) ? &own : FindAmong(Fallbacks, character, bold);
}

void Font::ClearGlyphs() const {
    GlyphAtlas::Get().Clear();
}

} // namespace corvane
