// The patrol: its league and leaderboard, and the bonus ships of its points.

#include "game/ground/connection/requests/mode_requests.h"
#include "game/model/modes/patrol/patrol_mode_config.h"
#include "game/model/modes/universal_event/universal_event_mode_config.h"
#include "local_server/core/handlers.h"
#include "local_server/modes/patrol/patrol.h"
#include "local_server/modes/universal_event/universal_event.h"
#include "local_server/quests/quests.h"

namespace corvane {
namespace {

Ptr<PatrolModeConfig> RequireMode(ResourceId mode) {
    Ptr<PatrolModeConfig> config = Patrol::Mode(mode);
    Require(config != nullptr, "There is no such patrol");
    return config;
}

void GetPatrolLeagueInfo(Turn& turn, const GetPatrolLeagueInfoRequest& request, GetPatrolLeagueInfoResponse& answer) {
    answer.PatrolPlayerRatingInfo = Patrol::LeagueInfo(turn, *RequireMode(request.config));
}

// Only a paid reroll is the player's: a free one takes the ships that the run has.
void CountReroll(Turn& turn, bool free) {
    if (!free)
        Quests::CountBonusShipsReroll(turn);
}

// The universal event's bonus ships are rerolled with the same request.
void RerollBonusShips(Turn& turn, const RerollBonusShipsRequest& request, RerollBonusShipsResponse& answer) {
    if (const Ptr<UniversalEventModeConfig> event = UniversalEvent::Mode(request.config)) {
        answer.Response = UniversalEvent::RerollBonusShips(turn, *event, request.free);
        CountReroll(turn, request.free);
        return;
    }
    answer.Response = Patrol::RerollBonusShips(turn, *RequireMode(request.config), std::nullopt, request.free);
    CountReroll(turn, request.free);
}

void RerollPointBonusShips(Turn& turn, const RerollPointBonusShipsRequest& request,
                           RerollPointBonusShipsResponse& answer) {
    answer.Response = Patrol::RerollBonusShips(turn, *RequireMode(request.config), request.point, request.free);
    CountReroll(turn, request.free);
}

const Handlers handlers(GetPatrolLeagueInfo, RerollBonusShips, RerollPointBonusShips);

} // namespace
} // namespace corvane
