/*
 * Turns tagged source into characters, each with the index of a span that holds its look.
 * `RichText::Parse` empties the lists and runs a `Parser`, which at each position tries to read a
 * tag and otherwise takes one character. Tags that take effect append a new span and leave earlier
 * ones alone, so indices already handed out stay right. A tag that is refused moves nothing and
 * comes out as plain text.
 */
#include "engine/text/rich_text.h"

#include "base/text.h"

#include <algorithm>
#include <utility>

namespace corvane {
namespace {

constexpr float SmallestSize = 1;
constexpr float LargestSize = 1000;
constexpr std::string_view VerbatimEnd = "</noparse>";
constexpr std::string_view SpeltOutReplacement = "\uFFFD";

constexpr std::pair<std::string_view, Color32> NamedColors[] = {
    {"white", {255, 255, 255}}, {"black", {0, 0, 0}},      {"grey", {128, 128, 128}},
    {"red", {255, 0, 0}},       {"green", {0, 255, 0}},    {"blue", {0, 0, 255}},
    {"yellow", {255, 255, 0}},  {"orange", {255, 165, 0}}, {"purple", {160, 32, 240}},
};

// A lone quote mark is kept: it is both first and last, hence the test for two characters.
std::string_view Unquote(std::string_view value) {
    const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    return quoted ? value.substr(1, value.size() - 2) : value;
}

bool SetColor(TextSpan& span, std::string_view value) {
    const auto named = std::ranges::find(NamedColors, value, [](const auto& entry) { return entry.first; });
    if (named != std::end(NamedColors))
        span.Tint = named->second;
    else if (const std::optional<Color> color = Color::TryParse(value))
        span.Tint = Color32(*color);
    else
        return false;
    return true;
}

// Both fields are overwritten, so nested sizes do not add up: "22" gives factor 0 and offset 22,
// "+4" gives 1 and 4, "70%" gives 0.7 and 0, each relative to the label and not to the enclosing
// tag. A refused value leaves the span as it was.
bool SetSize(TextSpan& span, std::string_view value) {
    const bool percent = value.ends_with('%');
    const bool relative = value.starts_with('+') || value.starts_with('-');
    const std::optional<float> number = TryParse<float>(value.substr(0, value.size() - (percent ? 1 : 0)));
    if (!number || !std::isfinite(*number))
        return false;
    span.SizeFactor = percent ? *number / 100 : relative ? 1 : 0;
    span.SizeOffset = percent ? 0 : *number;
    return true;
}

// One pass over a source. Tags may close in any order, so a span is always worked out anew from those still open.
class Parser {
public:
    Parser(RichText& text, std::string_view source) : _text(text), _source(source) {}

    void Run(bool readTags) {
        // Span 0 is the label's own look, which `_span` points to before any tag is read.
        _text.Spans.emplace_back();
        while (_position < _source.size()) {
            if (!readTags || !ReadTag())
                ReadCharacter();
        }
        // `Close` may have set the flag already, so it is added to and not replaced.
        _text.Unbalanced |= _openCount > 0 || _verbatim;
    }

private:
    struct Tag {
        std::string_view Name;
        std::string_view Value;
    };

    // A tag opened inside 32 others is refused and shows as text.
    static constexpr size_t DeepestNesting = 32;

    void ReadCharacter() {
        const size_t start = _position;
        const char32_t character = Text::NextCodePoint(_source, _position);
        // A source may contain U+FFFD itself, spelt out in valid UTF-8. Only one that came from
        // decoding other bytes counts as a fault.
        if (character == Text::ReplacementCharacter && !_source.substr(start).starts_with(SpeltOutReplacement))
            _text.InvalidUtf8 = true;
        Add(character, _span);
    }

    void Add(char32_t character, size_t span) {
        _text.Characters.push_back(character);
        _text.SpanOf.push_back(static_cast<uint32_t>(span));
    }

    bool ReadTag() {
        // After <noparse>, nothing but its own closing tag is looked at.
        if (_source[_position] != '<' || (_verbatim && !_source.substr(_position).starts_with(VerbatimEnd)))
            return false;
        // Stops at either bracket, so in "a < b <i>" the first "<" meets another "<" before any
        // ">" and stays text, while "<i>" is still read.
        const size_t end = _source.find_first_of("<>", _position + 1);
        if (end == std::string_view::npos || _source[end] != '>')
            return false;

        const std::string_view body = _source.substr(_position + 1, end - _position - 1);
        const size_t equals = body.find('=');
        // Without "=", `equals` is `npos`: the name is then the whole body and the value is empty.
        const Tag tag{body.substr(0, equals), equals == std::string_view::npos ? "" : Unquote(body.substr(equals + 1))};
        if (!(body.starts_with('/') ? Close(body.substr(1)) : Open(tag)))
            return false;
        _position = end + 1;
        return true;
    }

