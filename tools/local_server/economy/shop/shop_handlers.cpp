// Purchases paid in the game's currencies and items.

#include "game/ground/connection/requests/economy_requests.h"
#include "game/ground/connection/responses/economy_responses.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "local_server/core/grant.h"
#include "local_server/core/handlers.h"
#include "local_server/economy/chests/chest_queues.h"
#include "local_server/economy/shop/prices.h"
#include "local_server/economy/stores/stores.h"

namespace corvane {
namespace {

// A generated store's price grows with each purchase of its assortment; elsewhere the product's own holds.
Ptr<ShopItemConfigPrice> StorePrice(Turn& turn, const ShopItemConfig& config, ResourceId store, int32_t count) {
    // The store answers with no price when the purchase names no store or the product sells
    // without one; then the product's own price holds, and a product without any is free. This
    // call also tests the full count against what the store still allows.
    if (Ptr<ShopItemConfigPrice> inStore = Stores::RequireInStore(turn, config, store, count))
        return inStore;
    return config.Price ? config.Price : ShopItemConfigPrice::Free();
}

// The answer itself stays empty: the stores reach the client as pushed events.
void GetStores(Turn& turn, const GetStoresRequest&, GetStoresResponse&) {
    Stores::PushAll(turn);
}

void RerollStore(Turn& turn, const RerollStoreRequest& request, RerollStoreResponse&) {
    Stores::Reroll(turn, ResourceId(request.store.Id));
}

// A chest offer sells once in each chest period of its queue.
void RecordChestOffer(Turn& turn, const BuyRequest& request, const ShopItemConfig& config) {
    if (request.queue.Valid())
        ChestQueues::RecordOffer(turn, request.queue, config);
}

void Buy(Turn& turn, const BuyRequest& request, BuyResponse& answer) {
    const Ptr<ShopItemConfig> config = ResourceSystem::Load<ShopItemConfig>(request.config);
    Require(config != nullptr, "There is no such product");
    // Price, usage and rewards all scale with the count, so a value of 0 or less has to stop here.
    Require(request.count >= 1, "The count is below 1");
    const Ptr<IRewardObject> reward = Prices::RequireOnSale(turn, *config, request.store, request.queue);

    // The store's price is for one unit; Real multiplies it by the count and then applies the free
    // limit or the discounts.
    const Ptr<ShopItemConfigPrice> price = StorePrice(turn, *config, request.store, request.count);
    const Ptr<ShopItemConfigPrice> real = Prices::Real(turn, *price, request.count);
    if (const Ptr<CurrencyConfig> currency = real->CurrencyConfig.Load())
        Require(!currency->IsRealMoney, "Real money is paid in the store");
    // Payment comes before Bought, which may renew the assortment or remove the product from its
    // offer. The price and the check must come from the state before that.
    Prices::Pay(turn, *real, request.count);
    Stores::Bought(turn, *config, request.store, request.count);
    answer.Response.emplace();
    // The reward is granted once per unit and each grant is its own entry: a count of 3 gives
    // three lists of rewards.
    for (int32_t unit = 0; unit < request.count; ++unit)
        answer.Response->push_back(Grant::Reward(turn, *reward));
    RecordChestOffer(turn, request, *config);
}

const Handlers handlers(Buy);
const Handlers storeHandlers(GetStores, RerollStore);

} // namespace
} // namespace corvane
