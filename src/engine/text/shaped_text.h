#pragma once

#include "engine/text/font_face.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_style.h"

namespace corvane {

// A text turned into glyphs, not yet broken into lines. Shaping is the costly step and does not depend on the box, so
// it is kept while `TextLayout` tries widths and sizes.
class ShapedText {
public:
    // What is known of one character. The first of a cluster carries all its glyphs and its whole advance.
    struct Cell {
        const FontFace* Face = nullptr;
        float Size = 0;
        float Advance = 0; // At `Size`.
        uint32_t FirstGlyph = 0;
        uint16_t GlyphCount = 0;
        bool StartsCluster = false;
        bool Space = false;
    };

    static constexpr float IconHeight = 1.15f; // In ems.

    // Faults of the text are survived, and each is logged once.
    void Shape(std::string_view text, const TextStyle& style);
    // How many texts have been shaped so far, on every thread: what a frame costs in shaping.
    static uint64_t ShapedSoFar();

    size_t Count() const { return _cells.size(); }
    const Cell& operator[](size_t index) const { return _cells[index]; }
    const RichText& Source() const { return _source; }
    const TextSpan& SpanAt(size_t index) const { return _source.Spans[_source.SpanOf[index]]; }
    bool IsNewline(size_t index) const { return _source.Characters[index] == U'\n'; }
    std::span<const uint8_t> Levels() const { return _levels; }
    bool MayBreakBefore(size_t index) const;

    // With offsets from the start of the cluster.
    std::span<const ShapedGlyph> GlyphsOf(const Cell& cell) const {
        return std::span(_glyphs).subspan(cell.FirstGlyph, cell.GlyphCount);
    }

    // Null where the character is no icon, or the sheet lacks it.
    const Ptr<Sprite>& IconAt(size_t index) const;

    // The ellipsis, at the style's size; only for a style that asks for one.
    const Cell& Ellipsis() const { return _ellipsis; }

    // The font's own face sets the height of every line, so that a fall-back does not push lines apart. In ems.
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; }

private:
    void ChooseFaces(const Font& font, const TextStyle& style);
    size_t EndOfRun(size_t begin) const;
    void ShapeRun(size_t begin, size_t end, float letterSpacing);
    void ShapeEllipsis(const Font& font, const TextStyle& style);
    void Append(Cell& cell, ShapedGlyph glyph);

    RichText _source;
    Ptr<IconSheet> _icons;
    std::vector<Cell> _cells;
    std::vector<ShapedGlyph> _glyphs;
    std::vector<uint8_t> _levels;
    mutable std::vector<bool> _breaks; // Found when first needed: most labels never wrap.
    Cell _ellipsis;
    float _ascent = 0;
    float _descent = 0;
};

} // namespace corvane
