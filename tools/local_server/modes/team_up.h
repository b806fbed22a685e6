#pragma once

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

} // namespace TeamUp
} // namespace corvane
