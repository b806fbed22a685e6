#pragma once

#include "base/math/geometry.h"
#include "engine/graphics/texture.h"

#include <map>
#include <span>

namespace corvane {

class FontFace;

// The distance fields of the glyphs drawn so far, of all faces, packed in rows onto a few pages. One field serves every
// size. A mesh shares the pages that it uses, so it stays right when the atlas starts afresh.
class GlyphAtlas {
public:
    struct Entry {
        Ptr<Texture> Page; // Null for a glyph that draws nothing.
        Rect Uv;
        Rect Box; // In ems, from the pen.
    };

    static GlyphAtlas& Get();

    // Valid until the next call.
    const Entry& Find(const FontFace& face, uint32_t glyph);
    void Clear();

    // Makes the glyphs of `characters`, each alone, in every face that has drawn glyphs so far, at most `most` of them
    // a call, and gives how many it made. A glyph costs up to a couple of milliseconds, so a screen that makes them
    // over its loading frames spares its frames of play from making many at once when a new text shows.
    size_t MakeAhead(std::span<const char32_t> characters, size_t most);

private:
    Entry Add(const FontFace& face, uint32_t glyph);
    Vector2Int Reserve(int width, int height);

    std::map<std::pair<const FontFace*, uint32_t>, Entry> _entries;
    Ptr<Texture> _page; // The one being filled.
    int _pageCount = 0;
    Vector2Int _cursor;
    int _rowHeight = 0;
};

} // namespace corvane
