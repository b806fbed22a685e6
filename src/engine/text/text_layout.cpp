/*
 * Turns shaped text into placed lines. SetText drops the old lines, so Arrange must run before
 * anything that reads lines or positions. Arrange breaks the text at full size, shrinks it by best
 * fit if the style allows, cuts what still does not fit, and only then aligns the lines and gives
 * characters their left edges. Measure breaks lines into a separate buffer and leaves the
 * arrangement alone. BreakLines yields at least one line even for an empty text, and SizeOf,
 * LineOf and LineAt rely on that.
 */
#include "engine/text/text_layout.h"

#include "engine/text/unicode_rules.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

// A box that a layout sized to its text must hold it, whatever the rounding on the way.
constexpr float Slack = 0.01f;

// Best fit stops when it knows the size this closely, as a share of the full size.
constexpr float FitPrecision = 0.01f;

} // namespace

void TextLayout::SetText(std::string_view text, const TextStyle& style) {
    _style = style;
    _shaped.Shape(text, style);
    _lines.clear();
}

Vector2 TextLayout::Measure(float width) const {
    if (_shaped.Count() == 0)
        return {};
    static std::vector<Line> lines;
    BreakLines(width, 1, lines);
    return SizeOf(lines);
}

void TextLayout::Arrange(const Rect& box) {
    const Vector2 room{box.width, box.height};
    _fits = TryScale(1, room);
    if (!_fits && _style.MinSize > 0 && _style.MinSize < _style.Size)
        FindBestFit(room);
    if (!_fits && _style.Overflow != TextOverflow::Overflow)
        Cut(room);

    // Measured after the cut, which changes the free room. That room is negative where text spills
    // over: at a share of 0.5, text 140 wide in a box of 100 starts 20 to the left of it.
    const Vector2 size = SizeOf(_lines);
    const Vector2 shares = AlignmentShares(_style.Align);
    const float top = box.y + box.height - (room.y - size.y) * shares.y;
    _extent = {box.x + (room.x - size.x) * shares.x, top - size.y, size.x, size.y};
    _lefts.assign(_shaped.Count(), 0);
    for (size_t i = 0; i < _lines.size(); ++i) {
        Line& line = _lines[i];
        line.Left = box.x + (room.x - line.Width) * shares.x;
        // Each baseline hangs from the one above, so lines are placed from the top down.
        line.Baseline =
            i == 0 ? top - _shaped.Ascent() * line.Size : _lines[i - 1].Baseline - PitchBetween(_lines[i - 1], line);
        PlaceCharacters(line);
    }
}

void TextLayout::BreakLines(float width, float scale, std::vector<Line>& lines) const {
    const auto count = static_cast<uint32_t>(_shaped.Count());
    lines.clear();
    for (uint32_t begin = 0; begin < count; begin = lines.back().Next)
        lines.push_back(MakeLine(begin, FindLineEnd(begin, _style.Wrap ? width : Unbounded, scale), scale));
    // A newline at the very end opens one more, empty line, where the caret can stand.
    if (count == 0 || _shaped.IsNewline(count - 1))
        lines.push_back(MakeLine(count, count, scale));
}

// Walks forward until the width is used up, then back to the nearest permitted break. With cells
// of 10 in "ab cd" and a width of 45, "d" is too much at index 4, so the next line begins with "c"
// at index 3.
uint32_t TextLayout::FindLineEnd(uint32_t begin, float width, float scale) const {
    float used = 0;
    uint32_t end = begin;
    for (; end < _shaped.Count(); ++end) {
        if (_shaped.IsNewline(end))
            return end + 1;
        const ShapedText::Cell& cell = _shaped[end];
        used += cell.Advance * scale;
        // A space may hang past the edge, and a cluster is not torn apart. The line takes at least
        // one character, however narrow it is, or BreakLines would never advance.
        if (used > width + Slack && end > begin && cell.StartsCluster && !cell.Space)
            break;
    }
    if (end == _shaped.Count())
        return end;
    for (uint32_t at = end; at > begin; --at) {
        if (_shaped.MayBreakBefore(at) && _shaped[at].StartsCluster)
            return at;
    }
    return end; // One word is longer than the line.
}

