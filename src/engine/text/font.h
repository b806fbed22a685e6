#pragma once

#include "engine/graphics/sprite.h"

#include <span>
#include <vector>

namespace corvane {

class FontFace;

// The pictures that texts show inline, by their number in <sprite=3>.
class IconSheet : public Asset {
public:
    std::vector<Ptr<Sprite>> Sprites;

    static void Describe(Fields<IconSheet>& f);
};

// A typeface, named by the files in which the system has it:
//
//     type: Font
//     Face: Play-Regular
//     Fallbacks: [Inter-Regular]
//
// A character is taken from the first of these that has it: the face, its fall-backs, the global fall-backs, and a
// list of Noto faces that covers the game's languages. No face is opened before it is needed.
class Font : public Asset {
public:
    std::string Face;
    std::string BoldFace; // Unless stated, a "-Regular" face's is the "-Bold" beside it; so for every fall-back.
    std::vector<std::string> Fallbacks;
    Ptr<IconSheet> Icons;

    Font() = default;
    explicit Font(std::string face) : Face(std::move(face)) {}

    static void Describe(Fields<Font>& f);

    // For texts that name no font.
    static const Ptr<Font>& Default();
    // Asked for what any font lacks, as for the player's language. A change shows in texts that are set after it.
    static std::vector<Ptr<Font>>& GlobalFallbacks();

    // Throws StateError only on a system that has none of the faces.
    const FontFace& OwnFace(bool bold) const;
    // A character that no face has is logged once, and shows as the own face's empty box.
    const FontFace& FaceFor(char32_t character, bool bold) const;

    // Gives back the memory of the glyphs drawn so far, which all fonts keep together. They are made again on demand.
    void ClearGlyphs() const;

private:
    const FontFace* FindOwn(char32_t character, bool bold) const;
};

} // namespace corvane
