#include "game/ground/windows/window_manager.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/services/nuvra_manager.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/ground/windows/window_canvas.h"
#include "game/ground/windows/window_transition.h"

namespace corvane {

void WindowManager::Declare(Dependencies& needs) {
    needs.Inject(_timeManager, "_timeManager");
    needs.Inject(_connectionManager, "_connectionManager");
}

void WindowManager::Init(IContainer&, Action ready) {
    _currentScreen = nullptr;
    if (const Ref<IPoolManager> pools = AppController::Pool()) {
        _commonUIPool = pools->CommonUIPool();
        _commonUIPool->SetSingleton(true);
    }
    NuvraManager::Instance().OnNotificationClickAction.Add(this, &WindowManager::OpenAsNotification);
    ready();
    SetPoolEnabled(PoolEnabled());
}

void WindowManager::OnShutdown() {
    NuvraManager::Instance().OnNotificationClickAction.RemoveAll(this);
    if (const Ref<IInputManager> input = AppController::Input()) {
        input->TouchBeginEvent.RemoveAll(this);
        input->TouchEndEvent.RemoveAll(this);
    }
    Global::Stop(_heldTapDelivery);
    // The one taken at start-up: the pool manager may have let go of its register already.
    if (const Ref<SpawnPool> common = std::exchange(_commonUIPool, nullptr))
        common->SetSingleton(false);
    ResetInputLock();
    CloseAllWindows();
    for (const WindowsOverlay& entry : _currentOverlays) {
        for (const Ref<SceneObject>& overlay : entry.Overlays) {
            if (overlay)
                DestroyOrMoveToPool(overlay);
        }
    }
    _orphanWindows.clear();
    _currentOverlays.clear();
    _queuedWindows.clear();
    _screensStack.clear();
    _registeredWindows.clear();
    // What a run leaves here would otherwise reach the next one, whose managers are new.
    WindowBase::LastLobbyWindow = nullptr;
    TutorialPauseOwners.Reset();
}

// The tap is forgotten once its screen is open, or every later start would open it again.
void WindowManager::OpenAsNotification(const NuvraNotification& notification) {
    const Ptr<WindowData> data = NotificationWindowData ? NotificationWindowData(notification) : nullptr;
    if (!data)
        return;
    NuvraManager::Instance().ForgetClickedNotification();
    OpenScreen(data->Prefab, data, false, true);
}

bool WindowManager::PoolEnabled() {
    const Ptr<Settings> settings = Settings::Instance();
    return settings && settings->UiPoolEnabled();
}

void WindowManager::SetPoolEnabled(bool enabled) {
    if (const Ptr<Settings> settings = Settings::Instance())
        settings->SetUiPoolEnabled(enabled);
    // Only a pool that exists is switched: making one here would tie it to the scene of the moment, and windows and
    // overlays ask PoolEnabled before they spawn from it anyway.
    if (const Ref<IPoolManager> pools = AppController::Pool()) {
        for (const Ref<SpawnPool>& pool : pools->Pools()) {
            if (pool && pool->PoolName == IPoolManager::UIPoolName)
                pool->SetShutdown(!enabled);
        }
    }
}

// Queries

bool WindowManager::IsAnyWindowOpen(const std::function<bool(PrefabId)>& exclude) const {
    if (_currentScreen && _currentScreen->HasChilds(exclude))
        return true;
    return std::ranges::any_of(_orphanWindows, [&](const Ref<WindowBehaviour>& window) {
        return window && window->WindowData() && !exclude(window->WindowData()->Prefab);
    });
}

bool WindowManager::IsQueuedWindowOpen() const {
    if (_currentScreen && _currentScreen->HasQueuedChilds())
        return true;
    return std::ranges::any_of(_orphanWindows,
                               [](const Ref<WindowBehaviour>& window) { return window && window->IsQueued(); });
}

Ref<WindowBehaviour> WindowManager::GetOrphanWindow(PrefabId prefab) const {
    for (const Ref<WindowBehaviour>& window : _orphanWindows) {
        if (window && window->WindowData() && window->WindowData()->Prefab == prefab)
            return window;
    }
    return nullptr;
}

std::vector<Ref<WindowBehaviour>> WindowManager::OpenedWindows() const {
    if (!_currentScreen)
        return {};
    std::vector<Ref<WindowBehaviour>> windows = _currentScreen->Children();
    for (const Ref<WindowBehaviour>& window : _orphanWindows) {
        if (window)
            windows.push_back(window);
    }
    return windows;
}

// Hot keys

IHotkeyHandler* WindowManager::HotKeysUsedLast() const {
    for (auto system = _systemWindows.rbegin(); system != _systemWindows.rend(); ++system) {
        if (*system)
            return system->Get();
    }
    for (auto orphan = _orphanWindows.rbegin(); orphan != _orphanWindows.rend(); ++orphan) {
        if (*orphan && (*orphan)->UseHotkeys())
            return (*orphan)->Node().GetComponent<IHotkeyHandler>().Get();
    }
    return _currentScreen ? _currentScreen->HotKeysUsedLast() : nullptr;
}

void WindowManager::RegisterHotKeyHandler(IHotkeyHandler& systemWindow) {
    _systemWindows.emplace_back(&systemWindow);
}

void WindowManager::UnregisterHotKeyHandler(IHotkeyHandler& systemWindow) {
    const auto found = std::ranges::find(_systemWindows, &systemWindow);
    if (found != _systemWindows.end())
        _systemWindows.erase(found);
}

// Input lock

void WindowManager::InputLock(const Holder& holder) {
    _inputLock.Add(holder);
    WatchTaps();
    ReportInputLock();
}

void WindowManager::InputUnLock(const Holder& holder) {
    _inputLock.Remove(holder);
    ReportInputLock();
}

void WindowManager::ResetInputLock() {
    _inputLock.Reset();
    _heldTap.reset();
    ReportInputLock();
}

// The world's taps wait for it too: a map point, or a turret position whose taps a screen lays on as its stage comes
// in, would act for a screen that is going or not yet there, or ask for a second screen in the middle of the change.
// Only this lock holds the world; its own handlers read the canvas switch and the tutorial's lock themselves.
void WindowManager::ReportInputLock() {
    if (World* world = World::Find()) {
        if (_inputLock.IsSet())
            world->Get<EventSystem>().BlockWorld(this);
        else
            world->Get<EventSystem>().UnblockWorld(this);
    }
    const Ref<IInputManager> input = AppController::Input();
    if (!input)
        return;
    if (_inputLock.IsSet()) {
        input->LockUIInput(this);
        return;
    }
    input->UnLockUIInput(this);
    // In the next frame: the window that has just opened runs its own steps after its open dispatch first.
    if (_heldTap && !_heldTapDelivery)
        _heldTapDelivery = Global::Launch(DeliverHeldTap());
}

// A window is drawn from the first frame of its opening, and a player taps what is drawn: a screen that comes with a
// change of scene, whose first frames are long, can take seconds to open. The input manager's events come whatever
// the lock, so that the taps it holds back are still seen here. The manager's signals are cleared at each restart.
void WindowManager::WatchTaps() {
    const Ref<IInputManager> input = AppController::Input();
    if (!input)
        return;
    input->TouchBeginEvent.Remove(this, &WindowManager::OnTouchBegin);
    input->TouchBeginEvent.Add(this, &WindowManager::OnTouchBegin);
    input->TouchEndEvent.Remove(this, &WindowManager::OnTouchEnd);
    input->TouchEndEvent.Add(this, &WindowManager::OnTouchEnd);
}

std::vector<Ref<WindowBase>> WindowManager::OpeningWindows() const {
    std::vector<Ref<WindowBase>> opening;
    if (_currentScreen && _currentScreen->State() == WindowState::Opening)
        opening.emplace_back(_currentScreen.Get());
    for (const Ref<WindowBehaviour>& window : OpenedWindows())
        if (window && window->State() == WindowState::Opening)
            opening.emplace_back(window.Get());
    return opening;
}

// Only what was opening when the finger came down: a window that the tap itself opens, on its release, is no target.
void WindowManager::OnTouchBegin(Vector2 point) {
    _touchBegan = point;
    _openingAtPress.clear();
    if (_inputLock.IsSet() && !_inputLock.IsHeldBy(this))
        _openingAtPress = OpeningWindows();
}

// Held only when nothing but openings hold the lock: the fader of a change of screen, a sub-scene's load or a closing
// window mean that what is under the finger is on its way out. Of the buttons under the point, the last one drawn.
void WindowManager::OnTouchEnd(Vector2 point) {
    const std::vector<Ref<WindowBase>> pressed = std::exchange(_openingAtPress, {});
    if (!_inputLock.IsSet())
        return;
    _heldTap.reset();
    if (_inputLock.IsHeldBy(this) || Vector2::Distance(point, _touchBegan) > EventSystem::DragThreshold())
        return;
    for (const Ref<WindowBehaviour>& window : OpenedWindows())
        if (window && window->State() == WindowState::Closing)
            return;
    for (const Ref<WindowBase>& window : pressed) {
        if (!window || window->State() != WindowState::Opening)
            continue;
        for (const Ref<Button>& button : window->Node().GetComponentsInChildren<Button>()) {
            const RectTransform* rect = RectTransform::On(button->Node());
            if (button->Node().IsActiveInHierarchy() && rect && rect->ScreenRect().Contains(point))
                _heldTap = HeldTap{point, button, window};
        }
    }
}

Routine WindowManager::DeliverHeldTap() {
    co_yield NextFrame();
    const std::optional<HeldTap> tap = std::exchange(_heldTap, std::nullopt);
    if (!tap || _inputLock.IsSet() || !tap->Target || !tap->Window || tap->Window->State() != WindowState::Open ||
        !tap->Target->Node().IsActiveInHierarchy())
        co_return;
    // What has come over the point since, a popup among them, takes it.
    const Ref<SceneObject> hit = EventSystem::Get().HitAt(tap->Point);
    if (!hit || hit->GetComponentInParent<WindowBase>() != tap->Window)
        co_return;
    Log::Info("[WindowManager] A tap during the opening of {0} reaches {1}", tap->Window->Node().Name(),
              tap->Target->Node().Name());
    tap->Target->Click();
}

} // namespace corvane
