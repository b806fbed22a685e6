#pragma once

#include "engine/canvas/graphics/graphic.h"

namespace corvane {

// A copy of a graphic or a label behind it, moved aside. Blurred and not moved, a label's is a glow.
class Shadow : public MeshEffect {
public:
    static void Describe(Fields<Shadow>& f);

    corvane::Color Color() const { return _color; }
    void SetColor(corvane::Color color);
    void SetOffset(Vector2 offset);

    void ModifyMesh(GraphicMesh& mesh) override { mesh.AddShadow(_color, _offset, _blur); }

protected:
    corvane::Color _color{0, 0, 0, 0.5f};
    float _blur = 0;

private:
    Vector2 _offset{0, -2};
};

// A rim around a graphic or a label.
class Outline : public Shadow {
public:
    static void Describe(Fields<Outline>& f);

    void SetWidth(float width);

    void ModifyMesh(GraphicMesh& mesh) override { mesh.AddOutline(_color, _width, _blur); }

private:
    float _width = 1;
};

} // namespace corvane
