#pragma once

#include "engine/canvas/insets.h"
#include "engine/scene/scene_object.h"

namespace corvane {

class Canvas;
class CanvasElement;

// The usual anchors, each with the pivot that goes with it: StretchTop spans the parent's width and hangs from its top.
// clang-format off
enum class AnchorPreset {
    TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight,
    Stretch, StretchTop, StretchBottom, StretchLeft, StretchRight, StretchX, StretchY,
};
CORVANE_ENUM(AnchorPreset,
    TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight,
    Stretch, StretchTop, StretchBottom, StretchLeft, StretchRight, StretchX, StretchY)
// clang-format on

// The rectangle of an object on a canvas. Two anchors, given as shares of the parent's rectangle, span a box; the size
// is that box's plus SizeDelta, and the pivot, which is the object's origin, lies AnchoredPosition from the box's own.
// y is up. As authored:
//
//     RectTransform: {Anchor: TopRight, Size: [48, 48], Margins: [0, 16, 16, 0]}
//     RectTransform: {Anchor: StretchBottom, Size: [0, 64], Margins: [16, 0, 16, 16]}
//
// An object that needs a rectangle and states none fills its parent. Every change takes effect at once, down to the
// descendants. Moving the object itself, as a tween does, moves AnchoredPosition with it.
class RectTransform : public Component {
public:
    static void Describe(Fields<RectTransform>& f);

    // The object's rectangle; one that fills the parent is added if it has none.
    static RectTransform& Of(SceneObject& object);
    // Null if it has none.
    static RectTransform* On(const SceneObject& object);
    RectTransform* Parent() const;

    Vector2 AnchorMin() const;
    Vector2 AnchorMax() const;
    Vector2 Pivot() const;
    void SetAnchors(Vector2 min, Vector2 max);
    void SetAnchors(AnchorPreset preset); // With its pivot.
    void SetAnchorMax(Vector2 max) { SetAnchors(AnchorMin(), max); }
    void SetPivot(Vector2 pivot);

    Vector2 AnchoredPosition() const;
    Vector2 SizeDelta() const;
    void SetAnchoredPosition(Vector2 position);
    void SetSizeDelta(Vector2 size);

    // From the lower left anchor to that corner, and likewise for the upper right.
    Vector2 OffsetMin() const { return AnchoredPosition() - Vector2::Scale(SizeDelta(), Pivot()); }
    Vector2 OffsetMax() const { return OffsetMin() + SizeDelta(); }
    void SetOffsets(Vector2 min, Vector2 max);
    void SetOffsetMax(Vector2 max) { SetOffsets(OffsetMin(), max); }

    // In the object's own space.
    Rect LocalRect() const;
    Vector2 Size() const { return LocalRect().Size(); }
    float Width() const { return LocalRect().width; }
    float Height() const { return LocalRect().height; }
    // These keep the anchors. Axis 0 is x and 1 is y.
    void SetSize(Vector2 size) { SetSizeDelta(size - AnchorBox().Size()); }
    void SetLength(int axis, float length);
    void SetWidth(float width) { SetLength(0, width); }
    void SetHeight(float height) { SetLength(1, height); }

    // For layouts: anchors one axis to the parent's left or top edge, and puts the rectangle `inset` from there.
    void PlaceFromStart(int axis, float inset, float length);

    // The upright box around it, in another object's space or in screen pixels.
    Rect RectIn(const SceneObject& space) const;
    Rect ScreenRect() const;
    // These two go through the camera of its canvas, if that has one.
    Vector2 LocalToScreen(Vector2 local) const;
    std::optional<Vector2> ScreenToLocal(Vector2 screen) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    // The enabled canvas elements of the object, in the order of its components.
    const std::vector<CanvasElement*>& Elements() const { return _elements; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { _elements.clear(); }
    void OnParentChanged() override;
    void OnChildrenChanged() override;
    void OnFieldsChanged() override;

private:
    friend class Canvas;
    friend class CanvasElement;
    friend class CanvasSystem;

    bool IsPlaced() const { return _placed && _placedUnder == Node().Parent().Get(); }
    Rect AnchorBox() const;
    Vector2 Drift() const;
    void BeginChange();
    void Place();
    void TellResized();
    void MarkParentLayout() const;
    void GatherElements();

    AnchorPreset _preset = AnchorPreset::Center;
    std::optional<Vector2> _anchorMin; // These three win over the preset.
    std::optional<Vector2> _anchorMax;
    std::optional<Vector2> _pivot;
    Vector2 _position;
    Vector2 _size;
    Insets _margins; // Folded into the two above at the first change by code.

    Rect _rect;
    std::optional<Vector2> _placedAt; // The local position last given; listed, so that a copy knows of a later move.
    const SceneObject* _placedUnder = nullptr;
    bool _placed = false;
    bool _layoutQueued = false;
    std::vector<CanvasElement*> _elements;
    Ref<Canvas> _canvas; // On this very object, enabled or not.
};

} // namespace corvane
