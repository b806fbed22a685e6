#pragma once

#include "game/ground/connection/requests/mission_requests.h"
#include "game/ground/connection/responses/mode_responses.h"
#include "local_server/core/turn.h"

namespace corvane {

class ChallengesModeConfig;

// The server's side of the daily challenges: for each slot of the challenges mode it draws one point and one ship,
// today's and tomorrow's, with no point twice in a day. A day ends at midnight UTC; then tomorrow's slots become
// today's, a new tomorrow is drawn, and the mode's points start again empty. The draws live beside the account.
struct ChallengeDays {
    struct Slot {
        uint32_t Point = 0;
        ResourceId Ship;

        static void Describe(Fields<Slot>& f);
    };

    // Midnight UTC of the day that `Today` belongs to.
    DateTime Day;
    std::vector<Slot> Today;
    std::vector<Slot> Tomorrow;

    static void Describe(Fields<ChallengeDays>& f);
};

namespace Challenges {

// The challenges mode of the mechanic config, or null.
Ptr<ChallengesModeConfig> Mode();

// Brings the days up to the turn's moment, drawing what is missing; a day that has passed resets the mode's points.
ChallengeDays Follow(Turn& turn);

// The same at a login and while the player is connected, for a game that has challenges; a player who has not asked
// for them yet gets none drawn.
void FollowIfAny(Turn& turn);
// The next midnight UTC, when FollowIfAny has something to do; the maximum date without challenges.
DateTime NextTurn(Turn& turn);

// Today's and tomorrow's slots, and today's end.
GetChallengeInfoResponse::ResponseData Info(Turn& turn);

// Another ship for today's slot, from the slot's ships, those that stand in no slot first. It uses one free reroll of
// the slot's day limit, and is refused when there is none left. Gives every slot.
std::vector<RerollChallengeShipResponse::Data> Reroll(Turn& turn, int32_t slot);

// A start in the challenges mode must fly one of today's points with its slot's ship, while the point has flights
// left; it counts one more. A start in another mode is let through.
void Start(Turn& turn, const MissionInfoReference& mission);

} // namespace Challenges
} // namespace corvane
