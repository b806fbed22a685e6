#pragma once

#include "base/date_time.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/content/configs/config_link.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/economy/shop/item_upgrade_price.h"

namespace corvane {

class AbstractStoreConfig;
class BuyPlacementConfig;
class ChestQueueConfig;
class DiscountConfig;
class ShopItemConfig;
class ShopItemConfigPrice;

// The one road by which the player pays for anything, and the prices after discounts. The client never changes what
// the player holds: the rewards come in the server's answer or its charge event. A callback gets null when the
// purchase did not happen, and an empty list when it did with nothing to show.
class IShopManager : public IManager {
public:
    using Results = std::optional<RewardResultBase::List>;
    using BuyCallback = Callback<void(const Results&)>;

    // A purchase completed.
    Signal<const Ptr<ShopItemConfig>&, const RewardResultBase::List&> BuyEvent;
    // The store charged for something that completes no pending purchase.
    Signal<const RewardResultBase::List&> BonusEvent;

    // When the first of the shop's stores renews.
    virtual DateTime ResetTime() const = 0;
    virtual const std::vector<Ptr<DiscountConfig>>& GlobalDiscounts() const = 0;

    // A placement of 0 takes the current screen's.
    virtual void Buy(const Ptr<ShopItemConfig>& config, BuyCallback callback,
                     ConfigId<BuyPlacementConfig> buyPlacement = {}) = 0;
    virtual void Buy(const Ptr<ShopItemConfig>& config, ConfigId<AbstractStoreConfig> storeConfig, BuyCallback callback,
                     ConfigId<BuyPlacementConfig> buyPlacement = {}) = 0;
    virtual void Buy(const Ptr<ShopItemConfig>& config, ConfigId<AbstractStoreConfig> storeConfig, int32_t count,
                     BuyCallback callback, ConfigId<BuyPlacementConfig> buyPlacement = {}) = 0;
    virtual void Buy(const Ptr<ShopItemConfig>& config, ConfigId<ChestQueueConfig> chestQueueConfig,
                     BuyCallback callback, ConfigId<BuyPlacementConfig> buyPlacement = {}) = 0;

    // New prices: in the free currency while the free limit holds, else after every discount that reaches them.
    virtual Ptr<ShopItemConfigPrice> GetRealPrice(const ShopItemConfigPrice& price) const = 0;
    virtual ItemUpgradePrice GetRealPrice(const ItemUpgradePrice& price) const = 0;
    // What the player holds of the price's currency or item; 0 for the free and the purchase currency.
    virtual int32_t Count(const ShopItemConfigPrice& price) const = 0;
    // All of them together.
    virtual bool CheckPrice(const std::vector<Ptr<ShopItemConfigPrice>>& prices) const = 0;
    virtual bool CheckPrice(const ShopItemConfigPrice& price) const = 0;
    virtual bool CheckPrice(const ItemUpgradePrice& price) const = 0;
    // The store's own text of a real-money product's price, or "???".
    virtual std::string GetFormattedPrice(const Ptr<ShopItemConfig>& config) const = 0;
    // The price before a discount of that percent, with two decimals, or "???".
    virtual std::string GetFormattedDiscountPrice(const Ptr<ShopItemConfig>& config, float discount) const = 0;
};

} // namespace corvane
