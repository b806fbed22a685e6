/*
 * Passes the page template, the data and the page signal between a presenter and the scroller. The
 * template has to be set before the window opens, as the scroller throws on opening without one.
 * Data may come before or after the opening, but closing clears it, so each opening needs it anew.
 */
#include "game/presentation/kit/widgets/scroll/common_popup_container_view.h"

#include "base/fields/fields.h"
#include "engine/scene/scene_object.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/presentation/kit/widgets/scroll/round_page_scroll.h"

namespace corvane {

void CommonPopupContainerView::Describe(Fields<CommonPopupContainerView>& f) {
    f.Base<WindowBehaviour>();
    f("Scroll", &CommonPopupContainerView::_scroll);
    f("ScrollAvailableItems", &CommonPopupContainerView::_scrollAvailableItems);
}

const Registered<CommonPopupContainerView> registered;

void CommonPopupContainerView::SetItemPrefab(PrefabId prefab) {
    if (!_scroll)
        return;
    const Ref<SceneObject> loaded = Load(prefab);
    _scroll->ItemPrefab = loaded ? loaded->GetComponent<RoundPageItem>() : nullptr;
}

void CommonPopupContainerView::SetData(std::vector<Ptr<Object>> data) {
    // Counted before the move below, after which the vector's size is unspecified.
    const bool several = data.size() > 1;
    if (_scroll)
        _scroll->SetData(std::move(data));
    for (const Ref<SceneObject>& item : _scrollAvailableItems)
        if (item)
            item->SetActive(several);
}

void CommonPopupContainerView::BeforeOpen() {
    WindowView::BeforeOpen();
    if (!_scroll)
        return;
    // Paired with the removal in AfterClose, so that a window that is opened again does not gather
    // listeners.
    _scroll->PageChangedEvent.Add(this, &CommonPopupContainerView::OnPageChanged);
    _scroll->OnOpen();
}

void CommonPopupContainerView::AfterClose() {
    WindowView::AfterClose();
    if (!_scroll)
        return;
    _scroll->PageChangedEvent.Remove(this, &CommonPopupContainerView::OnPageChanged);
    _scroll->OnClose();
}

void CommonPopupContainerView::OnPageChanged(int index) {
    PageChangedEvent(index);
}

} // namespace corvane