    bool Open(const Tag& tag) {
        if (tag.Name == "sprite")
            return AddIcon(tag.Value);
        if (tag.Name == "br") {
            Add(U'\n', _span);
            return true;
        }
        if (tag.Name == "noparse") {
            _verbatim = true;
            return true;
        }
        // Works on a copy, as characters already read still refer to the current span and a
        // refused tag must not change it.
        TextSpan span = _text.Spans[_span];
        if (_openCount == DeepestNesting || !Apply(tag, span))
            return false;
        _open[_openCount++] = tag;
        Begin(span);
        return true;
    }

    // True drops the tag from the text and false leaves it visible. So a stray "</b>" vanishes and
    // is noted as unbalanced, while "</foo>" is shown.
    bool Close(std::string_view name) {
        if (name == "noparse") {
            _text.Unbalanced |= !std::exchange(_verbatim, false);
            return true;
        }
        // Searches from the innermost tag outwards; `depth` ends as its place counted from 1, or 0
        // when none is open.
        size_t depth = _openCount;
        while (depth > 0 && _open[depth - 1].Name != name)
            --depth;
        if (depth == 0) {
            constexpr std::string_view paired[] = {"b", "i", "u", "color", "size", "link"};
            const bool stray = std::ranges::find(paired, name) != std::end(paired);
            _text.Unbalanced |= stray;
            return stray;
        }
        // Takes the tag out and closes the gap. With b, i and u open, "</i>" gives depth 2, u
        // moves to place 1, and the count drops from 3 to 2 after its old value has served as the
        // end.
        std::shift_left(_open.begin() + depth - 1, _open.begin() + _openCount--, 1);
        TextSpan span;
        // Applied from the outermost inwards, so the inner of two colours wins. Each tag was
        // accepted when it opened, so the results need no check.
        for (size_t i = 0; i < _openCount; ++i)
            Apply(_open[i], span);
        Begin(span);
        return true;
    }

    bool Apply(const Tag& tag, TextSpan& span) {
        if (tag.Name == "color")
            return SetColor(span, tag.Value);
        if (tag.Name == "size")
            return SetSize(span, tag.Value);
        if (tag.Name == "b")
            span.Bold = true;
        else if (tag.Name == "i")
            span.Italic = true;
        else if (tag.Name == "u")
            span.Underline = true;
        else if (tag.Name == "link")
            span.Link = IndexOfLink(tag.Value);
        else
            return false;
        return true;
    }

    int IndexOfLink(std::string_view id) {
        std::vector<std::string>& links = _text.Links;
        // An id seen before gets its old index. `Close` applies open links again, and a link cut
        // up by inner tags thus remains one link.
        const auto index = static_cast<size_t>(std::ranges::find(links, id) - links.begin());
        if (index == links.size())
            links.emplace_back(id);
        return static_cast<int>(index);
    }

    bool AddIcon(std::string_view value) {
        const std::optional<int> number = TryParse<int>(value.substr(0, value.find(' ')));
        if (!number || *number < 0)
            return false;
        TextSpan span = _text.Spans[_span];
        // The icon gets a span of its own, but `_span` does not move, so the text after it goes on
        // in the look it had before.
        span.Icon = *number;
        span.TintIcon = value.ends_with(" tint=1");
        _text.Spans.push_back(span);
        Add(RichText::IconCharacter, _text.Spans.size() - 1);
        return true;
    }

    void Begin(const TextSpan& span) {
        _span = _text.Spans.size();
        _text.Spans.push_back(span);
    }

    RichText& _text;
    std::string_view _source;
    size_t _position = 0;
    size_t _span = 0;
    // The names and values are views into the source, which must outlive the parser.
    std::array<Tag, DeepestNesting> _open;
    size_t _openCount = 0;
    bool _verbatim = false;
};

} // namespace

float TextSpan::Size(float labelSize) const {
    // For a label of 20, "70%" gives 14, and "-30" gives -10, raised to 1. A label smaller than 1
    // is its own lower bound, so its plain text is not enlarged.
    return Math::Clamp(labelSize * SizeFactor + SizeOffset, std::min(SmallestSize, labelSize), LargestSize);
}

void RichText::Parse(std::string_view source, bool readTags) {
    Characters.clear();
    SpanOf.clear();
    Spans.clear();
    Links.clear();
    InvalidUtf8 = Unbalanced = false;
    Parser(*this, source).Run(readTags);
}

std::string RichText::Strip(std::string_view source) {
    RichText text;
    text.Parse(source, true);
    // This also removes any U+FFFC written in the source itself. `SpanOf` no longer matches the
    // characters afterwards, which does not matter to this local text.
    std::erase(text.Characters, IconCharacter);
    return Text::FromCodePoints({text.Characters.data(), text.Characters.size()});
}

} // namespace corvane
