#pragma once

#include "game/ground/connection/data/mission_result_data.h"
#include "game/ground/connection/data/mode_point_records.h"
#include "game/ground/connection/data/reward_records.h"
#include "game/ground/connection/responses/carrier_responses.h"
#include "local_server/core/turn.h"

namespace corvane {

class PatrolModeConfig;

// The server's side of the patrol: the player's best score on each point in the current run of the mode's event,
// the league, the leaderboard with the rivals in it, and the bonus ship of each point. A run's scores count only in
// that run; the first battle or look of a new run starts from nothing.
namespace Patrol {

// The patrol mode of that id; null for any other mode.
Ptr<PatrolModeConfig> Mode(ResourceId mode);

// What action 102 answers: the league by the player's best ship and core level, the run's start as the generation
// time, the scores and rating percents from point 1, and the leaderboard with the player's place in it.
PatrolPlayerRatingInfo LeagueInfo(Turn& turn, const PatrolModeConfig& mode);

// New bonus ships, one for every point. A free reroll keeps the ships of the current run; a paid one costs the mode's
// RerollBonusPrice. With a point, only that point's ship changes. "BonusShips" is pushed when they change.
PointShipsData RerollBonusShips(Turn& turn, const PatrolModeConfig& mode, std::optional<int32_t> point, bool free);

// Whether a flight of the point that starts now in that ship flies the point's bonus ship of this run before its bonus
// is used up: the start says so, so that the battle's result screen counts the same bonus as the flight's end.
bool FliesBonusShip(Turn& turn, const PatrolModeConfig& mode, int32_t point, ResourceId ship);

// The end of a patrol flight: the battle's total keeps the point's best, and the answer's score reward carries that
// best, or 0 when the battle scored 0 or the event is not running. A changed rating percent is pushed with
// "UpdatePatrolPointRatings", and a bonus ship flown is used up.
Ptr<ScoreRewardResponse> EndFlight(Turn& turn, const PatrolModeConfig& mode, int32_t point,
                                   const MissionResultData& result);

// What a won flight of the point pays, as its briefing lists it for the player's league: the point's rewards the
// first time it is won in the run, and its bonus rewards when the point's bonus ship flew before it was used up.
// Called before the flight is recorded.
std::vector<Ptr<RewardResponse>> PayPoint(Turn& turn, const PatrolModeConfig& mode, int32_t point,
                                          const MissionResultData& result);

// A flight's total as its result screen shows it: on a victory, each step's points times the step's multiplier plus
// the victory score, with the no-death and clean-level shares added and all of it times 1 + BonusMultiplier when the
// point's bonus ship flew; 0 for a defeat. Scores beyond the mode's steps, negative or out of range are refused.
int32_t FlightTotal(const PatrolModeConfig& mode, const MissionResultData& result, bool bonusShip);

} // namespace Patrol
} // namespace corvane
