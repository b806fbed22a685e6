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

    void ToggleDrag(bool state) { DragToggled(state); }
    void StartDrag() { StartDragEvent(); }
    void DragClose() { ForceDragClose(); }
};

} // namespace corvane
