/*
 * Decides whether a product may be sold, what it costs this player and how that cost is taken. A
 * purchase goes through the steps in order: RequireOnSale refuses or gives the reward, Real turns
 * the listed price into the one owed, and Pay takes it. Pay applies no discount of its own, so it
 * must be handed the result of Real. Nothing is kept here between calls; the account in the turn
 * holds all state.
 */
#include "local_server/economy/shop/prices.h"

#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/rewards/reward_item.h"
#include "game/model/economy/shop/discount_config.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_manager.h"
#include "local_server/core/grant.h"
#include "local_server/economy/chests/chest_queues.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/economy/items/inventory.h"
#include "local_server/economy/limits/limits.h"
#include "local_server/economy/stores/stores.h"

namespace corvane {
namespace {

// Limits::Check says yes to a missing condition and can also accept one that names no limit. Both
// are ruled out first, or every price without a free limit would be free.
bool FreeLimitHolds(Turn& turn, const ShopItemConfigPrice& price) {
    const Ptr<LimitCondition>& condition = price.FreeLimitCondition;
    return condition && condition->LimitConfig && Limits::Check(turn, condition.Get());
}

// Collects what the discounts depend on: the global ones, the coupons among the player's items,
// and whether premium time is still running. Holds captures the turn by reference, so the context
// must not outlive it.
DiscountContext ContextOf(Turn& turn) {
    DiscountContext context;
    for (const DiscountConfigLink& link : ShopManagerConfig::Instance()->GlobalDiscounts)
        context.Global.push_back(link.Load());
    // Any owned item whose config loads as a discount is a coupon. A record with a count of 0 is
    // passed over.
    for (const ServerData::Item& item : OrEmpty(turn.Me().Model().items))
        if (const Ptr<DiscountConfig> coupon = ResourceSystem::Load<DiscountConfig>(item.Config);
            coupon && item.Count >= 1)
            context.Owned.push_back(coupon);
    context.Premium = turn.Me().Player().Premium > turn.Now;
    context.Holds = [&turn](const Condition& condition) { return Grant::Holds(turn, &condition); };
    return context;
}

// A single item that the player has already, and nothing to give in its place, would be paid for and not given.
bool GivesNothingNew(Turn& turn, const IRewardObject& reward) {
    // Only a reward that is itself an item can be judged; every other kind leaves config null and
    // passes as new.
    const auto item = dynamic_cast<const RewardItem*>(&reward);
    const Ptr<ItemConfig> config = item ? item->Config.Load() : nullptr;
    return config && config->Single && !reward.AlternativeReward &&
           Inventory::Count(turn.Me().Model(), config->ToResourceId()) > 0;
}

} // namespace

// Runs the tests from the product outwards and returns the reward, so that the caller has it in
// hand before any payment. The store is asked about one unit only, and the price that it returns
// is not used here; a caller that sells more must ask again with its own count.
Ptr<IRewardObject> Prices::RequireOnSale(Turn& turn, const ShopItemConfig& config, ResourceId store, ResourceId queue) {
    Require(config.Enabled, "The product is not on sale");
    Require(config.Condition == nullptr || Grant::Holds(turn, config.Condition.Get()), "The product is not open");
    Stores::RequireInStore(turn, config, store, 1);
    if (queue.Valid())
        ChestQueues::RequireOffer(turn, queue, config);
    const Ptr<IRewardObject> reward = config.Reward.Load();
    Require(reward != nullptr, "The product gives nothing");
    Require(!GivesNothingNew(turn, *reward), "The player has that single item");
    return reward;
}

Ptr<ShopItemConfigPrice> Prices::Real(Turn& turn, const ShopItemConfigPrice& price, int32_t count) {
    // The scaled price is a new object, so the shared config price stays as it is. A free price
    // keeps its FreeLimitCondition, which Pay needs to find the limit to charge.
    auto real = Make<ShopItemConfigPrice>(price, count);
    if (FreeLimitHolds(turn, *real))
        real->CurrencyConfig = CurrencyManagerConfig::Instance()->FreeCurrency.Id();
    else
        real->Value = ApplyDiscounts(real->DiscountTags, real->Value, ContextOf(turn));
    return real;
}

void Prices::Pay(Turn& turn, const ShopItemConfigPrice& real, int32_t units) {
    const CurrencyManagerConfig& currencies = *CurrencyManagerConfig::Instance();
    if (real.CurrencyConfig == currencies.FreeCurrency) {
        const Ptr<LimitCondition>& free = real.FreeLimitCondition;
        const Ptr<LimitConfig> limit = free ? free->LimitConfig.Load() : nullptr;
        Require(limit != nullptr, "The price is free of no limit");
        // Each unit is checked before its use is counted, because Real looked at the limit only
        // once for the whole purchase. With room for one and two units bought, the first passes
        // and the second is refused.
        for (int32_t unit = 0; unit < units; ++unit) {
            Require(Limits::Check(turn, free.Get()), "The free limit is used up");
            Limits::Raise(turn, limit->ToResourceId(), 1);
        }
        return;
    }
    // The value is negated for the wallet below, so a negative price would add money instead of
    // taking it.
    Require(real.Value >= 0, "The price is below 0");
    // A currency goes before an item when a price names both. A price that names neither takes
    // nothing.
    if (real.CurrencyConfig) {
        Require(!real.CurrencyConfig.Load() || !real.CurrencyConfig.Load()->IsRealMoney,
                "Real money is paid in the store");
        Wallet::Change(turn, real.CurrencyConfig, -real.Value);
    } else if (real.ItemConfig) {
        Require(Inventory::Count(turn.Me().Model(), real.ItemConfig) >= real.Value, "The player lacks the item");
        Inventory::Take(turn, real.ItemConfig, real.Value);
    }
}

} // namespace corvane
