#pragma once

#include "base/routine.h"
#include "base/signal.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/content/assets/asset_id.h"
#include "game/ground/content/configs/config_link.h"
#include "game/ground/windows/i_window_animation.h"
#include "game/ground/windows/open_rule_dynamic_window.h"
#include "game/ground/windows/presenter.h"

#include <functional>

namespace corvane {

class SceneConfig;
class SceneObject;
class ScreenBehaviour;
class SubScene;
class WindowBase;
class WindowBehaviour;
class WindowData;

using PrefabId = AssetId<SceneObject>;

// The one service through which every screen, window and popup opens and closes. A window is named by the id of its
// template; its data may be any record derived from WindowData, or none.
//
//     AppController::Window()->OpenWindow(UIPrefabConfig::Instance()->Popup, data, false, true);
class IWindowManager : public IManager {
public:
    Signal<WindowBase&> WindowOpening; // A window or a screen has become Opening.
    Signal<WindowBase&> WindowOpened;  // And Open.

    // Some child of the current screen or some orphan is alive, of a template that `exclude` does not exclude.
    virtual bool IsAnyWindowOpen(const std::function<bool(PrefabId)>& exclude) const = 0;
    virtual Ref<ScreenBehaviour> CurrentScreen() const = 0;
    // The current screen's children, oldest first, and then the orphans; nothing while no screen is current.
    virtual std::vector<Ref<WindowBehaviour>> OpenedWindows() const = 0;
    // Opens what the automatic rules want now, if anything.
    virtual void CheckAutoWindow() = 0;
    virtual Ref<WindowBehaviour> GetOrphanWindow(PrefabId prefab) const = 0;

    // False for an invalid id, a template that is no screen, or a restart in its place. `pushCurrentToStack` lets the
    // back key return to the screen that is left.
    virtual bool OpenScreen(PrefabId prefab, Ptr<WindowData> data = nullptr, bool instant = false,
                            bool pushCurrentToStack = true) = 0;
    virtual void ClearScreenStack() = 0;
    // The screen that the opening of this screen left to the stack is no way back any more: it leaves the stack, or is
    // not pushed when it is still closing. A screen that another one has taken the place of for good (a battle) asks
    // it.
    virtual void ForgetScreenBelow(WindowData& data) = 0;
    // True once the request is taken: the window may still wait in the queue, fail to load or be cancelled.
    virtual bool OpenWindow(PrefabId prefab, Ptr<WindowData> data = nullptr, bool instant = false,
                            bool queued = false) = 0;
    // For a screen: go back.
    virtual void CloseWindow(WindowBase& window, bool instant = false) = 0;
    // Also before Init, since a restart can come at any time.
    virtual void CloseAllWindows() = 0;
    virtual void CloseAllChildWindows(ScreenBehaviour* screen, bool instant) = 0;
    virtual void CloseAllOrphanWindows(bool instant) = 0;

    // Whom the back key belongs to now.
    virtual IHotkeyHandler* HotKeysUsedLast() const = 0;
    virtual void RegisterHotKeyHandler(IHotkeyHandler& systemWindow) = 0;
    virtual void UnregisterHotKeyHandler(IHotkeyHandler& systemWindow) = 0;

    // A rule that opens a window by itself on the screen `window`, where unregistering looks for it. Each checks at
    // once.
    virtual void RegisterAutoWindow(PrefabId window, Ptr<OpenRuleDynamicWindow> data) = 0;
    virtual Ptr<OpenRuleDynamicWindow> RegisterAutoWindow(PrefabId window, const OpenRuleData& openRule,
                                                          Ptr<WindowData> data) = 0;
    // The same for a view whose presenter is given; `setup` may fill in the rest of its data.
    template <class TView>
    Ptr<OpenRuleDynamicWindow> RegisterAutoView(PrefabId window, const OpenRuleData& openRule,
                                                Ptr<IWindowPresenter<TView>> presenter,
                                                const std::function<void(WindowViewData<TView>&)>& setup = {}) {
        const Ptr<WindowViewData<TView>> data = Make<WindowViewData<TView>>(std::move(presenter));
        if (setup)
            setup(*data);
        return RegisterAutoWindow(window, openRule, data);
    }
    virtual void UnregisterAutoWindow(const Ptr<OpenRuleDynamicWindow>& data) = 0;

    // Whether a window or a screen change holds the interface's input.
    virtual bool IsInputLocked() const = 0;
};

// The side of the manager that windows call while they open and close.
class IWindowManagerInternal : public IWindowManager {
public:
    virtual void DispatchWindowOpening(WindowBase& window) = 0;
    virtual void DispatchWindowOpen(WindowBase& window) = 0;
    virtual void DispatchWindowClosing(WindowBase& window) = 0;
    // The close routine runs this to its end.
    virtual Routine DispatchWindowClosed(Ref<WindowBase> window) = 0;
    // A window that goes away: before it has closed, whatever its opening or closing holds is let go; once closed, the
    // input lock that its closed dispatch may not have reached yet.
    virtual void DispatchWindowLost(WindowBase& window) = 0;
    // Loads and shows a sub-scene of the lobby for a screen, and hands it over; none if it cannot.
    virtual void OpenSubScene(ScreenBehaviour& screen, ConfigId<SceneConfig> sceneId,
                              Callback<void(Ref<SubScene>)> callback) = 0;
};

} // namespace corvane
