#pragma once

#include "base/signal.h"
#include "engine/scene/component.h"
#include "game/ground/windows/i_window_animation.h"

namespace corvane {

class Camera;
class Canvas;
struct ServerStatus;
class RectTransform;

// Fits the main panel into the safe area of the screen when the player has the cut-out setting on.
class CanvasAspectUpdater final : public Component {
public:
    static void Describe(Fields<CanvasAspectUpdater>& f);

    // Whether the panel was shrunk, which the cut-out bars follow. Decided once.
    bool CanvasScaled() const { return _canvasScaled; }

private:
    void OnCreate() override;

    Ref<RectTransform> _mainPanel;
    bool _canvasScaled = false;
};

// Publishes the canvases of the scene's interface root to the whole process, and tells waiting code once they are
// there. Check Initialized before subscribing: a root that is already up raises nothing.
class UIRoot final : public Component {
public:
    static inline Signal<> InitializeComplete;

    static void Describe(Fields<UIRoot>& f);

    static bool Initialized() { return _initialized; }
    static const Ref<Canvas>& RootCanvas() { return _rootCanvasStatic; }
    static const Ref<Canvas>& FlyIconCanvas() { return _flyIconCanvasStatic; }
    // The canvas finds its own hits, so the hit tester is the root canvas.
    static const Ref<Canvas>& RootGraphicRaycaster() { return _rootRaycasterStatic; }
    static const Ref<corvane::CanvasAspectUpdater>& CanvasAspectUpdater() { return _aspectUpdaterStatic; }

private:
    void OnCreate() override;
    void OnDestroy() override;

    static inline bool _initialized = false;
    static inline Ref<Canvas> _rootCanvasStatic;
    static inline Ref<Canvas> _flyIconCanvasStatic;
    static inline Ref<Canvas> _rootRaycasterStatic;
    static inline Ref<corvane::CanvasAspectUpdater> _aspectUpdaterStatic;

    Ref<Canvas> _rootCanvas;
    Ref<Canvas> _flyIconCanvas;
    Ref<Canvas> _rootGraphicRaycaster;
    Ref<corvane::CanvasAspectUpdater> _rootCanvasScaler;
};

// Keeps an object that hangs in front of a perspective camera at the apparent size of the root canvas.
class OrhpansScaler final : public Component {
public:
    static void Describe(Fields<OrhpansScaler>& f);

private:
    void OnTick() override;

    Ref<Camera> _camera;
};

// A window outside the window manager's stack that owns the back key while it is enabled.
class SystemWindow : public Component, public IHotkeyHandler {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Puts system windows on top of every canvas, where they survive scene loads.
class SysWindowUtils {
public:
    // The loading canvas, else the highest in sorting layer and order; of equals, the first found.
    static Ref<Canvas> FindTopmostCanvas();
    static Ref<SceneObject> CreateWindowOnTop(const Ref<SceneObject>& goPrefab);
    // Without a canvas the window goes under a canvas of its own, named `fallbackName`, a frame later.
    static Ref<SceneObject> CreateWindowOnCanvas(const Ref<SceneObject>& goPrefab, const Ref<Canvas>& canvas,
                                                 std::string_view fallbackName = "ErrorWinCanvas");
    // The technical-works window for the status; none before the system windows are there.
    static Ref<SceneObject> ShowTechWorkWindow(const ServerStatus& status);
};

} // namespace corvane