TextLayout::Line TextLayout::MakeLine(uint32_t begin, uint32_t next, float scale) const {
    Line line{begin, next, next};
    // Spaces hang only where the line was wrapped: "Level " keeps its gap before the label beside it.
    if (next > begin && _shaped.IsNewline(next - 1)) {
        --line.End;
    } else if (next < _shaped.Count()) {
        while (line.End > begin && _shaped[line.End - 1].Space)
            --line.End;
    }
    for (uint32_t i = begin; i < line.End; ++i) {
        line.Width += _shaped[i].Advance * scale;
        line.Size = std::max(line.Size, _shaped[i].Size * scale);
    }
    // An empty line still needs a height: that of its newline or hidden space, or the style's past
    // the end of the text.
    if (line.End == begin)
        line.Size = (next > begin ? _shaped[begin].Size : _style.Size) * scale;
    return line;
}

float TextLayout::PitchBetween(const Line& upper, const Line& lower) const {
    return (_shaped.Descent() * upper.Size + _shaped.Ascent() * lower.Size) * _style.LineSpacing;
}

Vector2 TextLayout::SizeOf(std::span<const Line> lines) const {
    Vector2 size{0, _shaped.Ascent() * lines.front().Size + _shaped.Descent() * lines.back().Size};
    for (size_t i = 0; i < lines.size(); ++i) {
        size.x = std::max(size.x, lines[i].Width);
        if (i > 0)
            size.y += PitchBetween(lines[i - 1], lines[i]);
    }
    return size;
}

// Leaves _scale and _lines set to this attempt even when it fails, so the last call decides what
// Arrange goes on with.
bool TextLayout::TryScale(float scale, Vector2 room) {
    _scale = scale;
    BreakLines(room.x, scale, _lines);
    const Vector2 size = SizeOf(_lines);
    if (size.x > room.x + Slack || size.y > room.y + Slack)
        return false;

    // Shrinking reads better than a word split in two, as long as there is size left to give.
    const auto splitsWord = [this](const Line& line) {
        // Hidden spaces or a newline make End smaller than Next. Where the two are equal and no
        // break is allowed, the width ran out inside a word.
        return line.End == line.Next && line.Next < _shaped.Count() && !_shaped.MayBreakBefore(line.Next);
    };
    // At the smallest scale a split word is accepted: with MinSize 10 and Size 20, that is at 0.5.
    const bool canShrink = _style.MinSize > 0 && scale > _style.MinSize / _style.Size;
    return !canShrink || std::ranges::none_of(_lines, splitsWord);
}

// Halves the range between the smallest scale and the full one, which Arrange has already seen
// fail. From 0.5 to 1 this takes six steps.
void TextLayout::FindBestFit(Vector2 room) {
    float fitting = _style.MinSize / _style.Size;
    float tooLarge = 1;
    while (tooLarge - fitting > FitPrecision) {
        const float middle = (fitting + tooLarge) / 2;
        (TryScale(middle, room) ? fitting : tooLarge) = middle;
    }
    // The loop may have ended on a failed attempt, so the lines are broken again at the scale to
    // keep.
    _fits = TryScale(fitting, room);
}

void TextLayout::Cut(Vector2 room) {
    // The first line always stays: a label that is a little too low should not vanish.
    size_t kept = 1;
    float depth = _shaped.Ascent() * _lines[0].Size;
    for (; kept < _lines.size(); ++kept) {
        depth += PitchBetween(_lines[kept - 1], _lines[kept]);
        if (depth + _shaped.Descent() * _lines[kept].Size > room.y + Slack)
            break;
    }
    const bool dropped = kept < _lines.size();
    _lines.resize(kept);
    for (Line& line : _lines) {
        // The last line kept is shortened even if it is narrow enough, so that an ellipsis can
        // stand for the lines dropped below it.
        if (line.Width > room.x + Slack || (dropped && &line == &_lines.back()))
            Shorten(line, room.x);
    }
}

// Lowers End but leaves Next, so that positions in the hidden part still find this line.
void TextLayout::Shorten(Line& line, float width) {
    line.Ellipsis = _style.Overflow == TextOverflow::Ellipsis;
    // The ellipsis is counted in first, so that characters give way until both fit.
    if (line.Ellipsis)
        line.Width += _shaped.Ellipsis().Advance * _scale;
    // What follows a cluster's first character has no width, so dropping by width never splits a cluster.
    while (line.End > line.Begin && (line.Width > width + Slack || _shaped[line.End - 1].Space))
        line.Width -= _shaped[--line.End].Advance * _scale;
}

