/*
 * Looks up and creates the player's bonus ship records, lists the ships that can be picked, and
 * sends a record to the client. Record sends nothing itself, so a caller that changes the entry
 * calls Push afterwards.
 */
#include "local_server/modes/mode_bonus_ships.h"

#include "game/ground/connection/events/progress_events.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/model/battle/ships/ship_config.h"

#include <algorithm>

namespace corvane::ModeBonusShips {

// The reference leads into the model's list, and asking for a mode not yet recorded may move the
// entries.
BonusShipsData& Record(Turn& turn, ResourceId mode) {
    auto& records =
        turn.Me().Model().bonusShips ? *turn.Me().Model().bonusShips : turn.Me().Model().bonusShips.emplace();
    auto found = std::ranges::find(records, mode, &BonusShipsData::Mode);
    if (found == records.end())
        found = records.insert(records.end(), BonusShipsData{.Mode = mode});
    return *found;
}

std::vector<ResourceId> OwnedShips(Turn& turn) {
    std::vector<ResourceId> ships;
    // An item counts as a ship only if its config loads as a ShipConfig.
    for (const ServerData::Item& item : OrEmpty(turn.Me().Model().items))
        if (ResourceSystem::Load<ShipConfig>(item.Config) && std::ranges::find(ships, item.Config) == ships.end())
            ships.push_back(item.Config);
    return ships;
}

void Push(Turn& turn, const BonusShipsData& record) {
    BonusShipsEventResponse event;
    event.BonusShipsData = record;
    turn.Me().Push(event);
}

} // namespace corvane::ModeBonusShips
