#pragma once

#include "game/ground/engine_utils/flag.h"
#include "game/ground/windows/screen_behaviour.h"

#include <deque>

namespace corvane {

class IConnectionManager;
class ITimeManager;
struct NuvraNotification;
class PopupContent;

// The overlays that one screen brought, or the canvas's default ones when it has no owner.
struct WindowsOverlay {
    Ref<ScreenBehaviour> Owner;
    bool HasOwner = false;
    std::vector<Ref<SceneObject>> Overlays;
};

// Opens and closes every screen, window and popup. A child window belongs to the current screen and closes with it; an
// orphan stays until it is closed itself. Queued windows open one at a time, oldest first. Each opening and closing is
// a routine that runs inline until it waits for an animation or a fade.
//
// A screen change is under way from its acceptance until its screen is Open. Changes run one at a time, in the order of
// their requests; meanwhile the queue releases nothing and no window opens by itself.
class WindowManager final : public Object, public IWindowManagerInternal {
public:
    // The data of the windows whose opening keeps the tutorial paused.
    static inline Flag TutorialPauseOwners;
    // The window that a tapped notification asks for, or null. The notifications' own code plugs it in.
    static inline Ptr<WindowData> (*NotificationWindowData)(const NuvraNotification& notification) = nullptr;

    // Windows come from their pools, and overlays from theirs. Stored in the local settings.
    static bool PoolEnabled();
    static void SetPoolEnabled(bool enabled);

    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    bool IsAnyWindowOpen(const std::function<bool(PrefabId)>& exclude) const override;
    Ref<ScreenBehaviour> CurrentScreen() const override { return _currentScreen; }
    std::vector<Ref<WindowBehaviour>> OpenedWindows() const override;
    void CheckAutoWindow() override;
    Ref<WindowBehaviour> GetOrphanWindow(PrefabId prefab) const override;
    bool IsQueuedWindowOpen() const;

    bool OpenScreen(PrefabId prefab, Ptr<WindowData> data, bool instant, bool pushCurrentToStack) override;
    void ClearScreenStack() override { _screensStack.clear(); }
    void ForgetScreenBelow(WindowData& data) override;
    bool OpenWindow(PrefabId prefab, Ptr<WindowData> data, bool instant, bool queued) override;
    void CloseWindow(WindowBase& window, bool instant) override;
    void CloseAllWindows() override;
    void CloseAllChildWindows(ScreenBehaviour* screen, bool instant) override;
    void CloseAllOrphanWindows(bool instant) override;

    IHotkeyHandler* HotKeysUsedLast() const override;
    void RegisterHotKeyHandler(IHotkeyHandler& systemWindow) override;
    void UnregisterHotKeyHandler(IHotkeyHandler& systemWindow) override;
    bool IsInputLocked() const override { return _inputLock.IsSet(); }

    void RegisterAutoWindow(PrefabId window, Ptr<OpenRuleDynamicWindow> data) override;
    Ptr<OpenRuleDynamicWindow> RegisterAutoWindow(PrefabId window, const OpenRuleData& openRule,
                                                  Ptr<WindowData> data) override;
    void UnregisterAutoWindow(const Ptr<OpenRuleDynamicWindow>& data) override;

    void DispatchWindowOpening(WindowBase& window) override;
    void DispatchWindowOpen(WindowBase& window) override;
    void DispatchWindowClosing(WindowBase& window) override;
    Routine DispatchWindowClosed(Ref<WindowBase> window) override;
    void DispatchWindowLost(WindowBase& window) override;
    void OpenSubScene(ScreenBehaviour& screen, ConfigId<SceneConfig> sceneId,
                      Callback<void(Ref<SubScene>)> callback) override;

    // A copy of the template's T under the parent, or one from its pool.
    template <class T>
    static Ref<T> Instantiate(const Ref<SceneObject>& prefab, const Ref<SceneObject>& parent) {
        const Ref<T> original = prefab->GetComponent<T>();
        if (!original) {
            Log::Error("Prefab '{0}' is not {1}.", prefab->Name(), TypeName(typeid(T)));
            return nullptr;
        }
        return InstantiateWindow(*original, parent).template As<T>();
    }

    bool IsScreenChangeUnderway() const { return _screenChangeUnderway; }
    size_t QueuedWindowCount() const { return _queuedWindows.size(); }
    const std::vector<Ptr<WindowData>>& ScreensStack() const { return _screensStack; }

private:
    struct ScreenRequest {
        PrefabId Prefab;
        Ptr<WindowData> Data;
        bool PushCurrentToStack = false;
    };

    static Ref<WindowBase> InstantiateWindow(WindowBase& original, const Ref<SceneObject>& parent);

