#pragma once

#include "base/signal.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/window_views.h"

#include <vector>

namespace corvane {

class RoundPageScroll;

// A paged popup: a presenter hands it the template of its pages and one data object for each page.
class ICommonPopupContainerView : public IWindowView {
public:
    Signal<int> PageChangedEvent;

    // Does nothing without a scroller.
    virtual void SetItemPrefab(PrefabId prefab) = 0;
    virtual void SetData(std::vector<Ptr<Object>> data) = 0;
};

// The window of a paged popup. The marks that tell of more pages (arrows, dots) show only with more than one page.
class CommonPopupContainerView : public WindowView<ICommonPopupContainerView> {
public:
    static void Describe(Fields<CommonPopupContainerView>& f);

    void SetItemPrefab(PrefabId prefab) override;
    void SetData(std::vector<Ptr<Object>> data) override;

    const Ref<RoundPageScroll>& Scroll() const { return _scroll; }

protected:
    void BeforeOpen() override;
    void AfterClose() override;

private:
    void OnPageChanged(int index);

    Ref<RoundPageScroll> _scroll;
    std::vector<Ref<SceneObject>> _scrollAvailableItems;
};

} // namespace corvane
