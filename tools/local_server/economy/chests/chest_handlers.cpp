// Chest queues and the opening of their loot boxes. Every change reaches the client as events: "ChestChanged" for a
// timetable, and the grants' own events for what a box gives.

#include "base/math/random.h"
#include "game/ground/connection/requests/economy_requests.h"
#include "game/ground/connection/responses/economy_responses.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/model/economy/chests/chest_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/mechanics/conditions/condition.h"
#include "local_server/core/grant.h"
#include "local_server/core/handlers.h"
#include "local_server/economy/chests/chest_queues.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/economy/limits/limits.h"
#include "local_server/economy/shop/prices.h"

namespace corvane {
namespace {

// The answer itself stays untouched: the timetables go out as events, and a request without a list
// asks for none.
void UpdateChestQueues(Turn& turn, const UpdateChestQueuesRequest& request, RequestResponse&) {
    ChestQueues::Resend(turn, OrEmpty(request.configs));
}

// Every entry of the loot table whose condition holds.
std::vector<const LootBoxItemInfo*> Qualifying(Turn& turn, const LootBoxConfig& box) {
    std::vector<const LootBoxItemInfo*> entries;
    // Null entries and entries without a reward are dropped here too, so DrawOne can follow the
    // pointers it gets without checks.
    const auto take = [&](const std::optional<std::vector<Ptr<LootBoxItemInfo>>>& list) {
        for (const Ptr<LootBoxItemInfo>& entry : OrEmpty(list))
            if (entry && entry->Reward && Grant::Holds(turn, entry->Condition.Get()))
                entries.push_back(entry.Get());
    };
    // The item lists and fillers of all blocks end up in one flat list, so they compete with each
    // other in a single draw by weight.
    for (const LootBoxBlockConfigLinkSafe& link : box.Blocks) {
        const Ptr<LootBoxBlockConfig> block = link.Load();
        if (!block)
            continue;
        for (const Ptr<LootBoxItemInfoList>& list : OrEmpty(block->Items))
            if (list)
                take(list->Items);
        take(block->Fillers);
    }
    return entries;
}

// Draws by weight. The list must not be empty, which OpenLootBox checks before it takes the
// payment.
const LootBoxItemInfo& DrawOne(const std::vector<const LootBoxItemInfo*>& entries) {
    double total = 0;
    for (const LootBoxItemInfo* entry : entries)
        total += std::max(entry->Weight, 0.0f);
    // With no positive weight there is nothing to draw by, so the first entry is given.
    if (total <= 0)
        return *entries.front();
    // With weights 1, 3 and 6 and r at 4.5, the subtractions leave 3.5, 0.5 and -5.5, so the third
    // entry is drawn.
    double r = Random::Current().NextDouble() * total;
    for (const LootBoxItemInfo* entry : entries) {
        r -= std::max(entry->Weight, 0.0f);
        // The strict comparison keeps an entry of weight 0 from being drawn here, even when r is
        // exactly 0.
        if (r < 0)
            return *entry;
    }
    // Reached only if rounding in the subtractions leaves r at 0 or just above it after the last
    // entry.
    return *entries.back();
}

// Keys first, as many as there are boxes; otherwise one box for one use of the free limit.
void PayFree(Turn& turn, const LootBoxConfig& box, int32_t count) {
    // Keys pay for all the boxes or for none: one key and two boxes fall through to the limit and
    // are refused there.
    if (box.FreeCurrency && Wallet::Count(turn, ResourceId(box.FreeCurrency.Id().Id)) >= count) {
        Wallet::Change(turn, ResourceId(box.FreeCurrency.Id().Id), -count);
        return;
    }
    Require(count == 1, "The player lacks the keys");
    Require(static_cast<bool>(box.FreeLimit), "The box opens for free with no limit");
    LimitCondition free;
    free.LimitConfig = box.FreeLimit;
    // The check comes before the raise, so a refused opening doesn't use up the limit.
    Require(Limits::Check(turn, &free), "The free limit is used up");
    Limits::Raise(turn, ResourceId(box.FreeLimit.Id().Id), 1);
}

void PayPrice(Turn& turn, const LootBoxConfig& box, int32_t count) {
    // A box without a price costs nothing, and the code below needs no case of its own for it.
    const Ptr<ShopItemConfigPrice> price = box.Price ? box.Price : ShopItemConfigPrice::Free();
    const Ptr<ShopItemConfigPrice> real = Prices::Real(turn, *price, count);
    if (const Ptr<CurrencyConfig> currency = real->CurrencyConfig.Load())
        Require(!currency->IsRealMoney, "Real money is paid in the store");
    Prices::Pay(turn, *real, count);
}

void OpenLootBox(Turn& turn, const OpenLootBoxRequest& request, OpenLootBoxResponse& answer) {
    // The id is the client's: one that the configs lack is refused without a complaint in the log.
    const Ptr<LootBoxConfig> box =
        ResourceSystem::Exists(request.config) ? ConfigId<LootBoxConfig>(request.config.Id).Load() : nullptr;
    Require(box != nullptr, "There is no such loot box");
    Require(request.count >= 1, "The count is below 1");
    ChestQueues::RequireCurrentBox(turn, *box);
    // The entries are gathered once, before payment, and serve every unit: a reward from the first
    // box that changes a condition doesn't alter the draws for the rest.
    const std::vector<const LootBoxItemInfo*> entries = Qualifying(turn, *box);
    // Refused before payment, so the player never pays for a box that can give nothing.
    Require(!entries.empty(), "The loot box holds nothing for the player");

    if (request.free)
        PayFree(turn, *box, request.count);
    else
        PayPrice(turn, *box, request.count);

    OpenLootBoxResponse::Data& data = answer.response.emplace();
    data.rewards.emplace();
    // Each unit is a separate draw from the full list, so the same entry can come up more than
    // once.
    for (int32_t unit = 0; unit < request.count; ++unit) {
        const LootBoxItemInfo& entry = DrawOne(entries);
        const Ptr<IRewardObject> reward = entry.Reward.Load();
        data.rewards->push_back({reward->ToResourceId(), Grant::Reward(turn, *reward)});
    }
    data.bonusRewards.emplace();
    // The count has to match exactly: a bonus for 10 boxes is not given for 11.
    for (const Ptr<MultiOpenReward>& bonus : OrEmpty(box->MultiOpenRewards))
        if (bonus && bonus->Count == request.count)
            if (const Ptr<IRewardObject> reward = bonus->Reward.Load())
                for (Ptr<RewardResponse>& record : Grant::Reward(turn, *reward))
                    data.bonusRewards->push_back(std::move(record));
}

const Handlers handlers(UpdateChestQueues, OpenLootBox);

} // namespace
} // namespace corvane
