/*
 * Describes the masks and draws a stencil mask's shape before its descendants, keeping a flag on
 * the graphic that lends the shape in step with the mask's own state.
 */
#include "engine/canvas/graphics/masks.h"

namespace corvane {
namespace {

const Registered<ClipMask, StencilMask> registered;

} // namespace

void ClipMask::Describe(Fields<ClipMask>& f) {
    f("Padding", &ClipMask::Padding);
}

void StencilMask::Describe(Fields<StencilMask>& f) {
    f("ShowGraphic", &StencilMask::_showGraphic);
}

void StencilMask::SetShowGraphic(bool show) {
    _showGraphic = show;
    // A disabled mask leaves its graphic in view whatever the setting says; OnEnable applies the
    // setting later.
    HideGraphic(!show && IsActiveAndEnabled());
}

void StencilMask::OnEnable() {
    CanvasElement::OnEnable();
    HideGraphic(!_showGraphic);
}

void StencilMask::OnDisable() {
    CanvasElement::OnDisable();
    HideGraphic(false);
}

void StencilMask::BeginChildren(DrawList& list) {
    list.BeginMask();
    if (const Ref<Graphic> graphic = Node().GetComponent<Graphic>()) {
        graphic->DrawMesh(list, 1);
    } else {
        // Without a graphic the object's rectangle is the shape, and the draw matrix carries any
        // turn of the object into it.
        list.SetPaint({});
        list.AddQuad(Frame().LocalRect(), {}, Node().DrawMatrix());
    }
    list.EndMask();
}

void StencilMask::HideGraphic(bool hide) const {
    if (const Ref<Graphic> graphic = Node().GetComponent<Graphic>())
        graphic->_onlyMasks = hide;
}

} // namespace corvane
