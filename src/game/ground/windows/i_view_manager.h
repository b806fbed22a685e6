#pragma once

#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup_content_view.h"

namespace corvane {

// Opens presenter-driven screens, windows and popups: each opening wraps the presenter in new window data.
//
//     AppController::View()->OpenScreen<IHangarView>(prefab, Make<HangarPresenter>(ships), true);
class IViewManager : public IManager {
public:
    template <class TView>
    bool OpenScreen(PrefabId prefab, Ptr<IWindowPresenter<TView>> presenter, bool pushCurrentToStack) {
        return Windows().OpenScreen(prefab, Make<WindowViewData<TView>>(std::move(presenter)), false,
                                    pushCurrentToStack);
    }

    template <class TView>
    bool OpenWindow(PrefabId prefab, Ptr<IWindowPresenter<TView>> presenter, bool queued) {
        return Windows().OpenWindow(prefab, Make<WindowViewData<TView>>(std::move(presenter)), false, queued);
    }

    // The data of the popup shell when the window manager took it, else none.
    template <class TView>
    Ptr<Popup::Data> OpenPopup(PrefabId content, Ptr<IWindowPresenter<TView>> presenter, bool queued) {
        const Ptr<Popup::Data> data =
            Make<Popup::Data>(content, Make<PopupContentViewData<TView>>(std::move(presenter)));
        return Windows().OpenWindow(Popup::Prefab().Id(), data, false, queued) ? data : nullptr;
    }

protected:
    virtual IWindowManager& Windows() = 0;
};

} // namespace corvane
