// The daily challenges: the day's slots and the reroll of a slot's ship.

#include "game/ground/connection/requests/mode_requests.h"
#include "local_server/core/handlers.h"
#include "local_server/modes/challenges.h"

namespace corvane {
namespace {

void GetChallengeInfo(Turn& turn, const GetChallengeInfoRequest&, GetChallengeInfoResponse& answer) {
    answer.Response = Challenges::Info(turn);
}

// Today's ship changes; tomorrow's stays as drawn.
void RerollChallengeShip(Turn& turn, const RerollChallengeShipRequest& request, RerollChallengeShipResponse& answer) {
    answer.ShipsList = Challenges::Reroll(turn, request.slot);
    answer.NextDay = false;
}

const Handlers handlers(GetChallengeInfo, RerollChallengeShip);

} // namespace
} // namespace corvane
