// A text as a label shows it: the texts of a downloaded pack and those that the server sends come this way, tags and
// all. It is read with and without its tags, shaped, laid out in boxes that fit it, cut it or have no room at all, and
// made into a mesh. Lines, carets and spans must stay within the text's characters.

#include "base/log.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_mesh.h"

#include <cmath>
#include <cstdlib>

namespace corvane {
namespace {

void Check(bool holds) {
    if (!holds)
        std::abort();
}

void CheckSpans(const RichText& text) {
    Check(text.SpanOf.size() == text.Characters.size());
    for (size_t i = 0; i < text.Characters.size(); ++i) {
        Check(text.SpanOf[i] < text.Spans.size());
        const TextSpan& span = text.Spans[text.SpanOf[i]];
        Check(span.Link < std::ssize(text.Links));
        Check(span.Icon < 0 || text.Characters[i] == RichText::IconCharacter);
        Check(std::isfinite(span.Size(17)) && span.Size(17) > 0);
    }
}

void CheckLayout(const TextLayout& layout) {
    const size_t count = layout.CharacterCount();
    uint32_t next = 0;
    for (const TextLayout::Line& line : layout.Lines()) {
        Check(line.Begin == next && line.Begin <= line.End && line.End <= line.Next && line.Next <= count);
        Check(std::isfinite(line.Width) && std::isfinite(line.Left) && std::isfinite(line.Baseline));
        next = line.Next;
    }
    for (const Vector2 point : {Vector2{}, Vector2{40, -10}, Vector2{-1e6f, 1e6f}}) {
        Check(layout.CaretAt(point) <= count);
        layout.LinkAt(point);
    }
    for (size_t character = 0; character < count; ++character) {
        const Rect rect = layout.CharacterRect(character);
        Check(std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width));
    }
    layout.CaretRect(count);
}

} // namespace
} // namespace corvane

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvane;
    Log::SetConsoleEnabled(false);
    const std::string_view text = AsText(ByteSpan(data, size));
    RichText parsed;
    for (const bool readTags : {false, true}) {
        parsed.Parse(text, readTags);
        CheckSpans(parsed);
    }
    RichText::Strip(text);

    // A glyph's field takes up to a couple of milliseconds, so a mesh draws only the first few characters, and the
    // atlas starts afresh now and then, so that what the fuzzer draws does not pile up.
    constexpr size_t drawn = 12, inputsPerAtlas = 512;
    static size_t inputs = 0;
    if (++inputs % inputsPerAtlas == 0)
        GlyphAtlas::Get().Clear();
    const TextStyle styles[] = {
        {.Align = Alignment::TopLeft},
        {.Size = 30, .MinSize = 6, .Rich = false, .Align = Alignment::Right},
        {.Wrap = false, .Overflow = TextOverflow::Ellipsis, .LetterSpacing = 0.1f},
        {.Overflow = TextOverflow::Truncate},
    };
    for (const TextStyle& style : styles) {
        TextLayout layout;
        layout.SetText(text, style);
        layout.Measure();
        layout.Measure(120);
        for (const Vector2 box : {Vector2{300, 200}, Vector2{60, 24}, Vector2{}}) {
            layout.Arrange({{}, box});
            CheckLayout(layout);
            GraphicMesh mesh;
            AddTextMesh(mesh, layout, Color::White, drawn);
        }
    }
    return 0;
}
