// The card decks of a battle pass: complete sets combined into the deck's rewards, and the missing cards bought for
// the deck's price while its limit allows.

#include "game/ground/connection/requests/economy_requests.h"
#include "game/ground/connection/responses/economy_responses.h"
#include "game/ground/connection/responses/item_responses.h"
#include "game/ground/content/conditions/limit_condition.h"
#include "game/model/economy/items/cards/card_configs.h"
#include "game/model/economy/rewards/reward_item.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "local_server/core/grant.h"
#include "local_server/core/handlers.h"
#include "local_server/economy/items/inventory.h"
#include "local_server/economy/limits/limits.h"
#include "local_server/economy/shop/prices.h"

#include <algorithm>
#include <limits>

namespace corvane {
namespace {

Ptr<CardCollectionConfig> RequireDeck(ResourceId id) {
    const Ptr<CardCollectionConfig> deck = ConfigId<CardCollectionConfig>(id.Id).Load();
    Require(deck != nullptr && deck->Cards && !deck->Cards->empty(), "There is no such card deck");
    return deck;
}

// The number of complete sets.
int32_t Sets(const ServerData& model, const CardCollectionConfig& deck) {
    int32_t sets = std::numeric_limits<int32_t>::max();
    for (const CardItemConfigLinkSafe& card : *deck.Cards)
        sets = std::min(sets, Inventory::Count(model, ResourceId(card.Id().Id)));
    return sets;
}

// Takes count of every card and grants the deck's rewards count times. The pass's scores are pushed before the answer.
void CombineCards(Turn& turn, const CombineCardsRequest& request, CombineCardsResponse& answer) {
    const Ptr<CardCollectionConfig> deck = RequireDeck(request.config);
    Require(request.count >= 1, "At least one set is combined");
    Require(request.count <= Sets(turn.Me().Model(), *deck), "The player lacks cards for that many sets");
    for (const CardItemConfigLinkSafe& card : *deck->Cards)
        Inventory::Take(turn, ResourceId(card.Id().Id), request.count);
    Grant::Deferred grant(turn);
    for (int32_t set = 0; set < request.count; ++set)
        if (deck->Rewards)
            for (const IRewardObjectLinkSafe& reward : *deck->Rewards)
                if (const Ptr<IRewardObject> loaded = reward.Load())
                    grant.Add(*loaded);
    grant.Release();
    answer.Response.emplace(grant.Records());
}

// One of each missing card at the unit price times their number, while the player holds some card of the deck and
// the deck's limit has room; the limit takes one use.
void BuyLackingCards(Turn& turn, const BuyLackingCardsRequest& request, BuyLackingCardsResponse& answer) {
    const Ptr<CardCollectionConfig> deck = RequireDeck(request.config);
    Require(deck->LackingCardPrice != nullptr, "The deck sells no cards");
    std::vector<ResourceId> missing;
    bool anyOwned = false;
    for (const CardItemConfigLinkSafe& card : *deck->Cards) {
        const ResourceId id(card.Id().Id);
        if (Inventory::Count(turn.Me().Model(), id) > 0)
            anyOwned = true;
        else
            missing.push_back(id);
    }
    Require(!missing.empty(), "No card of the deck is missing");
    Require(anyOwned, "The player holds no card of the deck");
    if (deck->LackingCardLimit.Id().Id) {
        LimitCondition room;
        room.LimitConfig = deck->LackingCardLimit;
        Require(Limits::Check(turn, &room), "The deck's limit is used up");
    }
    const auto count = static_cast<int32_t>(missing.size());
    Prices::Pay(turn, *Prices::Real(turn, *deck->LackingCardPrice, count), count);
    Grant::Deferred grant(turn);
    for (const ResourceId card : missing) {
        RewardItem reward;
        reward.Config = ItemConfigLinkSafe(ConfigId<ItemConfig>(card.Id));
        reward.Count = 1;
        grant.Add(reward);
    }
    if (deck->LackingCardLimit.Id().Id)
        Limits::Raise(turn, ResourceId(deck->LackingCardLimit.Id().Id), 1);
    grant.Release();
    answer.Response.emplace(grant.Records());
}

const Handlers cardHandlers(CombineCards, BuyLackingCards);

} // namespace
} // namespace corvane
