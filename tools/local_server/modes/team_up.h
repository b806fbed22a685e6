#pragma once

#include "game/ground/connection/requests/mission_requests.h"
#include "game/ground/connection/responses/mode_responses.h"
#include "local_server/core/turn.h"

namespace corvane {

// The team-up timetable: sets of four hours, from 02:00 UTC on, each naming three story points in the order gold,
// silver, bronze. The points rotate through the story's missions from set to set, so that every player sees the same
// ones; a raid among the story's points is never one of them.
namespace TeamUp {

// The current set and the next one, by their end times.
GetTeamUpModePointsResponse::Timetable Timetable(DateTime now);
// The end of the set that holds now.
DateTime SetEnd(DateTime now);
// When a set has ended since the player's team-up points were flown, the three tier points start afresh: each is
// pushed empty with "ModePointChanged".
void Follow(Turn& turn);
// Refuses a start in the team-up mode that the briefing keeps locked: a point other than 1 to 3 of the current set, a
// complexity other than that point's tier, and a tier whose story point the player has not cleared at Hard (the
// exact result that the briefing asks for). The starter may not fly a tier that it has already won in the current
// set; a partner may join one, and is paid its helper rewards.
void RequireOpen(Turn& turn, const MissionInfoReference& mission, bool joining);
// Whether the player may join a flight of this mode, point and complexity as a partner: true for any mode but the
// team-up, and for a team-up tier only when its story point is cleared at Hard, as the join itself is judged.
bool MayJoin(Turn& turn, int32_t uid, uint32_t modeId, int32_t point, int32_t complexity);

} // namespace TeamUp
} // namespace corvane
