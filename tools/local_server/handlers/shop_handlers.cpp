// Purchases paid in the game's currencies and items.

#include "game/economy/currency/currency_config.h"
#include "game/economy/items/item_config.h"
#include "game/economy/rewards/reward_item.h"
#include "game/economy/shop/shop_item_config.h"
#include "game/economy/shop/shop_item_config_price.h"
#include "game/server/requests/economy_requests.h"
#include "local_server/game/grant.h"
#include "local_server/game/handlers.h"
#include "local_server/game/inventory.h"
#include "local_server/game/prices.h"

namespace corvane {
namespace {

// A single item that the player has already, and nothing to give in its place, would be paid for and not given.
bool GivesNothingNew(Turn& turn, const IRewardObject& reward) {
    const auto item = dynamic_cast<const RewardItem*>(&reward);
    const Ptr<ItemConfig> config = item ? item->Config.Load() : nullptr;
    return config && config->Single && !reward.AlternativeReward &&
           Inventory::Count(turn.Me().Model(), config->ToResourceId()) > 0;
}

void Buy(Turn& turn, const BuyRequest& request, BuyResponse& answer) {
    const Ptr<ShopItemConfig> config = ResourceSystem::Load<ShopItemConfig>(request.config);
    Require(config != nullptr, "There is no such product");
    Require(config->Enabled, "The product is not on sale");
    Require(request.count >= 1, "The count is below 1");
    Require(config->Condition == nullptr || Grant::Holds(turn, config->Condition.Get()), "The product is not open");
    const bool withoutStore = config->BuyWithoutStore || !request.store.Valid();
    Require(withoutStore && !request.queue.Valid(), "The local server keeps no stores, offers or chest queues");
    const Ptr<IRewardObject> reward = config->Reward.Load();
    Require(reward != nullptr, "The product gives nothing");
    Require(!GivesNothingNew(turn, *reward), "The player has that single item");

    const Ptr<ShopItemConfigPrice> price = config->Price ? config->Price : ShopItemConfigPrice::Free();
    const Ptr<ShopItemConfigPrice> real = Prices::Real(turn, *price, request.count);
    if (const Ptr<CurrencyConfig> currency = real->CurrencyConfig.Load())
        Require(!currency->IsRealMoney, "Real money is paid in the store");
    Prices::Pay(turn, *real, request.count);
    answer.Response.emplace();
    for (int32_t unit = 0; unit < request.count; ++unit)
        answer.Response->push_back(Grant::Reward(turn, *reward));
}

const Handlers handlers(Buy);

} // namespace
} // namespace corvane
