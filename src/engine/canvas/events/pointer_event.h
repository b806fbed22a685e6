#pragma once

#include "engine/scene/scene_object.h"

namespace corvane {

// One finger, from its landing to its lifting, as handlers see it. Positions are screen pixels.
struct PointerEvent {
    int PointerId = 0;
    Vector2 Position;
    Vector2 Delta; // Since the last frame.
    Vector2 PressPosition;
    Vector2 Wheel; // In notches; only for OnWheel.

    Ref<SceneObject> Hit;     // What lies under it now.
    Ref<SceneObject> Pressed; // Who was told of the press, and will be of the release.
    Ref<SceneObject> Dragged;
    bool IsDragging = false;
    bool MayClick = false; // A handler clears this to keep the release from being a click.
    int ClickCount = 1;    // 2 for the second of two quick presses on the same spot.
};

// An event goes to the nearest object, from the one that was hit upward, that has an enabled handler for it, and there
// to every such handler.

class IPressHandler {
public:
    virtual ~IPressHandler() = default;
    virtual void OnPointerDown(PointerEvent& event) {}
    // Wherever the finger lifts; also when a drag of something else takes the finger over, or input is blocked.
    virtual void OnPointerUp(PointerEvent& event) {}
    // The finger slides off the object, or back onto it.
    virtual void OnPointerExit(PointerEvent& event) {}
    virtual void OnPointerEnter(PointerEvent& event) {}
};

class IClickHandler {
public:
    virtual ~IClickHandler() = default;
    virtual void OnClick(PointerEvent& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    // At the press, which may yet turn out to be a tap.
    virtual void OnDragPossible(PointerEvent& event) {}
    // False offers a drag that sets out this way to the handlers further up; if none wants it, it stays here.
    virtual bool WantsDrag(Vector2 movement) const { return true; }
    virtual void OnBeginDrag(PointerEvent& event) {}
    virtual void OnDrag(PointerEvent& event) {}
    virtual void OnEndDrag(PointerEvent& event) {}
};

class IWheelHandler {
public:
    virtual ~IWheelHandler() = default;
    virtual void OnWheel(PointerEvent& event) = 0;
};

} // namespace corvane
