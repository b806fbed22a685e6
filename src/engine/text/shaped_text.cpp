/*
 * Turns a styled text into one cell per character and a shared list of glyphs. `Shape` parses the
 * tags, finds the direction levels, gives each character a face and size, then cuts the text into
 * runs and has the face shape each. `Append` files the glyphs under the cell that starts their
 * cluster. Each step reads what the one before left in the members, so their order is fixed.
 */
#include "engine/text/shaped_text.h"

#include "base/text.h"
#include "engine/text/text_faults.h"
#include "engine/text/unicode_rules.h"

#include <atomic>

namespace corvane {
namespace {

constexpr float TabWidth = 1.5f; // In ems.

// Relaxed order is enough, as the count guards no other data.
std::atomic<uint64_t> shaped{0};

void ReportFaults(const RichText& parsed, std::string_view text) {
    if (!parsed.InvalidUtf8 && !parsed.Unbalanced)
        return;
    constexpr int quotedLength = 60;
    // Cut by code points and not by bytes, so the quote never ends inside a character.
    const std::string quoted = Text::FromCodePoints(Text::ToCodePoints(text).substr(0, quotedLength));
    if (parsed.InvalidUtf8)
        ReportTextFault(Args("Invalid UTF-8 in the text \"{0}\"", quoted));
    if (parsed.Unbalanced)
        ReportTextFault(Args("Unbalanced tags in the text \"{0}\"", quoted));
}

} // namespace

uint64_t ShapedText::ShapedSoFar() {
    return shaped.load(std::memory_order_relaxed);
}

void ShapedText::Shape(std::string_view text, const TextStyle& style) {
    shaped.fetch_add(1, std::memory_order_relaxed);
    const Font& font = style.Font ? *style.Font : *Font::Default();
    const FontFace& ownFace = font.OwnFace(false);
    _ascent = ownFace.Ascent();
    _descent = ownFace.Descent();
    // Must be set before `ChooseFaces`, which measures icons through `IconAt`.
    _icons = style.Icons ? style.Icons : font.Icons;
    _glyphs.clear();
    _breaks.clear();

    _source.Parse(text, style.Rich);
    ReportFaults(_source, text);
    Unicode::FindLevels(_source.Characters, _levels);
    ChooseFaces(font, style);
    for (size_t begin = 0, end = 0; begin < Count(); begin = end) {
        end = EndOfRun(begin);
        // Icons and control characters have no face. They keep the advance that `ChooseFaces` gave
        // them and get no glyphs.
        if (_cells[begin].Face)
            ShapeRun(begin, end, style.LetterSpacing);
    }
    if (style.Overflow == TextOverflow::Ellipsis)
        ShapeEllipsis(font, style);
}

bool ShapedText::MayBreakBefore(size_t index) const {
    // Empty means not yet worked out, which is why `Shape` clears the list for each new text.
    if (_breaks.empty())
        Unicode::FindLineBreaks(_source.Characters, _breaks);
    return _breaks[index];
}

const Ptr<Sprite>& ShapedText::IconAt(size_t index) const {
    static const Ptr<Sprite> none;
    const int icon = SpanAt(index).Icon;
    return _icons && icon >= 0 && icon < std::ssize(_icons->Sprites) ? _icons->Sprites[icon] : none;
}

void ShapedText::ChooseFaces(const Font& font, const TextStyle& style) {
    _cells.assign(_source.Characters.size(), {});
    for (size_t i = 0; i < Count(); ++i) {
        const char32_t character = _source.Characters[i];
        const TextSpan& span = SpanAt(i);
        Cell& cell = _cells[i];
        cell.Size = span.Size(style.Size);
        cell.Space = Unicode::IsSpace(character);
        if (span.Icon >= 0) {
            cell.StartsCluster = true;
            // At size 20, an icon region of 64 by 32 advances 1.15 * 20 * 64 / 32 = 46. The lower
            // bound on the height avoids a division by zero.
            if (const Ptr<Sprite>& icon = IconAt(i))
                cell.Advance = IconHeight * cell.Size * icon->Region.width / std::max(icon->Region.height, 1.0f);
            else
                ReportTextFault(Args("A text asks for the icon {0}, which its sheet lacks", span.Icon));
        } else if (Unicode::IsControl(character)) {
            cell.StartsCluster = true;
            cell.Advance = character == U'\t' ? TabWidth * cell.Size : 0;
        } else if (i > 0 && _cells[i - 1].Face && Unicode::IsAttached(character)) {
            // A mark takes the face of the character before it even if the font would choose
            // another, because a change of face ends the run and would part the two.
            cell.Face = _cells[i - 1].Face;
        } else {
            cell.Face = &font.FaceFor(character, style.Bold || span.Bold);
        }
    }
}

size_t ShapedText::EndOfRun(size_t begin) const {
    // Script 0 fits any run: it takes on the first other script met and never ends a run itself.
    // Scripts 0, 5, 0, 5, 7 make one run of four characters, and the 7 begins the next.
    int script = Unicode::ScriptOf(_source.Characters[begin]);
    size_t end = begin + 1;
    for (; end < Count(); ++end) {
        if (_cells[end].Face != _cells[begin].Face || _cells[end].Size != _cells[begin].Size ||
            _levels[end] != _levels[begin])
            break;
        const int next = Unicode::ScriptOf(_source.Characters[end]);
        if (script == 0)
            script = next;
        else if (next != 0 && next != script)
            break;
    }
    return end;
}

void ShapedText::ShapeRun(size_t begin, size_t end, float letterSpacing) {
    static std::vector<ShapedGlyph> run;
    // Odd levels run from right to left in the Unicode bidirectional algorithm.
    const bool rightToLeft = _levels[begin] % 2 == 1;
    _cells[begin].Face->Shape(_source.Characters, begin, end, rightToLeft, run);
    for (const ShapedGlyph& glyph : run)
        Append(_cells[glyph.Cluster], glyph);

    if (rightToLeft)
        return; // Spacing would tear joined letters apart.
    // Added once per cluster, after all its glyphs are in, so the spacing follows the cluster and
    // shifts none of its glyphs.
    for (size_t i = begin; i < end; ++i) {
        if (_cells[i].StartsCluster)
            _cells[i].Advance += letterSpacing * _cells[i].Size;
    }
}

void ShapedText::ShapeEllipsis(const Font& font, const TextStyle& style) {
    static std::vector<ShapedGlyph> run;
    constexpr char32_t ellipsis[] = {U'…'};
    _ellipsis = {&font.FaceFor(ellipsis[0], style.Bold), style.Size};
    _ellipsis.Face->Shape(ellipsis, 0, 1, false, run);
    // These glyphs go behind those of the text in the same list, so `GlyphsOf` works for the
    // ellipsis as well.
    for (const ShapedGlyph& glyph : run)
        Append(_ellipsis, glyph);
}

// A cell stores only its first glyph and a count, so the glyphs of one cluster must arrive one
// after another.
void ShapedText::Append(Cell& cell, ShapedGlyph glyph) {
    if (!cell.StartsCluster) {
        cell.StartsCluster = true;
        cell.FirstGlyph = static_cast<uint32_t>(_glyphs.size());
    }
    // Moves the glyph past those already in the cluster: at size 20, after an advance of 10, its
    // offset grows by 0.5 em. This has to come before its own advance is added.
    if (cell.Size > 0)
        glyph.Offset.x += cell.Advance / cell.Size;
    cell.Advance += glyph.Advance * cell.Size;
    ++cell.GlyphCount;
    _glyphs.push_back(glyph);
}

} // namespace corvane
