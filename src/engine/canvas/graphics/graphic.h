#pragma once

#include "engine/canvas/canvas_element.h"
#include "engine/canvas/graphics/graphic_mesh.h"

namespace corvane {

// Something that is seen on a canvas. It builds its mesh only when it is drawn after a change, and the mesh effects on
// its object then rework that in their order. Children and later siblings are drawn over it.
class Graphic : public CanvasElement {
public:
    bool TakesHits = true;
    Insets HitInsets; // Negative ones make it easier to hit.
    Ptr<corvane::Material> Material;
    PropertyBlock Overrides; // This graphic's own values for the material's shader.

    // Multiplies the finished mesh. Controls show their state through it and leave the colour alone.
    corvane::Color StateTint = corvane::Color::White;

    static void Describe(Fields<Graphic>& f);

    corvane::Color Color() const { return _color; }
    void SetColor(corvane::Color color) { ChangeMesh(_color, color); }
    void SetAlpha(float alpha) { SetColor(_color.WithAlpha(alpha)); }

    // As it is drawn, with its effects.
    const GraphicMesh& BuiltMesh();
    void MarkMesh() { _meshIsStale = true; }
    void DrawMesh(DrawList& list, float alpha);

    void OnEnable() override;
    void OnFieldsChanged() override;
    void OnRectChanged() override { MarkMesh(); }
    void Draw(DrawList& list, float alpha) override;
    std::optional<Rect> HitArea() const override;

protected:
    // Fills an empty mesh.
    virtual void BuildMesh(GraphicMesh& mesh) = 0;

    template <class T>
    void ChangeMesh(T& field, std::type_identity_t<T> value) {
        if (Change(field, std::move(value)))
            MarkMesh();
    }

private:
    friend class StencilMask;

    corvane::Color _color = corvane::Color::White;
    GraphicMesh _mesh;
    bool _meshIsStale = true;
    bool _onlyMasks = false;
};

// Reworks the mesh of the graphic on its object. A subclass calls MarkMesh when its settings change.
class MeshEffect : public CanvasElement {
public:
    virtual void ModifyMesh(GraphicMesh& mesh) = 0;
    void MarkMesh() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnFieldsChanged() override { MarkMesh(); }
};

} // namespace corvane
