#pragma once

#include "base/callback.h"
#include "game/ground/windows/i_system_windows.h"
#include "game/ground/windows/window_behaviour.h"

namespace corvane {

// The window that blocks input while an answer or a purchase is pending. It closes itself after its time to live, and
// then calls back once; one that its owner closes never does. One instance can be shared by calls without a handle.
class LoadWindow final : public WindowBehaviour, public ILoadWindow {
public:
    static const SceneObjectLinkSafe& Prefab();

    // `onShow` gets the window once it is opening. Nothing happens without a window manager.
    static void Show(Callback<void(LoadWindow&)> onShow, float timeToLive, Action timeLiveOutCallback);
    // A request while one is under way is ignored; one while the window is up opens a second, which takes its place.
    static void ShowSingle(float timeToLive, Action timeLiveOutCallback);
    // Also stops one that is only requested: it hides as soon as it opens.
    static void HideSingle();

    static void Describe(Fields<LoadWindow>& f) { f.Base<WindowBehaviour>(); }

    void Hide() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTick() override;

private:
    class Request;

    static void OpenWith(Ptr<corvane::WindowData> data, Callback<void(LoadWindow&)> onShow, float timeToLive,
                         Action timeLiveOutCallback);

    static inline Ref<Request> _locked; // Reads as null once the request has gone, by a restart too.
    static inline Ref<LoadWindow> _singleWindow;

    float _maxActiveTime = MaxTimeToLive; // Seconds left, in unscaled time.
    Action _timeLiveOutCallback;
};

} // namespace corvane
