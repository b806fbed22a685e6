#pragma once

#include "game/economy/shop/shop_item_config_price.h"
#include "local_server/game/turn.h"

namespace corvane {

// The one routine that pays every price, with the client's own discounts and rounding, conditions judged against the
// account. A price is paid in its currency, or in its item when it names none.
namespace Prices {

// What count units cost the player now: in the free currency while the free limit holds, else after discounts.
Ptr<ShopItemConfigPrice> Real(Turn& turn, const ShopItemConfigPrice& price, int32_t count);

// Takes a real price. A free one uses its limit once per unit and is refused when the limit lacks the room; coupons
// are not used up. Refuses what the player cannot afford or does not own, and then the turn changes nothing.
void Pay(Turn& turn, const ShopItemConfigPrice& real, int32_t units);

} // namespace Prices
} // namespace corvane
