#pragma once

#include "game/model/economy/shop/shop_item_config_price.h"
#include "local_server/core/turn.h"

namespace corvane {

class IRewardObject;
class ShopItemConfig;

// The one routine that pays every price, with the client's own discounts and rounding, conditions judged against the
// account. A price is paid in its currency, or in its item when it names none.
namespace Prices {

// What count units cost the player now: in the free currency while the free limit holds, else after discounts.
Ptr<ShopItemConfigPrice> Real(Turn& turn, const ShopItemConfigPrice& price, int32_t count);

// Takes a real price. A free one uses its limit once per unit and is refused when the limit lacks the room; coupons
// are not used up. Refuses what the player cannot afford or does not own, and then the turn changes nothing.
void Pay(Turn& turn, const ShopItemConfigPrice& real, int32_t units);

// Refuses a product that is off sale or closed, one that the named store or offer does not hold now or that is used
// up there, a chest offer that the queue's current chest does not hold or that was bought in its period, one that gives
// nothing, and a single item that the player has already with nothing in its place. Gives its reward.
Ptr<IRewardObject> RequireOnSale(Turn& turn, const ShopItemConfig& config, ResourceId store, ResourceId queue);

} // namespace Prices
} // namespace corvane
