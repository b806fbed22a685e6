/*
 * Opens the waiting window through the window manager, shared or not. OpenWith hangs a callback on
 * the opening data, which gives the window its time to live and its expiry action; OnTick then
 * counts down. For the shared window, `_locked` stands for a request that is not open yet and
 * `_singleWindow` for the window that is up, and the opening callback passes from the one to the
 * other.
 */
#include "game/presentation/screens/system/load_window.h"

#include "base/fields/fields.h"
#include "engine/scene/time.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/windows/ui_prefab_config.h"

namespace corvane {

const Registered<LoadWindow> registered;

// The data of a shared window's opening, which lives until the window has gone.
class LoadWindow::Request final : public corvane::WindowData {
public:
    bool HideOnOpen = false;
};

const SceneObjectLinkSafe& LoadWindow::Prefab() {
    return UIPrefabConfig::Instance()->LoadWindow;
}

void LoadWindow::Show(Callback<void(LoadWindow&)> onShow, float timeToLive, Action timeLiveOutCallback) {
    OpenWith(Make<corvane::WindowData>(), std::move(onShow), timeToLive, std::move(timeLiveOutCallback));
}

void LoadWindow::OpenWith(Ptr<corvane::WindowData> data, Callback<void(LoadWindow&)> onShow, float timeToLive,
                          Action timeLiveOutCallback) {
    const Ref<IWindowManager> windows = AppContainerHolder::GetOptional<IWindowManager>();
    if (!windows)
        return;
    // Set up before OpenWindow, which takes the data away, so that the state cannot pass unheard.
    data->WaitForState(WindowState::Opening,
                       {Owner::None(), [onShow, timeToLive, timeLiveOutCallback](WindowBase& opened) {
                            auto* window = dynamic_cast<LoadWindow*>(&opened);
                            if (!window)
                                return;
                            window->_maxActiveTime = timeToLive;
                            window->_timeLiveOutCallback = timeLiveOutCallback;
                            if (onShow)
                                onShow(*window);
                        }});
    windows->OpenWindow(Prefab().Id(), std::move(data), true, false);
}

void LoadWindow::ShowSingle(float timeToLive, Action timeLiveOutCallback) {
    if (_locked)
        return;
    // The callback below gets a Ref and not this Ptr, so that the request is not kept alive by a
    // callback hung on itself.
    const Ptr<Request> request = Make<Request>();
    _locked = request;
    OpenWith(request,
             {Owner::None(),
              [request = Ref<Request>(request)](LoadWindow& window) {
                  if (!request)
                      return;
                  // Another request may be in place by now: after ShowSingle, HideSingle and
                  // ShowSingle, `_locked` holds the second one when the first window opens and
                  // hides.
                  if (_locked.Get() == request.Get())
                      _locked = nullptr;
                  if (request->HideOnOpen)
                      return window.Hide();
                  _singleWindow = &window;
              }},
             timeToLive, std::move(timeLiveOutCallback));
}

void LoadWindow::HideSingle() {
    if (const Ref<Request> request = std::exchange(_locked, nullptr))
        request->HideOnOpen = true;
    if (const Ref<LoadWindow> window = std::exchange(_singleWindow, nullptr))
        window->Hide();
}

void LoadWindow::Hide() {
    if (const Ref<IWindowManager> windows = AppContainerHolder::GetOptional<IWindowManager>())
        windows->CloseWindow(*this, true);
}

void LoadWindow::OnEnable() {
    WindowBehaviour::OnEnable();
    _maxActiveTime = MaxTimeToLive;
}

void LoadWindow::OnDisable() {
    _timeLiveOutCallback = nullptr;
    // A later shared window may have taken the place, and must stay within reach of HideSingle.
    if (_singleWindow.Get() == this)
        _singleWindow = nullptr;
    WindowBehaviour::OnDisable();
}

void LoadWindow::OnTick() {
    // Checked before the subtraction: with 1 s to live and ticks of 0.5 s, the third tick closes
    // the window.
    if (_maxActiveTime <= 0) {
        // Taken out before Hide, since OnDisable drops the callback. The time is reset so that
        // further ticks do not close the window again while it goes.
        Action callback = std::exchange(_timeLiveOutCallback, nullptr);
        _maxActiveTime = MaxTimeToLive;
        Hide();
        if (callback)
            callback();
    }
    _maxActiveTime -= Time::UnscaledDelta();
}

} // namespace corvane
