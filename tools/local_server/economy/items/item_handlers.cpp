// Level upgrades and evolutions of ships and drones, checked as the client checks them and charged the real price.

#include "game/ground/connection/requests/item_requests.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/items/item_manager_config.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/items/mates/mate_utility.h"
#include "game/model/economy/rewards/reward_item.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/stats/magic.h"
#include "local_server/core/grant.h"
#include "local_server/core/handlers.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/economy/items/inventory.h"
#include "local_server/economy/shop/prices.h"
#include "local_server/quests/quests.h"

#include <algorithm>

namespace corvane {
namespace {

// Item points into the model's item list, so it holds only until records are added or erased
// there. IsMate is true for a drone and false for a ship, and selects the price tables, cards and
// quest counting below.
struct Owned {
    ServerData::Item* Item;
    Ptr<ItemConfig> Config;
    bool IsMate;
};

// A ship or a drone that the player owns.
Owned RequireOwned(Turn& turn, ItemId id) {
    auto& items = *turn.Me().Model().items;
    const auto found = std::ranges::find(items, id, &ServerData::Item::Id);
    // Any item id from a request passes through here, so an unknown id is refused before anything
    // is charged.
    Require(found != items.end() && found->Count >= 1, "The player does not own that item");
    const Ptr<ItemConfig> config = ConfigId<ItemConfig>(found->Config.Id).Load();
    Require(config != nullptr, "There is no such item");
    const bool isMate = config.As<MateConfig>() != nullptr;
    Require(isMate || config.As<ShipConfig>() != nullptr, "Only ships and drones are upgraded");
    return {&*found, config, isMate};
}

// The highest level depends on the rank as well as the stat group, so it has to be looked up again
// after an evolution.
int32_t MaxLevel(const ItemConfig& config, Rank rank) {
    return MechanicConfig::GetStatBonusConfig(config.StatGroup, rank).MaxLevel;
}

// Through the shop's own discounts, as the client reckons them.
void Pay(Turn& turn, const ItemUpgradePrice& price) {
    // A price of 0 or less is free and returns before the currency check, so it may leave the
    // currency unset.
    if (price.Value <= 0)
        return;
    Require(price.Currency != nullptr, "The price names no currency");
    // The upgrade price is restated as a shop price, tags included, because Prices::Real works on
    // that type.
    ShopItemConfigPrice stated;
    stated.CurrencyConfig = CurrencyConfigLink(ConfigId<CurrencyConfig>(price.Currency->ConfigId()));
    stated.Value = price.Value;
    stated.DiscountTags = price.DiscountTags;
    Prices::Pay(turn, *Prices::Real(turn, stated, 1), 1);
}

// The start of a game event's run stays the time of an event's item; any other item is stamped with its change.
void Touch(Turn& turn, ServerData::Item& item) {
    // Inventory tells an event's pieces apart by this time, so a new stamp would make the item
    // count as one from another run.
    for (const auto& entry : ItemManagerConfig::Instance()->GameEventItems)
        if (entry && entry->Item == item.Config)
            return;
    item.EventTime = turn.Now;
}

void Upgrade(Turn& turn, const UpgradeRequest& request, UpgradeResponse&) {
    const Owned owned = RequireOwned(turn, request.item);
    ServerData::Item& item = *owned.Item;
    // A strict comparison, as one more level must still fit: at a highest level of 10, an item at
    // 9 passes and one at 10 is refused.
    Require(item.Level < MaxLevel(*owned.Config, item.Rank), "The item is at its highest level");
    const int32_t next = item.Level + 1;
    if (owned.IsMate) {
        // The drone's own experience goes first, then the free experience.
        const int32_t needed = MateUtility::GetMateUpgradeExperience(next);
        // With 100 needed and 60 on the drone, 60 come from the drone and 40 from the free
        // experience. With 150 on the drone, 100 are used, 50 stay and the free currency is not
        // touched.
        const int32_t own = std::clamp(item.Experience, 0, needed);
        if (const int32_t rest = needed - own; rest > 0) {
            const ResourceId free = CurrencyManagerConfig::Instance()->MateFreeExperience;
            Require(Wallet::Count(turn, free) >= rest, "Not enough experience");
            Wallet::Change(turn, free, -rest);
        }
        item.Experience -= own;
        Pay(turn, MateUtility::GetMateUpgradePrice(next));
    } else {
        // Ships use no experience; their price depends on the rank and on the level being reached.
        Pay(turn, Magic::GetShipUpgradeCreditPrice(item.Rank, next));
    }
    item.Level = next;
    Touch(turn, item);
    // The delta is 0 because the count stays the same; the push carries the new level.
    Inventory::Push(turn, item, 0);
    Quests::CountUpgrade(turn, item.Config, owned.IsMate, 1);
}

// Buys several levels at once, with no experience asked or used, even for a drone.
void UpgradeByCrystal(Turn& turn, const UpgradeByCrystalRequest& request, UpgradeByCrystalResponse&) {
    const Owned owned = RequireOwned(turn, request.item);
    ServerData::Item& item = *owned.Item;
    Require(request.count >= 1, "The count is below 1");
    // Added in 64 bits, so a huge count from the request cannot wrap around and pass. At level 8
    // of 10, a count of 2 is accepted and 3 is refused.
    Require(int64_t{item.Level} + request.count <= MaxLevel(*owned.Config, item.Rank),
            "The count goes past the highest level");
    // Priced from the current level, so this has to run before the level is raised.
    Pay(turn, owned.IsMate ? MateUtility::GetMateUpgradeCrystalPrice(item.Level, request.count)
                           : Magic::GetShipUpgradeCrystalPrice(item.Level, request.count));
    item.Level += request.count;
    Touch(turn, item);
    Inventory::Push(turn, item, 0);
    Quests::CountUpgrade(turn, item.Config, owned.IsMate, request.count);
}

// The card made for this very item. Null when there is none, and Evolute then counts 0 own cards.
Ptr<EvolutionCardConfig> OwnCard(const Owned& owned) {
    const auto& cards =
        owned.IsMate ? MateManagerConfig::Instance()->EvolutionCards : ShipManagerConfig::Instance()->EvolutionCards;
    for (const EvolutionCardConfigLink& link : cards)
        if (const Ptr<EvolutionCardConfig> card = link.Load();
            card && card->EvolutedItem.ConfigId() == owned.Config->ConfigId())
            return card;
    return nullptr;
}

// The first universal card that covers the rank. Evolute passes the rank being reached, not the
// one the item has.
Ptr<EvolutionCardConfig> UniversalCard(const Owned& owned, Rank rank) {
    const auto& cards =
        owned.IsMate ? MateManagerConfig::Instance()->UniversalCards : ShipManagerConfig::Instance()->UniversalCards;
    for (const EvolutionCardConfigLink& link : cards)
        if (const Ptr<EvolutionCardConfig> card = link.Load(); card && card->Covers(rank))
            return card;
    return nullptr;
}

// Raises the item by one rank for cards and currency. The client chooses how many of the item's
// own cards to spend, and universal cards fill the gap. Conditions and cards are checked before
// anything is paid.
void Evolute(Turn& turn, const EvoluteRequest& request, EvoluteResponse& answer) {
    const Owned owned = RequireOwned(turn, request.item);
    ServerData::Item& item = *owned.Item;
    const Ptr<ItemRankInfo> next = owned.Config->GetNextRankInfo(item.Rank);
    Require(next != nullptr, "The item has no next rank");
    Require(!next->EvolveCondition || Grant::Holds(turn, next->EvolveCondition.Get()), "The rank is not open yet");
    const std::optional<EvolutionPrice> price = owned.IsMate
                                                    ? MateManagerConfig::Instance()->GetEvolutionPrice(next->Rank)
                                                    : ShipManagerConfig::Instance()->GetEvolutionPrice(next->Rank);
    Require(price.has_value(), "The rank has no evolution price");

    const Ptr<EvolutionCardConfig> ownCard = OwnCard(owned);
    const int32_t ownHeld = ownCard ? Inventory::Count(turn.Me().Model(), ownCard->ToResourceId()) : 0;
    Require(request.baseCount >= 0 && request.baseCount <= ownHeld, "The player does not own that many cards");
    // With a card price of 30 and a baseCount of 12, 12 own and 18 universal cards are spent. A
    // baseCount of 40 is cut to 30, so no more than the price is taken.
    const int32_t own = std::min(request.baseCount, std::max(price->CardPrice, 0));
    const int32_t rest = std::max(price->CardPrice, 0) - own;
    // The universal card is looked up only when own cards fall short, so an item without one can
    // still evolve on its own cards.
    const Ptr<EvolutionCardConfig> universal = rest > 0 ? UniversalCard(owned, next->Rank) : nullptr;
    Require(rest == 0 || (universal && Inventory::Count(turn.Me().Model(), universal->ToResourceId()) >= rest),
            "Not enough cards");

    // Paid before the cards are taken, so a balance that is too low refuses while the cards are
    // still in place.
    if (price->CrystallPrice > 0) {
        const CurrencyConfigLinkSafe& currency = owned.IsMate ? MateManagerConfig::Instance()->EvolutionCurrency
                                                              : ShipManagerConfig::Instance()->EvolutionCurrency;
        Wallet::Change(turn, currency, -price->CrystallPrice);
    }
    // A positive `own` implies that ownCard is set, since without the card ownHeld is 0. Likewise,
    // a positive `rest` got past the check above only with a universal card.
    if (own > 0)
        Inventory::Take(turn, ownCard->ToResourceId(), own);
    if (rest > 0)
        Inventory::Take(turn, universal->ToResourceId(), rest);

    // Take may have moved the list; the item itself is found again by its id.
    auto& items = *turn.Me().Model().items;
    const auto found = std::ranges::find(items, request.item, &ServerData::Item::Id);
    // Only the rank changes; the level stays where it was.
    found->Rank = next->Rank;
    Touch(turn, *found);
    Inventory::Push(turn, *found, 0);
    Quests::CountEvolution(turn, found->Config, owned.IsMate);
    answer.Response.emplace();
}

// The held item's next rank, free: no cards and no currency. An item at its last rank is refused.
const Grant::Kind<RewardEvolution> evolutions([](Grant::Context& context, const RewardEvolution& reward) {
    Require(static_cast<bool>(reward.Item), "The evolution names no item");
    auto& items = *context.Turn.Me().Model().items;
    // The reward names a config and not an id, so the first record of that config is the one that
    // evolves.
    const auto found = std::ranges::find(items, ResourceId(reward.Item), &ServerData::Item::Config);
    Require(found != items.end() && found->Count > 0, "The player does not own the item to evolve");
    const Ptr<ItemConfig> config = reward.Item.Load();
    Require(config != nullptr, "There is no such item");
    const Ptr<ItemRankInfo> next = config->GetNextRankInfo(found->Rank);
    Require(next != nullptr, "The item has no next rank");
    found->Rank = next->Rank;
    Touch(context.Turn, *found);
    Inventory::Push(context.Turn, *found, 0);
    // Names the evolved piece and sets no count change, since no piece was added.
    auto record = Make<ItemRewardResponse>();
    record->Config = found->Config;
    record->Id = found->Id;
    context.Add(record);
});

// The handlers are local to this file and nothing else in it calls them, so one missing from this
// list could not be reached.
const Handlers handlers(Upgrade, UpgradeByCrystal, Evolute);

} // namespace
} // namespace corvane
