/*
 * Draws text in the world through two caches: a layout, arranged when bounds or drawing first need
 * it, and a mesh, rebuilt in Draw. A changed text, style or field makes both stale, a changed
 * color only the mesh. Layout and mesh stay in text units and are scaled to world units on the way
 * out.
 */
#include "engine/text/text_renderer.h"

#include "engine/scene/scene_object.h"
#include "engine/text/text_mesh.h"

namespace corvane {
namespace {

const Registered<TextRenderer> registered;

} // namespace

void TextRenderer::Describe(Fields<TextRenderer>& f) {
    f.Base<Renderer>();
    f("Text", &TextRenderer::_text);
    f.Inline(&TextRenderer::_style);
    f("Color", &TextRenderer::_color);
    f("Box", &TextRenderer::_box);
    f("PixelsPerUnit", &TextRenderer::_pixelsPerUnit);
    f("OutlineColor", &TextRenderer::_outlineColor);
    f("OutlineWidth", &TextRenderer::_outlineWidth);
    f("ShadowColor", &TextRenderer::_shadowColor);
    f("ShadowOffset", &TextRenderer::_shadowOffset);
}

void TextRenderer::SetText(std::string_view text) {
    if (_text == text)
        return;
    _text = text;
    OnFieldsChanged();
}

void TextRenderer::SetStyle(const TextStyle& style) {
    _style = style;
    OnFieldsChanged();
}

void TextRenderer::SetColor(corvane::Color color) {
    // Uses |= so that an unchanged color does not clear a flag set earlier.
    _meshIsStale |= std::exchange(_color, color) != color;
}

void TextRenderer::OnFieldsChanged() {
    _isArranged = false;
    _meshIsStale = true;
}

Bounds TextRenderer::LocalBounds() const {
    // The outline reaches past the glyphs, and its width is in text units, so it is added before
    // the division.
    const Rect extent = Arranged().Extent().Expanded(_outlineWidth);
    return {Vector3(extent.Center() / _pixelsPerUnit), Vector3(extent.Size() / _pixelsPerUnit)};
}

void TextRenderer::Draw(DrawList& list) {
    if (std::exchange(_meshIsStale, false))
        BuildMesh();
    _mesh.Draw(list, PaintWith(), Node().DrawMatrix() * Matrix4::Scale(Vector3::One / _pixelsPerUnit));
}

const TextLayout& TextRenderer::Arranged() const {
    if (!_isArranged) {
        TextStyle style = _style;
        // Wrapping at a width of 0 would break after nearly every character. Only the copy is
        // changed, so a box set later wraps again.
        style.Wrap &= _box.x > 0;
        _layout.SetText(_text, style);
        _layout.Arrange(Rect::FromCenter({}, _box));
        _isArranged = true;
    }
    return _layout;
}

void TextRenderer::BuildMesh() {
    _mesh.Clear();
    AddTextMesh(_mesh, Arranged(), _color);
    if (_outlineWidth > 0)
        _mesh.AddOutline(_outlineColor, _outlineWidth, 0);
    if (_shadowColor.a > 0)
        _mesh.AddShadow(_shadowColor, _shadowOffset, 0);
}

} // namespace corvane
