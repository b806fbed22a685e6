#pragma once

#include "game/app/container/manager.h"
#include "game/battle/ships/slot_list.h"

namespace corvane {

// The player's fleet: its ships, the current one, and the equipment slots that battles start from.
class IShipManager : public IManager {
public:
    virtual const SlotList& Slots() const = 0;
};

} // namespace corvane
