// The team-up timetable, which the client waits for at start-up.

#include "game/ground/connection/requests/mode_requests.h"
#include "game/model/mechanics/mechanic_config.h"
#include "local_server/core/handlers.h"
#include "local_server/modes/team_up.h"

namespace corvane {
namespace {

void GetTeamUpModePoints(Turn& turn, const GetTeamUpModePointsRequest& request, GetTeamUpModePointsResponse& answer) {
    Require(request.resourceId.Id == MechanicConfig::Instance()->TeamUpModeConfig.Id().Id, "There is no such mode");
    answer.ResponseData = {.TeamUpModePoints = TeamUp::Timetable(turn.Now)};
}

const Handlers handlers(GetTeamUpModePoints);

} // namespace
} // namespace corvane
