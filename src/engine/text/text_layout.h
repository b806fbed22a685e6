#pragma once

#include "base/math/geometry.h"
#include "engine/text/shaped_text.h"

#include <limits>

namespace corvane {

// Breaks a text into lines and places them in a box: wrapping, best fit, ellipsis, alignment and the order of
// right-to-left runs. It needs no display. Positions have y up, in the space of the box. Characters are counted
// without tags; a caret position is the index of the character after it.
class TextLayout {
public:
    static constexpr float Unbounded = std::numeric_limits<float>::infinity();

    struct Line {
        uint32_t Begin = 0;
        uint32_t End = 0;  // Past the last character that takes room.
        uint32_t Next = 0; // Past the spaces and the newline that follow.
        float Width = 0;
        float Size = 0; // Of its largest character.
        float Left = 0;
        float Baseline = 0;
        bool Ellipsis = false;
        float EllipsisLeft = 0;
    };

    void SetText(std::string_view text, const TextStyle& style);

    // The room that the text wants at its full size when lines may be `width` long.
    Vector2 Measure(float width = Unbounded) const;

    // Places the text; everything below answers for the last call.
    void Arrange(const Rect& box);

    std::span<const Line> Lines() const { return _lines; }
    const ShapedText& Shaped() const { return _shaped; }
    const TextStyle& Style() const { return _style; }
    size_t CharacterCount() const { return _shaped.Count(); }
    float Scale() const { return _scale; } // Below 1 when best fit shrank the text.
    float LeftOf(size_t character) const { return _lefts[character]; }
    Rect Extent() const { return _extent; }

    // False when the text spills over its box or was cut.
    bool Fits() const { return _fits; }

    // A rectangle of no width, as high as the line.
    Rect CaretRect(size_t position) const;
    size_t CaretAt(Vector2 point) const;
    Rect CharacterRect(size_t character) const;

    // The id of the <link> under the point, or empty.
    std::string_view LinkAt(Vector2 point) const;

private:
    void BreakLines(float width, float scale, std::vector<Line>& lines) const;
    uint32_t FindLineEnd(uint32_t begin, float width, float scale) const;
    Line MakeLine(uint32_t begin, uint32_t next, float scale) const;
    float PitchBetween(const Line& upper, const Line& lower) const;
    Vector2 SizeOf(std::span<const Line> lines) const;
    bool TryScale(float scale, Vector2 room);
    void FindBestFit(Vector2 room);
    void Cut(Vector2 room);
    void Shorten(Line& line, float width);
    void PlaceCharacters(Line& line);
    const Line& LineOf(size_t position) const;
    const Line& LineAt(float y) const;
    Rect Slice(const Line& line, float left, float width) const;
    bool IsRightToLeft(size_t character) const { return _shaped.Levels()[character] % 2 == 1; }

    ShapedText _shaped;
    TextStyle _style;
    std::vector<Line> _lines;
    std::vector<float> _lefts;
    Rect _extent;
    float _scale = 1;
    bool _fits = true;
};

} // namespace corvane
