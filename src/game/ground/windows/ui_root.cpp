/*
 * Fits the interface to the screen and gives other code access to its canvases. UIRoot copies its
 * own references into statics when it is created, and OrhpansScaler reads the root canvas back
 * from there on each tick to size its node. CanvasAspectUpdater does its work once, at creation.
 * SysWindowUtils finds a parent by searching the world's canvases instead of asking UIRoot, so it
 * can place a window even when no root is up.
 */
#include "game/ground/windows/ui_root.h"

#include "base/fields/fields.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/screen.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/constants.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/windows/i_system_windows.h"
#include "game/ground/windows/i_window_manager.h"

#include <cmath>

namespace corvane {

// An offset of the safe area up to this size counts as none.
constexpr float SafeAreaTolerance = 1e-5f;

void CanvasAspectUpdater::Describe(Fields<CanvasAspectUpdater>& f) {
    f("MainPanel", &CanvasAspectUpdater::_mainPanel).Required();
}

void UIRoot::Describe(Fields<UIRoot>& f) {
    f("RootCanvas", &UIRoot::_rootCanvas).Required();
    f("FlyIconCanvas", &UIRoot::_flyIconCanvas);
    f("RootGraphicRaycaster", &UIRoot::_rootGraphicRaycaster);
    f("RootCanvasScaler", &UIRoot::_rootCanvasScaler);
}

void OrhpansScaler::Describe(Fields<OrhpansScaler>& f) {
    f("Camera", &OrhpansScaler::_camera);
}

const Registered<CanvasAspectUpdater, UIRoot, OrhpansScaler, SystemWindow> registered;

void CanvasAspectUpdater::OnCreate() {
    const Ptr<Settings> settings = Settings::Instance();
    // Leaving here keeps the panel's anchors as they were and CanvasScaled false.
    if (!settings || !settings->EnableCutout())
        return;
    const Rect area = Constants::GetSafeArea();
    _canvasScaled = std::abs(area.x) > SafeAreaTolerance || std::abs(area.y) > SafeAreaTolerance;
    const Vector2 screen = Screen::Size().ToVector2();
    // Anchors are fractions of the screen. On a screen 2000 wide, an area that starts at 100 and
    // is 1800 wide gives 0.05 and 0.95.
    _mainPanel->SetAnchors({area.x / screen.x, area.y / screen.y},
                           {(area.x + area.width) / screen.x, (area.y + area.height) / screen.y});
}

void UIRoot::OnCreate() {
    _initialized = true;
    _rootCanvasStatic = _rootCanvas;
    _flyIconCanvasStatic = _flyIconCanvas;
    _rootRaycasterStatic = _rootGraphicRaycaster;
    _aspectUpdaterStatic = _rootCanvasScaler;
    // Raised last, so that handlers find the flag set and every static reference filled.
    InitializeComplete();
}

// Only the flag is reset. The static references keep their values until the next root's OnCreate,
// so Initialized is what tells whether a root is up.
void UIRoot::OnDestroy() {
    _initialized = false;
}

void OrhpansScaler::OnTick() {
    const Ref<Canvas> root = UIRoot::RootCanvas();
    if (!_camera || !root)
        return;
    const Vector3 eye = _camera->Node().Position();
    const float toCanvas = (eye - root->Node().Position()).Length();
    // A camera exactly at the canvas position would make the division below one by zero.
    if (toCanvas <= 0)
        return;
    // Apparent size falls with distance, so the scale grows with it: 50 units from the eye with
    // the canvas at 100 gives 0.5, and 200 gives 2.
    const float scale = (eye - Node().Position()).Length() / toCanvas;
    Node().SetLocalScale({scale, scale, scale});
}

void SystemWindow::OnEnable() {
    if (const Ref<IWindowManager> windows = AppController::Window())
        windows->RegisterHotKeyHandler(*this);
}

void SystemWindow::OnDisable() {
    if (const Ref<IWindowManager> windows = AppController::Window())
        windows->UnregisterHotKeyHandler(*this);
}

Ref<Canvas> SysWindowUtils::FindTopmostCanvas() {
    // The loading canvas outlives scene loads, and so do the windows placed on it.
    constexpr std::string_view loadingCanvas = "_loading";
    Ref<Canvas> best;
    for (const Ref<Canvas>& canvas : World::Current().FindComponents<Canvas>()) {
        // The canvas of a system window is never the parent of another, which would go when the first is closed.
        if (canvas->Node().GetComponentInParent<SystemWindow>())
            continue;
        if (canvas->Node().Name() == loadingCanvas)
            return canvas;
        // Pairs compare the layer first, so layer 2 with order 0 beats layer 1 with order 99. The
        // strict comparison keeps the earlier canvas on a tie.
        if (!best ||
            std::pair(canvas->SortingLayer, canvas->SortingOrder) > std::pair(best->SortingLayer, best->SortingOrder))
            best = canvas;
    }
    return best;
}

Ref<SceneObject> SysWindowUtils::CreateWindowOnTop(const Ref<SceneObject>& goPrefab) {
    return CreateWindowOnCanvas(goPrefab, FindTopmostCanvas());
}

Ref<SceneObject> SysWindowUtils::ShowTechWorkWindow(const ServerStatus& status) {
    return ISystemWindows::Current ? ISystemWindows::Current->ShowTechWorks(status, {}) : nullptr;
}

Ref<SceneObject> SysWindowUtils::CreateWindowOnCanvas(const Ref<SceneObject>& goPrefab, const Ref<Canvas>& canvas,
                                                      std::string_view fallbackName) {
    if (!goPrefab)
        return nullptr;
    const Ref<SceneObject> window = Instantiate(goPrefab);
    window->KeepAcrossScenes();
    if (canvas) {
        window->SetParent(&canvas->Node());
        return window;
    }
    const Ref<SceneObject> fallback = SceneObject::Create(std::string(fallbackName));
    fallback->AddComponent<Canvas>();
    // The caller gets the window back before it has this parent. The move is skipped if the
    // fallback is gone by the next frame.
    Global::NextFrameAction({window, [window, fallback] {
                                 if (fallback)
                                     window->SetParent(fallback);
                             }});
    return window;
}

} // namespace corvane
