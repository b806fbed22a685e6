#include "game/ground/windows/window_manager.h"

#include "engine/canvas/events/event_system.h"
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
    ReportInputLock();
}

void WindowManager::InputUnLock(const Holder& holder) {
    _inputLock.Remove(holder);
    ReportInputLock();
}

void WindowManager::ResetInputLock() {
    _inputLock.Reset();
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
    if (_inputLock.IsSet())
        input->LockUIInput(this);
    else
        input->UnLockUIInput(this);
}

} // namespace corvane
