#pragma once

#include "engine/canvas/controls/slider.h"

namespace corvane {

// What happens at the ends of the content.
enum class ScrollMovement { Unrestricted, Elastic, Clamped };
CORVANE_ENUM(ScrollMovement, Unrestricted, Elastic, Clamped)

// Moves its content within a viewport, by dragging, the wheel and scroll bars. Flung content glides on, and past an
// elastic end it springs back. It does not cut what it shows: the viewport has a mask for that. It runs on unscaled
// time. A subclass that overrides a hook or a handler calls the base's.
class ScrollView : public CanvasElement, public IDragHandler, public IWheelHandler {
public:
    Ref<RectTransform> Content;
    bool Horizontal = false;
    bool Vertical = true;
    ScrollMovement Movement = ScrollMovement::Elastic;
    float Elasticity = 0.1f; // About the seconds that springing back takes.
    bool Inertia = true;
    float Deceleration = 0.135f; // The share of the speed that is left after a second.
    float WheelStep = 96;        // Units for each notch.
    Ref<ScrollBar> HorizontalBar;
    Ref<ScrollBar> VerticalBar;
    bool HideIdleBars = true; // While everything is in view.

    // The normalized position, in each frame in which the content has moved or changed its size, whoever did that.
    Signal<Vector2> Scrolled;

    static void Describe(Fields<ScrollView>& f);

    // Unless one is stated, its own rectangle.
    RectTransform& Viewport() const { return _viewport ? *_viewport : Frame(); }

    // (0, 0) shows the lower left corner of the content and (1, 1) the upper right, so the top of a list is y = 1.
    // Setting it brings the layouts up to date first, and stops the movement along that axis.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    void SetNormalizedPosition(int axis, float position);

    // Of the content, in units a second.
    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = _wheelLeft = {}; }
    bool IsDragging() const { return _dragPointer.has_value(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnLateTick() override;
    std::optional<Rect> HitArea() const override { return Frame().LocalRect(); }

    void OnDragPossible(PointerEvent& event) override;
    bool WantsDrag(Vector2 movement) const override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnWheel(PointerEvent& event) override;

private:
    // The view and the content, in the space in which the content moves. Content smaller than the view is padded to it.
    struct Extents {
        Rect View;
        Rect Content;

        bool operator==(const Extents&) const = default;
        Vector2 Hidden() const { return Content.Size() - View.Size(); }
        Vector2 Normalized() const;
        // How far the content, once shifted, would lie past its ends.
        Vector2 Overshoot(Vector2 shift = {}) const;
    };

    Extents Measure() const;
    Vector2 OnAxes(Vector2 vector) const { return {Horizontal ? vector.x : 0, Vertical ? vector.y : 0}; }
    // How far the content follows a movement of the finger.
    Vector2 Resist(Vector2 movement) const;
    void Shift(Vector2 shift) const;
    void TrackDragSpeed(float delta);
    void Glide(float delta);
    void FollowWheel(float delta);
    void Publish();
    void ShowOnBar(ScrollBar& bar, int axis, const Extents& extents) const;

    Ref<RectTransform> _viewport;
    Vector2 _velocity;
    Vector2 _wheelLeft;
    std::optional<int> _dragPointer;
    Vector2 _dragged; // Since the last tick.
    std::optional<Extents> _published;
};

} // namespace corvane
