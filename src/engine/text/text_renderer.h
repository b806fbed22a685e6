#pragma once

#include "engine/canvas/graphics/graphic_mesh.h"
#include "engine/graphics/renderers/renderer.h"
#include "engine/text/text_layout.h"

namespace corvane {

// Text in the world, in its object's xy plane. It is authored like a Label, and in the same units, of which
// `PixelsPerUnit` make one of the world. Without a `Box` it is aligned on the object's origin and never wraps.
class TextRenderer : public Renderer {
public:
    static void Describe(Fields<TextRenderer>& f);

    const std::string& Text() const { return _text; }
    void SetText(std::string_view text);
    const TextStyle& Style() const { return _style; }
    void SetStyle(const TextStyle& style);
    corvane::Color Color() const { return _color; }
    void SetColor(corvane::Color color);

    Bounds LocalBounds() const override;
    void Draw(DrawList& list) override;
    void OnFieldsChanged() override;

private:
    const TextLayout& Arranged() const;
    void BuildMesh();

    std::string _text;
    TextStyle _style;
    corvane::Color _color = corvane::Color::White;
    Vector2 _box;
    float _pixelsPerUnit = Sprite::DefaultPixelsPerUnit;
    corvane::Color _outlineColor = corvane::Color::Black;
    float _outlineWidth = 0;
    corvane::Color _shadowColor;
    Vector2 _shadowOffset{0, -2};

    mutable TextLayout _layout;
    mutable bool _isArranged = false;
    GraphicMesh _mesh;
    bool _meshIsStale = true;
};

} // namespace corvane
