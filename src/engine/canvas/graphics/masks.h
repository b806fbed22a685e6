#pragma once

#include "engine/canvas/graphics/graphic.h"

namespace corvane {

// Cuts its descendants to its rectangle, for drawing and for taps. It is the cheap mask, for rectangles that stay
// upright, and what lies far outside it is not even built.
class ClipMask : public CanvasElement {
public:
    Insets Padding;

    static void Describe(Fields<ClipMask>& f);

    void BeginChildren(DrawList& list) override { list.PushClip(*VisibleArea(), Node().DrawMatrix()); }
    void EndChildren(DrawList& list) override { list.PopClip(); }
    std::optional<Rect> VisibleArea() const override { return Padding.Shrink(Frame().LocalRect()); }
};

// Cuts its descendants to the shape of the graphic on its object, or without one to its rectangle, however that is
// turned. Taps are cut to the rectangle.
class StencilMask : public CanvasElement {
public:
    static void Describe(Fields<StencilMask>& f);

    void SetShowGraphic(bool show);

    void OnEnable() override;
    void OnDisable() override;
    void OnFieldsChanged() override { SetShowGraphic(_showGraphic); }
    void BeginChildren(DrawList& list) override;
    void EndChildren(DrawList& list) override { list.PopMask(); }
    std::optional<Rect> VisibleArea() const override { return Frame().LocalRect(); }

private:
    void HideGraphic(bool hide) const;

    bool _showGraphic = true;
};

} // namespace corvane
