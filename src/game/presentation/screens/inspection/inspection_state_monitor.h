#pragma once

#include "base/signal.h"
#include "game/ground/app/container/manager.h"

namespace corvane {

// What the inspection screen's parts tell each other: which object is inspected, and how its panels are dragged.
// One lives for each scene.
class InspectionStateMonitor final : public Object, public ISceneInstant {
public:
    Signal<const Ptr<Object>&, bool> ObjectChanged; // The object, and whether to animate.
    Signal<> ForceDragClose;
    Signal<bool> DragToggled;
    Signal<> StartDragEvent;

    const Ptr<Object>& CurrentObject() const { return _object; }
    // Tells of a new object, or of the same one again when forced.
    void SetCurrentObject(const Ptr<Object>& object, bool animate, bool forceChange) {
        if (object == _object && !forceChange)
            return;
        _object = object;
        ObjectChanged(object, animate);
    }

    void ToggleDrag(bool state) { DragToggled(state); }
    void StartDrag() { StartDragEvent(); }
    void DragClose() { ForceDragClose(); }

private:
    Ptr<Object> _object;
};

} // namespace corvane
