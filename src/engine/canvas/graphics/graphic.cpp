/*
 * Keeps a graphic's mesh until something marks it stale. Marking only sets a flag; the next
 * BuiltMesh builds the mesh and runs the object's effects over it, and DrawMesh hands the result
 * to the draw list.
 */
#include "engine/canvas/graphics/graphic.h"

namespace corvane {

void Graphic::Describe(Fields<Graphic>& f) {
    f("Color", &Graphic::_color);
    f("Material", &Graphic::Material);
    f("TakesHits", &Graphic::TakesHits);
    f("HitInsets", &Graphic::HitInsets);
}

const GraphicMesh& Graphic::BuiltMesh() {
    const RectTransform& frame = Frame();
    // The flag falls before the build, so a mark made by BuildMesh or an effect holds for the next
    // call.
    if (std::exchange(_meshIsStale, false)) {
        _mesh.Clear();
        BuildMesh(_mesh);
        for (size_t i = 0; i < frame.Elements().size(); ++i) {
            if (auto* effect = dynamic_cast<MeshEffect*>(frame.Elements()[i]))
                effect->ModifyMesh(_mesh);
        }
    }
    return _mesh;
}

void Graphic::DrawMesh(DrawList& list, float alpha) {
    // The tint and the canvas alpha travel in the paint, outside the mesh, so a fade or a pressed
    // state needs no rebuild.
    const Paint paint{
        .Look = Material.Get(), .Overrides = &Overrides, .Tint = StateTint.WithAlpha(StateTint.a * alpha)};
    BuiltMesh().Draw(list, paint, Node().DrawMatrix());
}

void Graphic::OnEnable() {
    CanvasElement::OnEnable();
    OnRectChanged();
}

void Graphic::OnFieldsChanged() {
    MarkMesh();
    MarkLayout();
}

void Graphic::Draw(DrawList& list, float alpha) {
    if (!_onlyMasks && alpha * _color.a * StateTint.a > 0)
        DrawMesh(list, alpha);
}

std::optional<Rect> Graphic::HitArea() const {
    return TakesHits ? std::optional(HitInsets.Shrink(Frame().LocalRect())) : std::nullopt;
}

void MeshEffect::MarkMesh() const {
    if (const Ref<Graphic> graphic = Node().GetComponent<Graphic>())
        graphic->MarkMesh();
}

void MeshEffect::OnEnable() {
    CanvasElement::OnEnable();
    MarkMesh();
}

void MeshEffect::OnDisable() {
    CanvasElement::OnDisable();
    MarkMesh();
}

} // namespace corvane
