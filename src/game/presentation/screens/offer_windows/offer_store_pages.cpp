/*
 * Picks the items of a store that can be sold, spawns the parts that show them and presents what a
 * purchase gave. The functions keep no state between calls.
 */
#include "game/presentation/screens/offer_windows/offer_store_pages.h"

#include "engine/scene/instantiate.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/rewards/reward_result_base.h"

namespace corvane {

// Null items and items without an offer are left out too, so callers can follow both pointers
// unchecked. The list is a snapshot: an item that stops being available later stays in it.
std::vector<Ptr<OfferStoreItem>> ItemsOnSale(const IOfferStoreData& store) {
    std::vector<Ptr<OfferStoreItem>> items;
    for (const Ptr<OfferStoreItem>& item : OrEmpty(store.Items()))
        if (item && item->Offer && item->Offer->Available())
            items.push_back(item);
    return items;
}

void ShowBoughtRewards(const IShopManager::Results& results) {
    if (!results)
        return;
    CommonRewardsContainer container;
    CommonRewardsContainerExtensions::AddRewardsGroup(container, *results, true, false, false, false);
    container.ShowRewards();
}

Ref<SceneObject> SpawnPagePart(const Ref<SceneObject>& original, const Ref<SceneObject>& parent) {
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    // A null pool covers two cases alike: pooling switched off for windows, or no pool manager.
    return SpawnOrInstantiate(WindowManager::PoolEnabled() ? pool : nullptr, original, parent);
}

} // namespace corvane
