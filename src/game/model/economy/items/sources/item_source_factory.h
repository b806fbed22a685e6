#pragma once

#include "game/ground/app/container/manager.h"
#include "game/model/economy/items/sources/i_item_source.h"

namespace corvane {

class IBattlePassManager;
class IChestQueueManager;
class IModeManager;
class TournamentManager;

// Picks where a lacking item can be had, for the briefing, inspection and card collection screens. One lives for
// each scene.
class ItemSourceFactory final : public Object, public ISceneInstant {
public:
    void Declare(Dependencies& needs) override;

    // The first place that offers the item now: a chest, the battle pass, the tournament, a mode. After them a card
    // collection gets the store of the item's card, and a ship is bought at once where it can be; otherwise the item
    // comes soon.
    Ptr<IItemSource> Create(const Ptr<ItemConfig>& config, bool isCardCollect) const;

private:
    Ref<IChestQueueManager> _chestQueueManager;
    Ref<IBattlePassManager> _battlePassManager;
    Ref<TournamentManager> _tournamentManager;
    Ref<IModeManager> _modeManager;
};

} // namespace corvane
