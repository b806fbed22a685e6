// The patrol: its league and leaderboard, and the bonus ships of its points.

#include "game/modes/patrol/patrol_mode_config.h"
#include "game/server/requests/mode_requests.h"
#include "local_server/game/handlers.h"
#include "local_server/game/patrol.h"

namespace corvane {
namespace {

// The result is never null, so the handlers below dereference it at once. The returned Ptr lives
// to the end of the whole call expression, so the reference holds during the call. It is evaluated
// before the Patrol function is entered, so an unknown mode stops the request with nothing
// rerolled.
Ptr<PatrolModeConfig> RequireMode(ResourceId mode) {
    Ptr<PatrolModeConfig> config = Patrol::Mode(mode);
    Require(config != nullptr, "There is no such patrol");
    return config;
}

void GetPatrolLeagueInfo(Turn& turn, const GetPatrolLeagueInfoRequest& request, GetPatrolLeagueInfoResponse& answer) {
    answer.PatrolPlayerRatingInfo = Patrol::LeagueInfo(turn, *RequireMode(request.config));
}

void RerollBonusShips(Turn& turn, const RerollBonusShipsRequest& request, RerollBonusShipsResponse& answer) {
    answer.Response = Patrol::RerollBonusShips(turn, *RequireMode(request.config), std::nullopt, request.free);
}

// Differs from RerollBonusShips in passing the request's point where that one passes std::nullopt.
void RerollPointBonusShips(Turn& turn, const RerollPointBonusShipsRequest& request,
                           RerollPointBonusShipsResponse& answer) {
    answer.Response = Patrol::RerollBonusShips(turn, *RequireMode(request.config), request.point, request.free);
}

const Handlers handlers(GetPatrolLeagueInfo, RerollBonusShips, RerollPointBonusShips);

} // namespace
} // namespace corvane
