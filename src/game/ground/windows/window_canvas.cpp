/*
 * Binds the canvas's layer nodes to named fields and finds the live canvas on demand, keeping it
 * in a static shared by all callers.
 */
#include "game/ground/windows/window_canvas.h"

#include "base/fields/fields.h"
#include "engine/scene/world.h"

namespace corvane {

void WindowCanvas::Describe(Fields<WindowCanvas>& f) {
    f("Screens", &WindowCanvas::_screensRectTransform).Required();
    f("OrphanWindows", &WindowCanvas::_orphanWindowsTransform).Required();
    f("Overlays", &WindowCanvas::_overlayTransform).Required();
    f("OverlayWindows", &WindowCanvas::_overlayWindowsTransform).Required();
    f("DefaultOverlays", &WindowCanvas::_defaultOverlays);
    f("OverTop", &WindowCanvas::_overTopTransform).Required();
}

const Registered<WindowCanvas> registered;

Ref<WindowCanvas> WindowCanvas::Current() {
    // A miss caches null, so the next call searches again; a canvas already being destroyed is
    // likewise looked up afresh.
    if (!_current || _current->IsBeingDestroyed())
        _current = World::Current().FindComponent<WindowCanvas>(Inactive::Include);
    return _current;
}

} // namespace corvane