    // Windows
    void OpenWindowInternal(PrefabId prefab, Ptr<WindowData> data, bool instant, bool queued);
    Routine OpenWindowRoutine(Ptr<WindowData> data, bool instant, bool queued);
    Routine OpenWindow(Ptr<WindowData> data, bool instant, bool queued);
    Routine SpawnWindow(Ptr<WindowData> data, bool instant);
    Ref<SceneObject> ParentTransform(const Ref<SceneObject>& windowPrefab, const WindowData& data) const;
    Ref<SceneObject> ForcedParent(const WindowData& data) const;
    Ref<SceneObject> PopupParentTransform(const PopupContent& content, const WindowData& data) const;
    void Close(WindowBase& window, bool instant);
    Routine CloseRoutine(Ref<WindowBase> window, bool instant);
    Routine OnWindowClosed(Ref<WindowBehaviour> window);
    void DispatchWindowCancelOpen(WindowBase& window);
    void DispatchWindowCancelClose(WindowBase& window);
    // Lets go of the list entry and the tutorial hold of a window that is gone or never came.
    void Unregister(WindowBase& window);
    void ReleaseTutorialHold(WindowData& data);
    // Opens the oldest waiting window when no queued one is open and no screen change is under way.
    Routine ReleaseNextQueued();
    void RegisterNextQueuedWindow(Ptr<WindowData> data);
    void StartNextQueued();
    void DropQueue();

    // Screens
    bool OpenScreenInternal(PrefabId prefab, Ptr<WindowData> data, bool instant, bool pushCurrentToStack);
    Routine RunScreenChanges();
    Routine OpenScreenRoutine(ScreenRequest request);
    bool NeedExcludeTransition(PrefabId toPrefab) const;
    void OnScreenClosed(ScreenBehaviour& screen);
    void GoBack(ScreenBehaviour& screen, bool instant);
    bool ReconnectIsDue(PrefabId prefab) const;
    void EndScreenChange();
    static void Launch(Routine routine);
    void AbandonScreenChanges();
    // For the screen that asks: it holds the sub-scene's pages, whichever screen is current by the time it shows.
    Routine OpenSubSceneRoutine(Ref<ScreenBehaviour> screen, ConfigId<SceneConfig> sceneId,
                                Callback<void(Ref<SubScene>)> callback);
    bool SceneReloadDue(PrefabId prefab) const;
    bool ReloadsForAddons(PrefabId prefab, const Ptr<WindowData>& data) const;
    bool ReloadsForAddons(PrefabId prefab, Ptr<WindowData> data, bool instant, bool queued);
    static bool AllowRestoreWindow(const Ref<WindowBehaviour>& window);

    // Windows that open by themselves
    bool IsLobby() const;
    const OpenRuleData* GetNextWindow() const;
    Ptr<OpenRuleDynamicWindow> CheckWindowWithData(const OpenRuleData* nextWindow) const;
    bool CheckCurrentRule(const OpenRuleData& windowRule, uint32_t currentPriority) const;

    // A tapped notification that names a window opens it over the current screen.
    void OpenAsNotification(const NuvraNotification& notification);

    // Overlays
    void OpenDefaultOverlay();
    void OpenScreenOverlays(ScreenBehaviour& screen);
    void OpenOverlay(ScreenBehaviour* owner, const Ref<SceneObject>& prefab);
    static Ref<SceneObject> Spawn(ScreenBehaviour* owner, const Ref<SceneObject>& prefab);
    void CloseOverlay(ScreenBehaviour* owner);

    // The lock on the interface's input, which the input manager sees as a single holder.
    void InputLock(const Holder& holder);
    void InputUnLock(const Holder& holder);
    void ResetInputLock();
    void ReportInputLock();

    Ref<ITimeManager> _timeManager;
    Ref<SpawnPool> _commonUIPool;
    Ref<IConnectionManager> _connectionManager;
    std::vector<WindowsOverlay> _currentOverlays;
    Flag _inputLock;
    std::vector<Ref<WindowBehaviour>> _orphanWindows;
    std::deque<Ptr<WindowData>> _queuedWindows;
    std::map<uint32_t, std::vector<Ptr<OpenRuleDynamicWindow>>> _registeredWindows; // In registration order.
    std::vector<Ptr<WindowData>> _screensStack;                                     // The newest last.
    std::vector<Ref<IHotkeyHandler>> _systemWindows;
    PrefabId _currentScreenPrefab;
    Ref<ScreenBehaviour> _currentScreen;
    ConfigId<SceneConfig> _openSceneId;
    Callback<void(Ref<SubScene>)> _openSceneCallback;

    std::deque<ScreenRequest> _screenRequests;
    RoutineHandle _screenChange;
    std::vector<RoutineHandle> _subSceneLoads;
    bool _screenChangeUnderway = false;
    bool _runningScreenChanges = false;
    bool _checkingAutoWindow = false;
};

} // namespace corvane
