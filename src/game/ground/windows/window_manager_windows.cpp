/*
 * Opens, queues and closes the windows that lie over a screen, and takes the dispatches that
 * windows and screens send as they open and close. A request runs from OpenWindow into a routine
 * that either puts its data in the queue or spawns the window at once. From that moment the data
 * holds the tutorial paused, until ReleaseTutorialHold. The queue has no loop of its own: it moves
 * when a path that ends a window or a screen change calls StartNextQueued or ReleaseNextQueued.
 * Input locks are keyed by window, so a lock taken in one dispatch is undone in a later one for
 * the same window.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/window_canvas.h"
#include "game/ground/windows/window_manager.h"

namespace corvane {

// Opening

bool WindowManager::OpenWindow(PrefabId prefab, Ptr<WindowData> data, bool instant, bool queued) {
    if (!prefab.Valid())
        return false;
    // The data is passed as a copy, since it is still needed below when no reload is due. When one
    // is, the reloaded scene opens the window through OpenWindowInternal, which skips this check
    // and so cannot ask for a second reload.
    if (ReloadsForAddons(prefab, data, instant, queued))
        return true;
    OpenWindowInternal(prefab, std::move(data), instant, queued);
    return true;
}

// Only starts the routine. A prefab that fails to load shows up later in the log, after OpenWindow
// has already returned true.
void WindowManager::OpenWindowInternal(PrefabId prefab, Ptr<WindowData> data, bool instant, bool queued) {
    if (!data)
        data = Make<WindowData>();
    data->Prefab = prefab;
    Global::Recursive(OpenWindowRoutine(std::move(data), instant, queued));
}

// The hold is taken before it is known whether the window must wait, so one that sits in the queue
// pauses the tutorial too. Whatever ends the request without a window therefore has to release it.
Routine WindowManager::OpenWindowRoutine(Ptr<WindowData> data, bool instant, bool queued) {
    if (const Ref<ITutorialManager> tutorial = AppController::Tutorial())
        tutorial->PauseActive(true);
    TutorialPauseOwners.Add(data);
    data->_holdsTutorial = true;
    co_yield OpenWindow(std::move(data), instant, queued);
}

Routine WindowManager::OpenWindow(Ptr<WindowData> data, bool instant, bool queued) {
    // Stored on the data because a queued window is spawned long after this call:
    // ReleaseNextQueued reads Instant back from here.
    data->LastParameters.Instant = instant;
    data->LastParameters.Queued = queued;
    // During a screen change a queued window waits, or it would open under the screen that is left.
    if (queued && (IsQueuedWindowOpen() || _screenChangeUnderway || !_queuedWindows.empty())) {
        // A queue that is not empty is reason enough to wait, which keeps the order of requests:
        // with A waiting, B goes behind it even if nothing else is open. Registering also tries to
        // start the front entry, so B does not wait on a queue that could move.
        RegisterNextQueuedWindow(std::move(data));
        co_return;
    }
    co_yield SpawnWindow(std::move(data), instant);
}

Routine WindowManager::SpawnWindow(Ptr<WindowData> data, bool instant) {
    const Ref<SceneObject> prefab = Load(data->Prefab);
    if (!prefab) {
        Log::Error("Prefab is null");
        // No window exists yet, so no dispatch will follow to do this: the hold is released and
        // the queue moved on by hand. The same goes for a failed Instantiate below.
        ReleaseTutorialHold(*data);
        StartNextQueued();
        co_return;
    }
    Ref<SceneObject> parent;
    bool chosen = false;
    // For a popup the flags of its content decide the parent, not those of the popup's own prefab,
    // which is only the frame around it.
    if (const Ptr<Popup::Data> popup = data.As<Popup::Data>()) {
        const Ref<SceneObject> content = Load(popup->SpawnPrefab);
        if (const Ref<PopupContent> flags = content ? content->GetComponent<PopupContent>() : nullptr) {
            parent = PopupParentTransform(*flags, *data);
            // Kept apart from the parent itself, because PopupParentTransform may rightly return
            // null, and that must not send the popup through ParentTransform.
            chosen = true;
        }
    }
    if (!chosen) {
        if (!prefab->GetComponent<WindowBehaviour>())
            Log::Error("[WindowManager] WindowBehaviour is null in {0}", data->Prefab);
        parent = ParentTransform(prefab, *data);
    }
    const Ref<WindowBehaviour> window = Instantiate<WindowBehaviour>(prefab, parent);
    if (!window) {
        ReleaseTutorialHold(*data);
        StartNextQueued();
        co_return;
    }
    // DispatchWindowCancelOpen sees to the hold and the queue here, so they are not repeated as in
    // the failures above.
    if (!window->BeforeOpenInternal(*this, data)) {
        DispatchWindowCancelOpen(*window);
        co_return;
    }
    co_yield WindowBase::Open(window, instant);
}

// Null means both that the data forces nothing and that there is no canvas. Callers then go on to
// their own rules.
Ref<SceneObject> WindowManager::ForcedParent(const WindowData& data) const {
    const Ref<WindowCanvas> canvas = WindowCanvas::Current();
    if (!canvas)
        return nullptr;
    switch (data.WindowSpawnType) {
    case WindowSpawnType::Screen: return canvas->ScreensTransform();
    case WindowSpawnType::Orphan: return canvas->OrphanWindowsTransform();
    case WindowSpawnType::Overlay: return canvas->OverlayWindowsTransform();
    case WindowSpawnType::OverTop: return canvas->OverTopTransform();
    case WindowSpawnType::None: break;
    }
    return nullptr;
}

// The first rule that fits wins: forced parent, over-top, current screen, then the canvas layers.
// A window that is both over-top and a screen's child thus hangs from the over-top layer, and
// IsOverlayWindow is asked only once the screen is ruled out.
Ref<SceneObject> WindowManager::ParentTransform(const Ref<SceneObject>& windowPrefab, const WindowData& data) const {
    if (const Ref<SceneObject> forced = ForcedParent(data))
        return forced;
    const Ref<WindowCanvas> canvas = WindowCanvas::Current();
    const Ref<WindowBehaviour> window = windowPrefab->GetComponent<WindowBehaviour>();
    if (canvas && window && window->OverTopPopup())
        return canvas->OverTopTransform();
    if (_currentScreen && window && !window->IsOrphanWindow())
        return &_currentScreen->Node();
    if (canvas)
        return window && window->IsOverlayWindow() ? canvas->OverlayWindowsTransform()
                                                   : canvas->OrphanWindowsTransform();
    return nullptr;
}

Ref<SceneObject> WindowManager::PopupParentTransform(const PopupContent& content, const WindowData& data) const {
    if (const Ref<SceneObject> forced = ForcedParent(data))
        return forced;
    const Ref<WindowCanvas> canvas = WindowCanvas::Current();
    if (canvas && content.OverTopPopup())
        return canvas->OverTopTransform();
    if (_currentScreen && !content.IsOrphanWindow())
        return &_currentScreen->Node();
    if (canvas)
        return content.IsOverlayWindow() ? canvas->OverlayWindowsTransform() : canvas->OrphanWindowsTransform();
    return nullptr;
}

Ref<WindowBase> WindowManager::InstantiateWindow(WindowBase& original, const Ref<SceneObject>& parent) {
    const Ref<SceneObject> prefab = &original.Node();
    const Ref<SpawnPool> pool = original.Pool();
    // MadeAhead sends a window through its pool even while pooling is off.
    if (!pool || !(PoolEnabled() || original.MadeAhead()))
        return corvane::Instantiate(Ref<WindowBase>(&original), parent);
    const Ref<SceneObject> spawned = pool->Spawn(prefab, prefab->LocalPosition(), Quaternion::Identity, parent);
    return spawned ? spawned->GetComponent<WindowBase>() : nullptr;
}

// Dispatches

void WindowManager::DispatchWindowOpening(WindowBase& window) {
    Log::Info("[WindowManager] Opening window {0}", window.Node().Name());
    // The list a window joins is chosen apart from the node it hangs from. An over-top popup that
    // is no orphan hangs from the canvas, yet is listed as a child of the current screen and is
    // closed with it.
    if (auto* behaviour = dynamic_cast<WindowBehaviour*>(&window)) {
        // A child that comes while no screen is current lives as an orphan.
        if (behaviour->IsOrphanWindow() || !_currentScreen) {
            behaviour->Screen = nullptr;
            _orphanWindows.emplace_back(behaviour);
        } else {
            behaviour->Screen = _currentScreen;
            _currentScreen->AddChild(*behaviour);
        }
    }
    InputLock(&window);
    WindowOpening(window);
}

void WindowManager::DispatchWindowOpen(WindowBase& window) {
    Log::Info("[WindowManager] Opened window {0}", window.Node().Name());
    if (auto* screen = dynamic_cast<ScreenBehaviour*>(&window)) {
        if (!screen->ReplaceOverlays())
            OpenDefaultOverlay();
        OpenScreenOverlays(*screen);
        // With screens A and B requested in a row, B is still in the list when A opens, so the
        // flag stays and queued windows wait for B. It must be cleared before StartNextQueued,
        // which does nothing while it is set.
        if (_screenRequests.empty())
            _screenChangeUnderway = false;
        StartNextQueued();
    }
    InputUnLock(&window);
    CheckAutoWindow();
    WindowOpened(window);
}

void WindowManager::DispatchWindowClosing(WindowBase& window) {
    Log::Info("[WindowManager] Closing window {0}", window.Node().Name());
    InputLock(&window);
}

Routine WindowManager::DispatchWindowClosed(Ref<WindowBase> window) {
    Log::Info("[WindowManager] Closed window {0}", window->Node().Name());
    // Closed, it has let go of its art, and it goes at the end of the frame or once the next queued window has opened:
    // drawn meanwhile, it would have the display read again the pages that it has just let go of, for a window that
    // nobody sees. Its pool shows it again when it gives it out.
    window->Node().SetActive(false);
    if (const Ref<ScreenBehaviour> screen = window.As<ScreenBehaviour>())
        OnScreenClosed(*screen);
    else if (const Ref<WindowBehaviour> behaviour = window.As<WindowBehaviour>())
        co_yield OnWindowClosed(behaviour);
    // The wait above can last until the next queued window has opened, and this one may be
    // destroyed meanwhile. DispatchWindowLost has then undone the lock.
    if (!window)
        co_return;
    InputUnLock(window.Get());
    if (PoolEnabled())
        DestroyOrMoveToPool(&window->Node());
    else
        window->Node().Destroy();
    CheckAutoWindow();
}

Routine WindowManager::OnWindowClosed(Ref<WindowBehaviour> window) {
    Unregister(*window);
    co_yield ReleaseNextQueued();
}

void WindowManager::DispatchWindowCancelOpen(WindowBase& window) {
    Log::Info("[WindowManager] Cancel open window {0}", window.Node().Name());
    InputUnLock(&window);
    // A window that a handler closed lets go of the rest as it closes; any other would hold it for ever.
    if (window.State() == WindowState::Closing || window.State() == WindowState::Closed ||
        dynamic_cast<ScreenBehaviour*>(&window))
        return;
    Unregister(window);
    StartNextQueued();
}

// The close was refused, so the window keeps its place in the lists and its hold on the tutorial.
void WindowManager::DispatchWindowCancelClose(WindowBase& window) {
    Log::Info("[WindowManager] Cancel close window {0}", window.Node().Name());
    InputUnLock(&window);
}

void WindowManager::DispatchWindowLost(WindowBase& window) {
    // Gone after its close, while its closed dispatch waited for the next queued window: the lock's flag would drop it
    // unseen, and the input manager and the world stay locked until the next lock or unlock.
    if (window.State() == WindowState::Closed) {
        InputUnLock(&window);
        return;
    }
    // From here on this stands in for the closed dispatch that the window did not reach: lists,
    // overlays, hold, lock and queue are all settled here.
    Log::Warning("[WindowManager] Window {0} went before it closed", window.Node().Name());
    if (auto* screen = dynamic_cast<ScreenBehaviour*>(&window)) {
        CloseOverlay(screen);
        if (_currentScreen == screen)
            _currentScreen = nullptr;
    } else {
        Unregister(window);
    }
    InputUnLock(&window);
    window.ReleasePause();
    StartNextQueued();
}

void WindowManager::Unregister(WindowBase& window) {
    if (auto* behaviour = dynamic_cast<WindowBehaviour*>(&window)) {
        std::erase_if(_orphanWindows, [&](const Ref<WindowBehaviour>& orphan) { return orphan == behaviour; });
        if (behaviour->Screen)
            behaviour->Screen->RemoveChild(*behaviour);
    }
    if (const Ptr<WindowData> data = window.WindowData())
        ReleaseTutorialHold(*data);
}

// The flag makes a second call for the same data harmless. With windows A and B open, closing A
// leaves B among the owners and the tutorial stays paused; closing B resumes it.
void WindowManager::ReleaseTutorialHold(WindowData& data) {
    if (!data._holdsTutorial)
        return;
    data._holdsTutorial = false;
    TutorialPauseOwners.Remove(&data);
    if (const Ref<ITutorialManager> tutorial = AppController::Tutorial(); tutorial && !TutorialPauseOwners.IsSet())
        tutorial->PauseActive(false);
}

// The queue

Routine WindowManager::ReleaseNextQueued() {
    // Checked again although StartNextQueued has done so, because OnWindowClosed comes here
    // directly.
    if (_queuedWindows.empty() || IsQueuedWindowOpen() || _screenChangeUnderway)
        co_return;
    const Ptr<WindowData> next = _queuedWindows.front();
    _queuedWindows.pop_front();
    co_yield SpawnWindow(next, next->LastParameters.Instant);
}

void WindowManager::RegisterNextQueuedWindow(Ptr<WindowData> data) {
    _queuedWindows.push_back(std::move(data));
    StartNextQueued();
}

void WindowManager::StartNextQueued() {
    if (!_queuedWindows.empty() && !IsQueuedWindowOpen() && !_screenChangeUnderway)
        Global::Recursive(ReleaseNextQueued());
}

// These entries have no window whose closing would release their holds; dropped without this, they
// would keep the tutorial paused.
void WindowManager::DropQueue() {
    for (const Ptr<WindowData>& data : std::exchange(_queuedWindows, {}))
        ReleaseTutorialHold(*data);
}

// Closing

void WindowManager::CloseWindow(WindowBase& window, bool instant) {
    // A screen is not closed here: GoBack opens the one below it or the base menu, and that change
    // closes this one. While a change is underway GoBack ignores the call.
    if (auto* screen = dynamic_cast<ScreenBehaviour*>(&window))
        GoBack(*screen, instant);
    else
        Close(window, instant);
}

void WindowManager::Close(WindowBase& window, bool instant) {
    switch (window.State()) {
    case WindowState::Closed: return;
    // A second close does not start another routine. An instant one cuts the running animation
    // short, and any other is ignored.
    case WindowState::Closing:
        if (instant)
            window.FinishClosing();
        return;
    default: window._closing = Global::Recursive(CloseRoutine(&window, instant));
    }
}

Routine WindowManager::CloseRoutine(Ref<WindowBase> window, bool instant) {
    if (!window->BeforeCloseInternal()) {
        DispatchWindowCancelClose(*window);
        co_return;
    }
    co_yield WindowBase::Close(window, instant);
}

void WindowManager::CloseAllChildWindows(ScreenBehaviour* screen, bool instant) {
    if (!screen)
        return;
    for (const Ref<WindowBehaviour>& child : screen->Children()) {
        if (child)
            Close(*child, instant);
    }
}

void WindowManager::CloseAllOrphanWindows(bool instant) {
    // A copy, since each window that closes is erased from _orphanWindows by Unregister. Going
    // backwards closes the newest first.
    const std::vector<Ref<WindowBehaviour>> orphans = _orphanWindows;
    for (auto orphan = orphans.rbegin(); orphan != orphans.rend(); ++orphan) {
        if (*orphan)
            Close(**orphan, instant);
    }
}

// The queue goes first: AbandonScreenChanges clears the flag that holds queued windows back, and
// the closings below would otherwise start them.
void WindowManager::CloseAllWindows() {
    DropQueue();
    AbandonScreenChanges();
    // OpenScreen treats a request for this prefab as the same screen again; left set, it would
    // keep that screen from being opened anew.
    _currentScreenPrefab = PrefabId::Invalid;
    if (const Ref<ScreenBehaviour> screen = std::exchange(_currentScreen, nullptr)) {
        Close(*screen, true);
        CloseAllChildWindows(screen.Get(), true);
    }
    CloseAllOrphanWindows(true);
}

} // namespace corvane
