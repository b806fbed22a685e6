#include "local_server/modes/mode_bonus_ships.h"

#include "game/ground/connection/events/progress_events.h"

#include <algorithm>

namespace corvane::ModeBonusShips {

BonusShipsData& Record(Turn& turn, ResourceId mode) {
    auto& records =
        turn.Me().Model().bonusShips ? *turn.Me().Model().bonusShips : turn.Me().Model().bonusShips.emplace();
    auto found = std::ranges::find(records, mode, &BonusShipsData::Mode);
    if (found == records.end())
        found = records.insert(records.end(), BonusShipsData{.Mode = mode});
    return *found;
}

void Push(Turn& turn, const BonusShipsData& record) {
    BonusShipsEventResponse event;
    event.BonusShipsData = record;
    turn.Me().Push(event);
}

} // namespace corvane::ModeBonusShips
