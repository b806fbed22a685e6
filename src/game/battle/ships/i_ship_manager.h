#pragma once

#include "game/app/container/manager.h"
#include "game/battle/ships/slot_list.h"
#include "game/content/configs/config_link.h"
#include "game/server/data/rank.h"

#include <vector>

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
    // Every player ship of the game, owned or not, in config order.
    virtual std::vector<Ptr<corvane::ShipData>> AllPlayerShipDatas() const = 0;
    // Those of them that the player owns.
    virtual std::vector<Ptr<corvane::ShipData>> OwnedShips() const = 0;
};

} // namespace corvane