void TextLayout::PlaceCharacters(Line& line) {
    static std::vector<int32_t> order;
    const std::span<const uint8_t> levels = _shaped.Levels().subspan(line.Begin, line.End - line.Begin);
    Unicode::FindVisualOrder(levels, order);

    // The lowest level tells the line's main direction: levels 1, 1, 2 end on the left, levels 0,
    // 1, 1 on the right.
    const bool endsOnTheLeft = !levels.empty() && std::ranges::min(levels) % 2 == 1;
    float pen = line.Left;
    if (line.Ellipsis && endsOnTheLeft)
        pen += _shaped.Ellipsis().Advance * _scale;
    for (const int32_t offset : order) {
        _lefts[line.Begin + offset] = pen;
        pen += _shaped[line.Begin + offset].Advance * _scale;
    }
    line.EllipsisLeft = endsOnTheLeft ? line.Left : pen;
    // Hanging spaces, a newline and cut characters gather at the end of the line.
    std::fill(_lefts.begin() + line.End, _lefts.begin() + line.Next, endsOnTheLeft ? line.Left : pen);
}

// A position at Next belongs to the following line. One past all lines, at the end of the text or
// in lines cut away, goes to the last.
const TextLayout::Line& TextLayout::LineOf(size_t position) const {
    const auto line = std::ranges::find_if(_lines, [&](const Line& each) { return position < each.Next; });
    return line == _lines.end() ? _lines.back() : *line;
}

// Takes the first line whose bottom is not above y, so a gap between lines goes to the lower one,
// and points above or below the text go to the first or last line.
const TextLayout::Line& TextLayout::LineAt(float y) const {
    const auto line = std::ranges::find_if(
        _lines, [&](const Line& each) { return y >= each.Baseline - _shaped.Descent() * each.Size; });
    return line == _lines.end() ? _lines.back() : *line;
}

Rect TextLayout::Slice(const Line& line, float left, float width) const {
    return {left, line.Baseline - _shaped.Descent() * line.Size, width,
            (_shaped.Ascent() + _shaped.Descent()) * line.Size};
}

Rect TextLayout::CharacterRect(size_t character) const {
    const Line& line = LineOf(character);
    const bool shown = character < line.End;
    return Slice(line, shown ? _lefts[character] : line.Left, shown ? _shaped[character].Advance * _scale : 0);
}

Rect TextLayout::CaretRect(size_t position) const {
    const Line& line = LineOf(position);
    if (line.End == line.Begin)
        return Slice(line, line.Left, 0);

    const bool atEnd = position >= line.End;
    size_t character = atEnd ? line.End - 1 : position;
    // Only the first character of a cluster has an advance, so the caret takes its edges from that
    // one.
    while (character > line.Begin && !_shaped[character].StartsCluster)
        --character;
    // The caret stands where reading enters a character, or at the line's end where it leaves the
    // last one. For left-to-right text that is the left edge, then the right; for right-to-left
    // text it is the reverse.
    const bool onTheRight = atEnd != IsRightToLeft(character);
    return Slice(line, _lefts[character] + (onTheRight ? _shaped[character].Advance * _scale : 0), 0);
}

size_t TextLayout::CaretAt(Vector2 point) const {
    const Line& line = LineAt(point.y);
    // Without hidden spaces, the end of this line is also the beginning of the next, and CaretRect
    // places it there, so it is no candidate here.
    const bool splitsWord = line.End == line.Next && &line != &_lines.back();
    size_t best = line.Begin;
    float bestDistance = Unbounded;
    for (size_t position = line.Begin; position < line.End + (splitsWord ? 0 : 1); ++position) {
        if (position < line.End && !_shaped[position].StartsCluster)
            continue;
        const float distance = std::abs(CaretRect(position).x - point.x);
        if (distance < bestDistance) {
            best = position;
            bestDistance = distance;
        }
    }
    return best;
}

std::string_view TextLayout::LinkAt(Vector2 point) const {
    const Line& line = LineAt(point.y);
    for (size_t i = line.Begin; i < line.End; ++i) {
        const int link = _shaped.SpanAt(i).Link;
        // LineAt also answers for points outside the text, so the character's own rectangle must
        // hold the point.
        if (link >= 0 && CharacterRect(i).Contains(point))
            return _shaped.Source().Links[link];
    }
    return {};
}

} // namespace corvane
