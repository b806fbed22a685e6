#pragma once

#include "engine/scene/component.h"
#include "game/ground/content/assets/asset_links.h"

namespace corvane {

// The layers of the interface's root into which screens, windows and overlays are spawned. From back to front:
// screens, orphan windows, overlays, overlay windows and over-top windows.
class WindowCanvas final : public Component {
public:
    static void Describe(Fields<WindowCanvas>& f);

    // The live canvas of the loaded scenes; none if there is none.
    static Ref<WindowCanvas> Current();

    const Ref<SceneObject>& ScreensTransform() const { return _screensRectTransform; }
    const Ref<SceneObject>& OrphanWindowsTransform() const { return _orphanWindowsTransform; }
    const Ref<SceneObject>& OverlayTransform() const { return _overlayTransform; }
    const Ref<SceneObject>& OverlayWindowsTransform() const { return _overlayWindowsTransform; }
    const std::vector<SceneObjectLink>& DefaultOverlays() const { return _defaultOverlays; }
    const Ref<SceneObject>& OverTopTransform() const { return _overTopTransform; }

private:
    static inline Ref<WindowCanvas> _current;

    Ref<SceneObject> _screensRectTransform;
    Ref<SceneObject> _orphanWindowsTransform;
    Ref<SceneObject> _overlayTransform;
    Ref<SceneObject> _overlayWindowsTransform;
    std::vector<SceneObjectLink> _defaultOverlays;
    Ref<SceneObject> _overTopTransform;
};

} // namespace corvane
