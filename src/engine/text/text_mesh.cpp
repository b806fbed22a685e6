/*
 * Builds quads from an arranged layout, line by line and character by character. The layout
 * supplies pens, baselines and the best-fit scale; measures in ems become lengths when multiplied
 * by the scaled size. Mesh.Use is called before each quad, because glyphs, icons and underlines
 * differ in what they draw with.
 */
#include "engine/text/text_mesh.h"

#include "engine/text/glyph_atlas.h"

namespace corvane {
namespace {

// All in ems.
constexpr float ItalicSlant = 0.2f;
constexpr float IconMiddle = 0.35f; // Above the baseline: half the height of a digit.
constexpr float UnderlineDepth = 0.16f;
constexpr float UnderlineThickness = 0.07f;

struct TextMesher {
    GraphicMesh& Mesh;
    const TextLayout& Layout;
    Color TextColor;

    void AddCharacter(size_t index, float baseline) const {
        const ShapedText& text = Layout.Shaped();
        const ShapedText::Cell& cell = text[index];
        const TextSpan& span = text.SpanAt(index);
        const Vector2 pen{Layout.LeftOf(index), baseline};
        const float size = cell.Size * Layout.Scale();
        const float advance = cell.Advance * Layout.Scale();
        const Color opacity = Color::White.WithAlpha(TextColor.a);
        // A tag's tint replaces the text's color but not its alpha, so fading the text fades
        // tinted spans too. Untinted icons take that alpha as well.
        const Color32 tint(span.Tint ? span.Tint->ToColor() * opacity : TextColor);

        AddGlyphs(cell, pen, tint, span.Italic);
        if (const Ptr<Sprite>& icon = text.IconAt(index)) {
            const Vector2 center = pen + Vector2{advance / 2, IconMiddle * size};
            // IconScale enlarges the icon about its center without moving the pen: at 2, it
            // reaches half an advance past either side.
            const Vector2 extent = Vector2{advance, ShapedText::IconHeight * size} * Layout.Style().IconScale;
            Mesh.Use({icon->Atlas});
            Mesh.AddQuad(Rect::FromCenter(center, extent), icon->Uv(), span.TintIcon ? tint : Color32(opacity));
        }
        if (span.Underline) {
            Mesh.Use({});
            // At size 100 the line covers 9 to 16 below the baseline. It is one advance wide, so
            // neighboring underlines meet.
            Mesh.AddQuad({pen.x, pen.y - UnderlineDepth * size, advance, UnderlineThickness * size}, {}, tint);
        }
    }

    void AddGlyphs(const ShapedText::Cell& cell, Vector2 pen, Color32 tint, bool italic) const {
        const float size = cell.Size * Layout.Scale();
        for (const ShapedGlyph& glyph : Layout.Shaped().GlyphsOf(cell)) {
            const GlyphAtlas::Entry& entry = GlyphAtlas::Get().Find(*cell.Face, glyph.Id);
            // A size of 0 must not reach the division below.
            if (!entry.Page || size <= 0)
                continue;
            Mesh.Use({entry.Page, GlyphField::PixelsPerEm / (size * 2 * GlyphField::Spread)});
            Mesh.AddQuad({pen + (glyph.Offset + entry.Box.Min()) * size, entry.Box.Size() * size}, entry.Uv, tint);
            if (italic || Layout.Style().Italic) {
                // Shears the four vertices just added about the baseline: a corner 10 above it
                // moves 2 to the right, one below it moves left.
                for (GraphicVertex& corner : std::span(Mesh.Vertices).last(4))
                    corner.Position.x += (corner.Position.y - pen.y) * ItalicSlant;
            }
        }
    }
};

} // namespace

void AddTextMesh(GraphicMesh& mesh, const TextLayout& layout, Color color, size_t visibleCharacters) {
    const TextMesher mesher{mesh, layout, color};
    for (const TextLayout::Line& line : layout.Lines()) {
        for (size_t i = line.Begin; i < std::min<size_t>(line.End, visibleCharacters); ++i)
            mesher.AddCharacter(i, line.Baseline);
        // The ellipsis waits until the whole line before it is visible: with End at 8, 7 visible
        // characters do not show it yet.
        if (line.Ellipsis && line.End <= visibleCharacters)
            mesher.AddGlyphs(layout.Shaped().Ellipsis(), {line.EllipsisLeft, line.Baseline}, Color32(color), false);
    }
}

} // namespace corvane
