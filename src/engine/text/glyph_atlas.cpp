/*
 * Keeps one distance field for each pair of face and glyph, made when it is first asked for.
 * `Find` answers from the map or calls `Add`, which renders the glyph, takes a place from
 * `Reserve` and writes the pixels there. `MakeAhead` goes through `Find` as well, so both fill the
 * same pages.
 */
#include "engine/text/glyph_atlas.h"

#include "engine/text/font_face.h"

namespace corvane {
namespace {

constexpr int PageSide = 1024;
constexpr int MostPages = 16;
constexpr int Gap = 1;

Rect Divided(int x, int y, int width, int height, float divisor) {
    return {x / divisor, y / divisor, width / divisor, height / divisor};
}

} // namespace

GlyphAtlas& GlyphAtlas::Get() {
    static GlyphAtlas atlas;
    return atlas;
}

const GlyphAtlas::Entry& GlyphAtlas::Find(const FontFace& face, uint32_t glyph) {
    if (const auto found = _entries.find({&face, glyph}); found != _entries.end())
        return found->second;
    // Clearing comes before the new glyph is added, so the entry returned is never one just
    // dropped.
    if (_pageCount > MostPages)
        Clear();
    // Empty entries are stored too, so a space is not rendered again at each use.
    return _entries[{&face, glyph}] = Add(face, glyph);
}

void GlyphAtlas::Clear() {
    *this = {};
}

size_t GlyphAtlas::MakeAhead(std::span<const char32_t> characters, size_t most) {
    std::vector<const FontFace*> faces;
    // The map is sorted by face first, so comparing with the last face is enough to list each
    // once. The list is made beforehand because `Find` changes the map.
    for (const auto& [key, entry] : _entries)
        if (faces.empty() || faces.back() != key.first)
            faces.push_back(key.first);
    size_t made = 0;
    std::vector<ShapedGlyph> glyphs;
    for (const FontFace* face : faces) {
        for (size_t i = 0; i < characters.size() && made < most; ++i) {
            if (!face->Has(characters[i]))
                continue;
            glyphs.clear();
            face->Shape(characters, i, i + 1, false, glyphs);
            for (const ShapedGlyph& glyph : glyphs) {
                if (made == most || _entries.contains({face, glyph.Id}))
                    continue;
                Find(*face, glyph.Id);
                ++made;
            }
        }
    }
    return made;
}

GlyphAtlas::Entry GlyphAtlas::Add(const FontFace& face, uint32_t glyph) {
    const GlyphField field = face.Render(glyph);
    if (field.Pixels.empty() || field.Width > PageSide || field.Height > PageSide)
        return {};
    const Vector2Int at = Reserve(field.Width, field.Height);
    _page->Write(at.x, at.y, field.Width, field.Height, field.Pixels);
    // The box starts at its bottom edge: a top of 40 and a height of 50 put it at -10 / 48 em,
    // below the baseline.
    return {_page, Divided(at.x, at.y, field.Width, field.Height, PageSide),
            Divided(field.Left, field.Top - field.Height, field.Width, field.Height, GlyphField::PixelsPerEm)};
}

Vector2Int GlyphAtlas::Reserve(int width, int height) {
    // With the cursor at (1000, 0), a row 40 high and a width of 30, 1030 exceeds 1024 and the
    // glyph goes to (0, 41). The new row's height starts from 0.
    if (_cursor.x + width > PageSide)
        _cursor = {0, _cursor.y + std::exchange(_rowHeight, 0) + Gap};
    // Tested after the row has wrapped, since that moves `y`. The full page lives on through the
    // entries that share it.
    if (!_page || _cursor.y + height > PageSide) {
        _page = Make<Texture>(PageSide, PageSide, TextureFormat::DistanceField);
        ++_pageCount;
        _cursor = {};
        _rowHeight = 0;
    }
    const Vector2Int at = _cursor;
    _cursor.x += width + Gap;
    _rowHeight = std::max(_rowHeight, height);
    return at;
}

} // namespace corvane
