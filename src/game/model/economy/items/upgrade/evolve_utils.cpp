/*
 * Answers what a ship or a drone needs to rank up, and whether the player has it. Each lookup
 * first tells ships from drones, then goes to that kind's utility or manager config; an item of
 * another kind gets null, no price or a count of zero. The checks build on the lookups:
 * IsCanEvolute joins the rank's condition, the cards and the currency. Crafting is separate, with
 * its price taken from a shop item. Nothing here spends anything.
 */
#include "game/model/economy/items/upgrade/evolve_utils.h"

#include "game/ground/app/app_controller.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_manager_config.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/items/mates/mate_utility.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/conditions/condition.h"

namespace corvane {
namespace {

// Goes by the object's actual type, so a class derived from ShipConfig counts as a ship as well.
bool IsShip(const ItemConfig& config) {
    return dynamic_cast<const ShipConfig*>(&config) != nullptr;
}

bool IsMate(const ItemConfig& config) {
    return dynamic_cast<const MateConfig*>(&config) != nullptr;
}

// Counts by config id, so the result is zero, not an error, for a card the player lacks.
int32_t Owned(const ItemConfig& card) {
    return AppController::Item()->Count(ConfigId<ItemConfig>(card.ConfigId()));
}

} // namespace

Ptr<EvolutionCardConfig> EvolveUtils::GetEvolutionCardConfig(const ItemConfig& config) {
    if (IsShip(config))
        return ShipUtility::GetEvolutionCardFromShip(config);
    if (IsMate(config))
        return MateUtility::GetEvolutionCardFromMate(config);
    return nullptr;
}

// Null has two causes that callers can't tell apart: the item has no card, or the item manager
// returns none for it. GetEvolutionItemCount turns both into 0.
Ptr<ItemData> EvolveUtils::GetEvolutionItem(const ItemConfig& config) {
    const Ptr<EvolutionCardConfig> card = GetEvolutionCardConfig(config);
    return card ? AppController::Item()->Item(*card) : nullptr;
}

int32_t EvolveUtils::GetEvolutionItemCount(const ItemConfig& config) {
    const Ptr<ItemData> item = GetEvolutionItem(config);
    return item ? item->Count() : 0;
}

Ptr<EvolutionCardConfig> EvolveUtils::GetAltEvolutionItemConfig(const ItemConfig& config, Rank rank) {
    // Points at the list of the item's kind, so one loop serves ships and drones without copying
    // the links.
    const std::vector<EvolutionCardConfigLink>* cards = nullptr;
    if (IsShip(config))
        cards = &ShipManagerConfig::Instance()->UniversalCards;
    else if (IsMate(config))
        cards = &MateManagerConfig::Instance()->UniversalCards;
    else
        return nullptr;
    // The first card that loads and covers the rank wins, so the order of the list matters where
    // ranges overlap. Links that load nothing are skipped.
    for (const EvolutionCardConfigLink& link : *cards)
        if (const Ptr<EvolutionCardConfig> card = link.Load(); card && card->Covers(rank))
            return card;
    return nullptr;
}

int32_t EvolveUtils::GetAltEvolutionItemCount(const ItemConfig& config, Rank rank) {
    const Ptr<EvolutionCardConfig> card = GetAltEvolutionItemConfig(config, rank);
    return card ? Owned(*card) : 0;
}

Ptr<CurrencyConfig> EvolveUtils::GetEvolutionCurrency(const ItemConfig& config) {
    if (IsShip(config))
        return ShipManagerConfig::Instance()->EvolutionCurrency.Load();
    if (IsMate(config))
        return MateManagerConfig::Instance()->EvolutionCurrency.Load();
    return nullptr;
}

std::optional<EvolutionPrice> EvolveUtils::GetEvolutionPrice(const ItemConfig& config, Rank rank) {
    if (IsShip(config))
        return ShipManagerConfig::Instance()->GetEvolutionPrice(rank);
    if (IsMate(config))
        return MateManagerConfig::Instance()->GetEvolutionPrice(rank);
    return std::nullopt;
}

// Universal cards make up for missing own ones: at a price of 30, 20 own and 12 universal cards
// are enough, as 32 >= 30. A rank without a price is never enough, even with plenty of cards.
bool EvolveUtils::IsEvolveItemsEnough(const ItemConfig& config, Rank rank) {
    const std::optional<EvolutionPrice> price = GetEvolutionPrice(config, rank);
    return price && GetEvolutionItemCount(config) + GetAltEvolutionItemCount(config, rank) >= price->CardPrice;
}

bool EvolveUtils::IsEvolveCurrencyEnough(const ItemConfig& config, Rank rank) {
    const std::optional<EvolutionPrice> price = GetEvolutionPrice(config, rank);
    if (!price)
        return false;
    // A rank that costs no currency passes before the currency is looked up, so it works even
    // where no evolution currency is configured.
    if (price->CrystallPrice == 0)
        return true;
    const Ptr<CurrencyConfig> currency = GetEvolutionCurrency(config);
    return currency &&
           AppController::Currency()->Count(ConfigId<CurrencyConfig>(currency->ConfigId())) >= price->CrystallPrice;
}

// The rank is passed unchanged to the condition, card and price lookups, so all of them must mean
// the same rank. A rank without info can't be evolved, while info without a condition leaves the
// decision to cards and currency.
bool EvolveUtils::IsCanEvolute(const ItemConfig& config, Rank rank) {
    const Ptr<ItemRankInfo> info = config.GetRankInfo(rank);
    if (!info || (info->EvolveCondition && !info->EvolveCondition->Check()))
        return false;
    return IsEvolveItemsEnough(config, rank) && IsEvolveCurrencyEnough(config, rank);
}

bool EvolveUtils::IsCraftItemsEnough(ConfigId<ItemConfig> configId) {
    const Ptr<ShopItemConfig> craft = ItemManagerConfig::Instance()->GetCraftItem(configId);
    // A price of zero or less counts as not craftable. Without this test the comparison below
    // would hold for a player who owns nothing, as 0 >= 0.
    if (!craft || !craft->Price || craft->Price->Value <= 0)
        return false;
    return AppController::Shop()->Count(*craft->Price) >= craft->Price->Value;
}

} // namespace corvane
