#pragma once

#include "base/object.h"

namespace corvane {

class ShipData;

// One entry of a briefing's fleet: the ship, whether it can be flown today, and whether it is one of the day's bonus
// ships. The event briefings fill their fleet with these.
class BriefingShip final : public Object {
public:
    BriefingShip(Ptr<ShipData> ship, bool available, bool bonus)
        : Ship(std::move(ship)), Available(available), Bonus(bonus) {}

    Ptr<ShipData> Ship;
    // Every ship is while the day's bonus ships have been drawn, none before.
    bool Available = false;
    bool Bonus = false;
};

} // namespace corvane
