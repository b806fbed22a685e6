#pragma once

#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/presentation/kit/widgets/scroll/round_page_item.h"

#include <functional>

namespace corvane {

// A view that a page hosts; it is cleared for the next presenter and destroyed with the page.
class IRoundPageView {
public:
    virtual ~IRoundPageView() = default;
    virtual void Clear() = 0;
    virtual void Destroy() = 0;
};

template <class TView>
class IRoundPagePresenter {
public:
    virtual ~IRoundPagePresenter() = default;
    virtual void OnOpen(TView& view) = 0;
    virtual void OnClose(TView& view) = 0;
};

// A page that spawns the view that its data names and binds a new presenter to it. A page keeps its view while the
// next data names the same template.
template <class TPresenter, class TView>
class RoundPageView : public RoundPageItem {
public:
    struct Data final : Object {
        AssetId<SceneObject> Prefab;
        std::function<Ptr<TPresenter>()> PresenterFactory;
    };

    static void Describe(Fields<RoundPageView>& f) { f("Content", &RoundPageView::_content); }

    void SetData(const Ptr<Object>& data) override {
        const Ptr<Data> page = data.As<Data>();
        if (!page || !page->Prefab.Valid() || !page->PresenterFactory)
            return;
        const Ptr<TPresenter> presenter = page->PresenterFactory();
        if (!presenter)
            return;
        if (page->Prefab != _prefab && !Spawn(page->Prefab))
            return;
        presenter->OnOpen(*_view);
        _presenter = presenter;
    }

    void ResetData() override {
        if (!_view)
            return;
        if (const Ptr<TPresenter> presenter = std::exchange(_presenter, nullptr))
            presenter->OnClose(*_view);
        _view->Clear();
    }

    void OnClose() override {
        _prefab = {};
        if (!_view)
            return;
        if (const Ptr<TPresenter> presenter = std::exchange(_presenter, nullptr))
            presenter->OnClose(*_view);
        _view->Clear();
        std::exchange(_view, nullptr)->Destroy();
    }

private:
    bool Spawn(AssetId<SceneObject> prefab) {
        if (_view)
            std::exchange(_view, nullptr)->Destroy();
        _prefab = prefab;
        const Ref<SceneObject> original = Load(prefab);
        const Ref<IPoolManager> pools = AppController::Pool();
        const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
        const Ref<SceneObject> instance = !original ? nullptr : SpawnOrInstantiate(pool, original, _content);
        // A pooled view comes back at the page's origin; it belongs where its template places it.
        if (instance && pool && original->template GetComponent<RectTransform>())
            RectTransform::Of(*instance).SetAnchoredPosition(RectTransform::Of(*original).AnchoredPosition());
        _view = instance ? instance->template GetComponent<TView>() : nullptr;
        if (!_view) {
            DestroyOrMoveToPool(instance);
            _prefab = {};
        }
        return static_cast<bool>(_view);
    }

    Ref<SceneObject> _content;
    Ptr<TPresenter> _presenter;
    Ref<TView> _view;
    AssetId<SceneObject> _prefab;
};

} // namespace corvane
