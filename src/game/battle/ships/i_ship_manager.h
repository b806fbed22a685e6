#pragma once

#include "game/app/container/manager.h"
#include "game/battle/ships/slot_list.h"
#include "game/content/configs/config_link.h"
#include "game/server/data/rank.h"

namespace corvane {

class ShipConfig;

// The player's fleet: its ships, the current one, and the equipment slots that battles start from.
class IShipManager : public IManager {
public:
    virtual const SlotList& Slots() const = 0;
    // The player's rank of a ship, None for one not owned.
    virtual Rank GetRank(ConfigId<ShipConfig> ship) const = 0;
};

} // namespace corvane
