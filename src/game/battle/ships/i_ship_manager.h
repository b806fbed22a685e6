#pragma once

#include "game/app/container/manager.h"
#include "game/battle/ships/slot_list.h"
#include "game/content/configs/config_link.h"
#include "game/server/data/rank.h"

namespace corvane {

class ShipConfig;
class ShipData;

// The player's fleet: its ships, the current one, and the equipment slots that battles start from.
class IShipManager : public IManager {
public:
    virtual const SlotList& Slots() const = 0;
    // The player's rank of a ship, None for one not owned.
    virtual Rank GetRank(ConfigId<ShipConfig> ship) const = 0;
    // The player's data of a ship, null for one not owned.
    virtual Ptr<corvane::ShipData> ShipData(ConfigId<ShipConfig> ship) const = 0;
    // The ship that the player flies now.
    virtual Ptr<corvane::ShipData> PlayerShip() const = 0;
};

} // namespace corvane
