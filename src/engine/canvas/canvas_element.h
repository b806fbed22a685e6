#pragma once

#include "engine/canvas/rect_transform.h"

namespace corvane {

class DrawList;

// How long something would like to be along one axis. A negative value is no opinion.
struct SizeWish {
    float Min = -1;
    float Preferred = -1;
    float Flexible = -1; // Its weight when spare room is shared out.
};

enum class LayoutRole { None, SizesItself, PlacesChildren };

// What the groups above an object make of it.
struct GroupState {
    float Alpha = 1;
    bool Interactable = true;
    bool TakesHits = true;
};

// A component that takes part in a canvas while it is enabled: in its layout, its picture or its hit tests. It gives
// its object a rectangle if that has none. A subclass that overrides OnEnable or OnDisable calls the base's.
class CanvasElement : public Component {
public:
    RectTransform& Frame() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnFieldsChanged() override { MarkLayout(); }
    virtual void OnRectChanged() {}

    // Layout. Widths are settled before heights are asked for.

    virtual LayoutRole Role() const { return LayoutRole::None; }
    virtual void Arrange(int axis) {}
    virtual SizeWish Wish(int axis) { return {}; }
    // Among the elements of one object the highest that has an opinion wins.
    virtual int WishPriority() const { return 0; }
    virtual bool StaysOutOfLayout() const { return false; }

    // Drawing: Draw on every element of an object, then BeginChildren, the children, and EndChildren.

    virtual void ApplyTo(GroupState& state) const {}
    virtual void Draw(DrawList& list, float alpha) {}
    virtual void BeginChildren(DrawList& list) {}
    virtual void EndChildren(DrawList& list) {}

    // Hit tests, in the object's own space.

    virtual std::optional<Rect> HitArea() const { return std::nullopt; }
    // Outside it neither the object nor its descendants are seen or hit.
    virtual std::optional<Rect> VisibleArea() const { return std::nullopt; }

protected:
    // Has the layouts that this takes part in worked out again before the frame is drawn.
    void MarkLayout() const;

    // For setters: stores the value, and says whether it differed.
    template <class T>
    static bool Change(T& field, std::type_identity_t<T> value) {
        if (field == value)
            return false;
        field = std::move(value);
        return true;
    }

    template <class T>
    void ChangeLayout(T& field, std::type_identity_t<T> value) {
        if (Change(field, std::move(value)))
            MarkLayout();
    }

private:
    friend class RectTransform;

    mutable Ref<RectTransform> _frame;
    bool _joined = false;
};

// Fades, locks or lets taps through everything on and below its object. Groups inside each other multiply.
class CanvasGroup : public CanvasElement {
public:
    float Alpha = 1;
    bool Interactable = true;
    bool TakesHits = true;
    bool IgnoreParents = false;

    static void Describe(Fields<CanvasGroup>& f);

    // What holds for an object, by its own groups and its ancestors'.
    static GroupState StateOf(const SceneObject* object);

    void ApplyTo(GroupState& state) const override;
    void OnFieldsChanged() override {}
};

} // namespace corvane
