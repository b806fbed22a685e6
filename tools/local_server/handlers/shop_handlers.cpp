// Purchases paid in the game's currencies and items.

#include "game/economy/currency/currency_config.h"
#include "game/economy/shop/shop_item_config.h"
#include "game/economy/shop/shop_item_config_price.h"
#include "game/server/requests/economy_requests.h"
#include "local_server/game/chest_queues.h"
#include "local_server/game/grant.h"
#include "local_server/game/handlers.h"
#include "local_server/game/prices.h"

namespace corvane {
namespace {

// A chest offer sells once in each chest period of its queue.
void RecordChestOffer(Turn& turn, const BuyRequest& request, const ShopItemConfig& config) {
    // A request without a valid queue is a plain purchase and leaves no record here.
    if (request.queue.Valid())
        ChestQueues::RecordOffer(turn, request.queue, config);
}

void Buy(Turn& turn, const BuyRequest& request, BuyResponse& answer) {
    const Ptr<ShopItemConfig> config = ResourceSystem::Load<ShopItemConfig>(request.config);
    Require(config != nullptr, "There is no such product");
    // Stops a count of 0, which would be answered as a purchase without rewards, and a negative
    // one before it reaches the price calculation.
    Require(request.count >= 1, "The count is below 1");
    const Ptr<IRewardObject> reward = Prices::RequireOnSale(turn, *config, request.store, request.queue);

    // A product with no price of its own takes the same way through Real and Pay, with the free
    // price in place of the null.
    const Ptr<ShopItemConfigPrice> price = config->Price ? config->Price : ShopItemConfigPrice::Free();
    const Ptr<ShopItemConfigPrice> real = Prices::Real(turn, *price, request.count);
    if (const Ptr<CurrencyConfig> currency = real->CurrencyConfig.Load())
        Require(!currency->IsRealMoney, "Real money is paid in the store");
    Prices::Pay(turn, *real, request.count);
    answer.Response.emplace();
    // Each unit is granted by itself, so a count of 3 puts three results in the answer, while the
    // payment above is made once with the whole count.
    for (int32_t unit = 0; unit < request.count; ++unit)
        answer.Response->push_back(Grant::Reward(turn, *reward));
    RecordChestOffer(turn, request, *config);
}

const Handlers handlers(Buy);

} // namespace
} // namespace corvane
