#pragma once

#include "base/date_time.h"
#include "game/ground/connection/data/server_data.h"
#include "game/ground/connection/resource_id.h"

#include <cstdint>

namespace corvane {

// The sample's story mode.
ResourceId StoryId();
// The energy currency, found by its short name among the client's currencies; empty before they are in.
ResourceId Energy();
// The story's points 1 to `last` cleared once each at Easy, so that point `last + 1` is the next one. For a new
// account's shape, on the server's thread.
void CompletedUpTo(ServerData& model, int32_t last, DateTime now);
// Every point of the story cleared once at Hard, so that any point is open at any complexity, and so is whichever
// point the team-up's timetable names. On the server's thread.
void EveryStoryPointCleared(ServerData& model, DateTime now);
// The account's items taken out of the fleet's booster slots, where a new account holds its shield boosters, for a
// flight whose hits must fall on the hull from the first. For a new account's shape, on the server's thread.
void WithoutBoosters(ServerData& model);

} // namespace corvane
