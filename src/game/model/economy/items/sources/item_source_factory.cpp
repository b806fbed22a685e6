/*
 * Asks the managers in a fixed order for a source of the item and falls back to a shop, buy-now or
 * soon source, so the caller gets a source even when no place offers the item. The managers come
 * in through Declare, which has to run before Create uses them.
 */
#include "game/model/economy/items/sources/item_source_factory.h"

#include "game/ground/app/container/container.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/model/economy/chests/i_chest_queue_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/sources/item_sources.h"
#include "game/model/mechanics/tournament/tournament_manager.h"
#include "game/model/modes/i_mode_manager.h"

namespace corvane {

void ItemSourceFactory::Declare(Dependencies& needs) {
    needs.Inject(_chestQueueManager, "_chestQueueManager");
    needs.Inject(_battlePassManager, "_battlePassManager");
    needs.Inject(_tournamentManager, "_tournamentManager");
    needs.Inject(_modeManager, "_modeManager");
}

// The order is the priority: an item in both a chest and the tournament gets the chest. The config
// must not be null, since the ship lookup below reads it.
Ptr<IItemSource> ItemSourceFactory::Create(const Ptr<ItemConfig>& config, bool isCardCollect) const {
    if (Ptr<IItemSource> chest = _chestQueueManager->GetItemSource(config))
        return chest;
    if (Ptr<IItemSource> pass = _battlePassManager->GetItemSource(config))
        return pass;
    if (Ptr<IItemSource> tournament = _tournamentManager->GetItemSource(config))
        return tournament;
    if (Ptr<IItemSource> mode = _modeManager->GetItemSource(config))
        return mode;
    Ptr<IItemSource> source;
    if (isCardCollect) {
        source = Make<ShopItemSource>(config);
    } else {
        // A ship that the fleet's buy list sells at once; anything else comes soon.
        const Ptr<ShipConfig> ship = config->GetShipConfig();
        const ShopItemConfigLink shopItem =
            ship ? ShipManagerConfig::Instance()->GetBuyNow(*ship) : ShopItemConfigLink();
        // Reached with an empty link both for an item that is no ship and for a ship without a
        // buy-now entry.
        if (!shopItem)
            return Make<SoonItemSource>(config);
        source = Make<BuyNowItemSource>(config, ShopItemConfigLinkSafe(shopItem.Id()));
    }
    // A shop source is unavailable when no shown store sells the card, a buy-now source when its
    // product is missing or the product's condition fails. Either is replaced here, so a disabled
    // soon button shows instead.
    if (!source->Available())
        source = Make<SoonItemSource>(config);
    return source;
}

} // namespace corvane
