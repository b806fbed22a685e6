#pragma once

#include "engine/scene/scene_object.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/windows/presenter.h"
#include "game/ground/windows/ui_root.h"

namespace corvane {

// The logic of a system window over its view interface.
template <class TView>
class ISystemPresenter : public IWindowPresenter<TView> {};

// What the view interface of every system window extends.
class ISystemView : public IWindowView {};

// What a system window is shown with: its presenter, which it owns, and its template.
template <class TView>
class SystemViewData : public Object {
public:
    SystemViewData(Ptr<ISystemPresenter<TView>> presenter, SceneObjectLinkSafe prefab)
        : Presenter(std::move(presenter)), Prefab(prefab) {}

    Ptr<ISystemPresenter<TView>> Presenter;
    SceneObjectLinkSafe Prefab;
};

// A window driven by its presenter that stands outside the window manager: it is made on the topmost canvas, so that it
// covers everything, also during loading and before the managers exist, and it owns the back key while it is up. Of
// each view type one is current: showing another takes its place, and closing either tells the presenter of the
// newer one.
template <class TView>
class SystemWindowView : public SystemWindow, public TView {
public:
    static void Show(Ptr<SystemViewData<TView>> data) {
        const Ref<SceneObject> object = SysWindowUtils::CreateWindowOnTop(data->Prefab.Config());
        const Ref<SystemWindowView> window = object->GetComponent<SystemWindowView>();
        if (!window)
            throw StateError(Args("The template {0} has no window of its kind", data->Prefab.Path()));
        _view = window;
        window->_prefab = object;
        window->Data = data;
        _data = data;
        data->Presenter->OnOpen(window->View());
    }

    Ptr<SystemViewData<TView>> Data;

    template <class T>
    Ptr<T> GetData() const {
        return Data.template As<T>();
    }

    virtual TView& View() = 0;

    void ActionClose() override {
        if (_data && _view)
            _data->Presenter->OnClose(_view->View());
        if (_prefab)
            DestroyOrMoveToPool(_prefab);
    }

private:
    static inline Ref<SystemViewData<TView>> _data;
    static inline Ref<SystemWindowView> _view;

    Ref<SceneObject> _prefab;
};

} // namespace corvane
