#pragma once

#include "base/signal.h"
#include "engine/scene/scene_object.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/model/economy/shop/i_shop_manager.h"

#include <vector>

namespace corvane {

class IOfferStoreData;
class OfferStoreItem;

// What the popups that page through the items of one offer store share, a page for each item on sale.

// The store's items still on sale, in the store's order.
std::vector<Ptr<OfferStoreItem>> ItemsOnSale(const IOfferStoreData& store);

// Shows what a page's purchase gave, in one group; nothing for a failed purchase.
void ShowBoughtRewards(const IShopManager::Results& results);

// A copy of a part's template under parent, from the UI pool while windows pool their parts; a copy that lacks the
// part's component goes back at once.
Ref<SceneObject> SpawnPagePart(const Ref<SceneObject>& original, const Ref<SceneObject>& parent);

template <class T>
Ref<T> SpawnPagePart(const Ref<SceneObject>& original, const Ref<SceneObject>& parent) {
    const Ref<SceneObject> spawned = SpawnPagePart(original, parent);
    const Ref<T> part = spawned ? spawned->GetComponent<T>() : nullptr;
    if (!part && spawned)
        DestroyOrMoveToPool(spawned);
    return part;
}

} // namespace corvane
