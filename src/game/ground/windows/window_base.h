#pragma once

#include "base/signal.h"
#include "engine/assets/screen_art.h"
#include "engine/scene/component.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/window_data.h"

namespace corvane {

class SpawnPool;

// What every screen, window and popup shell is: the component on the root of its template. A window never opens or
// closes itself. The manager spawns it, calls BeforeOpenInternal and runs Open; to close it calls BeforeCloseInternal
// and runs Close. The window reports each step back through IWindowManagerInternal. Its own code asks to close through
// ActionClose.
//
// A hook, an event handler or a broadcast that throws is logged, and the opening or closing goes on with its next step.
class WindowBase : public Component, public IHotkeyHandler {
public:
    // The broadcasts that reach every component below the window that lists a method of that name.
    enum class EventType : int32_t { OnBeforeOpen, OnBeforeClose, OnAfterClose, OnAfterOpen };

    Signal<> OnAfterOpen;
    Signal<> OnBeforeClose;
    Signal<> OnAfterClose;

    // The data of the last screen that became Open in the lobby; the way back from a battle reopens it.
    static inline Ptr<corvane::WindowData> LastLobbyWindow;

    Ref<IWindowManagerInternal> Manager; // The manager that opened it.

    static void Describe(Fields<WindowBase>& f);

    virtual WindowState State() const { return _state; }
    virtual void SetState(WindowState value);
    virtual bool ForcePause() const { return false; }
    virtual float PauseTime() const { return 0; }

    const Ptr<corvane::WindowData>& WindowData() const { return _data; }
    template <class T>
    Ptr<T> GetData() const {
        return _data.As<T>();
    }
    bool IsQueued() const { return _data && _data->LastParameters.Queued; }
    // The pool that instances of this template come from; none without a name.
    Ref<SpawnPool> Pool() const;
    // Whether a copy is taken from its pool even while the interface's pool is off: a window that a battle shows in
    // play, whose copies the battle makes while it loads, so that its showing reads and makes nothing. Each copy still
    // goes when the window closes, so that every showing starts from the template.
    bool MadeAhead() const { return _madeAhead; }

    // Holds a screens' page that this window draws beyond what its templates reach (a picture that a config names)
    // until it has closed; from its next opening on, the page is read ahead and held with its template's own.
    void HoldDrawnPage(const Ptr<Texture>& page);
    // Holds, as HoldDrawnPage does, the screens' pages that the sub-scene that this window shows draws, and lets go at
    // once of those that it held for another sub-scene (shown before in this opening, or read ahead from its last) and
    // that its template does not reach: a sub-scene that is hidden stays loaded, but nothing draws its pages, which
    // are read ahead again should it be shown again.
    void HoldSubScenePages(const std::vector<Ptr<Texture>>& pages);
    // The pages of the sub-scene that it shows, as last held; none once it has closed.
    const std::vector<Ptr<Texture>>& SubScenePages() const { return _subScenePages; }

    // False when a hook or handler moved the window out of Opening, which cancels the opening.
    bool BeforeOpenInternal(IWindowManagerInternal& manager, Ptr<corvane::WindowData> data);
    static Routine Open(Ref<WindowBase> window, bool instant);
    // False when the closing was cancelled.
    bool BeforeCloseInternal();
    static Routine Close(Ref<WindowBase> window, bool instant);
    // Makes a close that is under way end now, without its animation.
    void FinishClosing();

    // Close buttons call it. Only an Open window asks to be closed, so a second tap during the close does nothing.
    virtual void ActionClose();

    // Each opening may hold one game pause; this lets it go, once.
    void ReleasePause();

protected:
    virtual void BeforeOpen() {}
    virtual void AfterOpen() { OnAfterOpen(); }
    virtual void BeforeClose() { OnBeforeClose(); }
    virtual void AfterClose() { OnAfterClose(); }

    void OnCreate() override;
    void OnDestroy() override;

    // Runs a hook, a handler or a broadcast; one that throws is logged.
    void Safely(const std::function<void()>& step) const;
    // Holds the screens' pages that this template draws until the window has closed (see ScreenArt). Its own template's
    // are held from the start of its opening; a window that spawns another template into itself holds that one's too.
    void HoldArtOf(PrefabId prefab);
    void Send(EventType type);

private:
    friend class WindowManager;

    static Routine PlayClose(Ref<WindowBase> window, bool instant);
    static Routine CompleteClose(Ref<WindowBase> window);

    Ref<IWindowOpenAnimation> _openAnimation;
    Ref<IWindowCloseAnimation> _closeAnimation;
    SoundEventsChainLink _openSound;
    SoundEventsChainLink _closeSound;
    std::string _spawnPoolName;
    bool _madeAhead = false;
    WindowState _state = WindowState::Closed;
    Ptr<corvane::WindowData> _data;
    RoutineHandle _closing; // The close that is under way.
    std::vector<ScreenArt::Hold> _art;
    std::vector<Ptr<Texture>> _subScenePages;
};
CORVANE_ENUM(WindowBase::EventType, OnBeforeOpen, OnBeforeClose, OnAfterClose, OnAfterOpen)

} // namespace corvane
