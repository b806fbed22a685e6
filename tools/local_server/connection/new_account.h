#pragma once

#include "game/ground/connection/data/server_data.h"

namespace corvane {

// The model of a player who has never played, from the content's NewAccountConfig. Every array and nested record is
// present, and "no time" is the Unix epoch, so that a handler need not check either.
Ptr<ServerData> MakeNewAccount(int32_t uid, DateTime now);

class RuleConfig;
// The schedule of a rule as the client gets it: times in seconds since 1970 and offsets in whole seconds.
Ptr<ServerData::ServerRule> MakeServerRule(const RuleConfig& config);

class Turn;
// Brings the player's schedule to the content's: an account made before a rule changed, or before it was added, takes
// the rule as the content now has it, and a client that resumes hears of each change.
void FollowTheCalendar(Turn& turn);

} // namespace corvane
