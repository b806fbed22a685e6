#include "game/economy/items/sources/item_source_factory.h"

#include "game/app/container/container.h"
#include "game/economy/bonuses/i_battle_pass_manager.h"
#include "game/economy/chests/i_chest_queue_manager.h"
#include "game/economy/items/item_config.h"
#include "game/economy/items/sources/item_sources.h"
#include "game/mechanics/tournament/tournament_manager.h"

namespace corvane {

void ItemSourceFactory::Declare(Dependencies& needs) {
    needs.Inject(_chestQueueManager, "_chestQueueManager");
    needs.Inject(_battlePassManager, "_battlePassManager");
    needs.Inject(_tournamentManager, "_tournamentManager");
}

Ptr<IItemSource> ItemSourceFactory::Create(const Ptr<ItemConfig>& config, bool isCardCollect) const {
    if (Ptr<IItemSource> chest = _chestQueueManager->GetItemSource(config))
        return chest;
    if (Ptr<IItemSource> pass = _battlePassManager->GetItemSource(config))
        return pass;
    if (Ptr<IItemSource> tournament = _tournamentManager->GetItemSource(config))
        return tournament;
    // The patrol mode offers its main items once the modes have their data; the ships bought at once come with the
    // fleet's buy list. Until then those items come soon.
    Ptr<IItemSource> source;
    if (isCardCollect)
        source = Make<ShopItemSource>(config);
    if (!source || !source->Available())
        source = Make<SoonItemSource>(config);
    return source;
}

} // namespace corvane
