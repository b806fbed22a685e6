#pragma once

#include "game/ground/windows/window_data.h"

namespace corvane {

// What every view interface extends: the view can close its own window.
class IWindowView {
public:
    virtual ~IWindowView() = default;
    virtual void ActionClose() = 0;
};

// The logic of one screen, window or popup, over its view interface T. A presenter outlives its views: the screen
// stack brings the same presenter back with a new view.
template <class T>
class IWindowPresenter {
public:
    virtual ~IWindowPresenter() = default;
    // The view's window is opening.
    virtual void OnOpen(T& view) = 0;
    // The view's window has closed.
    virtual void OnClose(T& view) = 0;
};

// The parameters that a presenter config hands to its factory.
class IPresenterParameters {
public:
    virtual ~IPresenterParameters() = default;
};

// A presenter that keeps its view between OnOpen and OnClose.
template <class T>
class AbstractPresenter : public Object, public IWindowPresenter<T> {
public:
    void OnOpen(T& view) final {
        _view = &view;
        DoOpen(view);
    }
    void OnClose(T& view) final {
        DoClose(view);
        _view = nullptr;
    }

protected:
    // Null while the presenter is not open.
    T* View() const { return _view.Get(); }

    virtual void DoOpen(T& view) = 0;
    // Takes off every subscription that DoOpen made.
    virtual void DoClose(T& view) = 0;

private:
    Ref<T> _view;
};

// The data that carries a presenter to the view that the window manager spawns. It owns the presenter.
template <class T>
class WindowViewData : public WindowData {
public:
    WindowViewData() = default;
    explicit WindowViewData(Ptr<IWindowPresenter<T>> presenter) : Presenter(std::move(presenter)) {}

    Ptr<IWindowPresenter<T>> Presenter;
};

} // namespace corvane
