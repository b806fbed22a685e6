#pragma once

#include "game/ground/connection/data/rank.h"
#include "game/ground/content/configs/config_link.h"

namespace corvane {

class ShipConfig;

// The ship that stands in one slot of a player's fleet during a battle.
struct ShipSlotData {
    ConfigId<ShipConfig> ShipConfigId;
    int32_t Level = 0;
    corvane::Rank Rank = corvane::Rank::None;
};

} // namespace corvane
