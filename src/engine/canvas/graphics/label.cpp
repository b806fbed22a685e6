/*
 * Shows text in two cached stages, shaping and then arranging. A new text or style calls for both,
 * a new rectangle only for the second, and neither runs until the layout is asked for.
 */
#include "engine/canvas/graphics/label.h"

#include "engine/text/text_mesh.h"

namespace corvane {
namespace {

const Registered<Label> registered;

} // namespace

void Label::Describe(Fields<Label>& f) {
    f.Base<Graphic>();
    f("Text", &Label::_text);
    f.Inline(&Label::_style);
    f("VisibleCharacters", &Label::_visibleCharacters);
}

void Label::SetText(std::string_view text) {
    if (_text == text)
        return;
    _text = text;
    Reshape();
}

void Label::SetStyle(const TextStyle& style) {
    if (Change(_style, style))
        Reshape();
}

const TextLayout& Label::Arranged() const {
    Shaped();
    // Stores the new rectangle while comparing the old. Shaping empties the stored one, so fresh
    // text is arranged even in an unchanged rectangle.
    if (const Rect rect = Frame().LocalRect(); std::exchange(_arrangedIn, rect) != rect)
        _layout.Arrange(rect);
    return _layout;
}

std::string Label::LinkAt(Vector2 screenPoint) const {
    const std::optional<Vector2> local = Frame().ScreenToLocal(screenPoint);
    return std::string(local ? Arranged().LinkAt(*local) : "");
}

// Fields can change without the setters, so they are compared with what was last shaped.
void Label::OnFieldsChanged() {
    // A clip that only fades the label must not shape it in every frame.
    if (_shapedText != _text || _layout.Style() != _style)
        Reshape();
    MarkMesh();
}

void Label::BuildMesh(GraphicMesh& mesh) {
    // Without the floor at 0, a negative count would wrap round to a huge one.
    AddTextMesh(mesh, Arranged(), Color(), static_cast<size_t>(std::max(_visibleCharacters, 0)));
}

const TextLayout& Label::Shaped() const {
    if (!_isShaped) {
        _layout.SetText(_text, _style);
        _shapedText = _text;
        _arrangedIn.reset();
        _isShaped = true;
    }
    return _layout;
}

void Label::Reshape() {
    _isShaped = false;
    MarkMesh();
    MarkLayout();
}

} // namespace corvane
