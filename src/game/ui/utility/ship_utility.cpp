/*
 * Finds a ship's evolution card by loading the configured card links one after another, and from
 * that card the player's own item of it. The level check stands apart from these: it takes the
 * ship's rank and level and leaves the question of money to the shop manager.
 */
#include "game/ui/utility/ship_utility.h"

#include "game/app/app_controller.h"
#include "game/battle/ships/ship_config.h"
#include "game/economy/items/i_item_manager.h"
#include "game/economy/shop/i_shop_manager.h"
#include "game/mechanics/stats/magic.h"

namespace corvane {

Ptr<EvolutionCardConfig> ShipUtility::GetEvolutionCardFromShip(const ItemConfig& ship) {
    for (const EvolutionCardConfigLink& link : ShipManagerConfig::Instance()->EvolutionCards) {
        const Ptr<EvolutionCardConfig> card = link.Load();
        // A link that loads nothing is passed over, so one absent card does not end the search.
        if (card && card->EvolutedItem.ConfigId() == ship.ConfigId())
            return card;
    }
    return nullptr;
}

Ptr<ItemData> ShipUtility::GetEvolutionItem(const ItemConfig& ship) {
    const Ptr<EvolutionCardConfig> card = GetEvolutionCardFromShip(ship);
    return card ? AppController::Item()->Item(*card) : nullptr;
}

bool ShipUtility::IsUpgradeCurrencyEnough(const ShipData* ship) {
    if (!ship || !ship->Config)
        return false;
    const Ptr<ItemRankInfo> info = ship->Config->GetRankInfo(ship->Rank());
    // The cap belongs to the rank: with a MaxLevel of 10, level 9 is priced for level 10, and
    // level 10 is refused.
    if (!info || ship->Level() >= info->MaxLevel)
        return false;
    return AppController::Shop()->CheckPrice(Magic::GetShipUpgradeCreditPrice(ship->Rank(), ship->Level() + 1));
}

} // namespace corvane
