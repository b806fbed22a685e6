#pragma once

#include "game/battle/ships/ship_config.h"
#include "game/battle/ships/slot_list.h"

namespace corvane {

// A ship with its slots: the loadout that a battle starts from. The fleet builds it; only what the gear score reads
// is here yet.
class ShipPreset final : public Object {
public:
    ShipPreset(Ptr<ShipData> ship, SlotList slots) : _ship(std::move(ship)), _slots(std::move(slots)) {}

    const Ptr<ShipData>& Ship() const { return _ship; }
    const SlotList& Slots() const { return _slots; }

private:
    Ptr<ShipData> _ship;
    SlotList _slots;
};

} // namespace corvane
