#pragma once

#include "game/model/economy/limits/limit_config.h"
#include "local_server/core/turn.h"

namespace corvane {

// The player's limits on the server. Every enabled limit of `limits.yaml` has a record for its current period; when
// the period turns the record starts again and the client hears of it, because it does not renew a limit that has a
// record. A limit without a local end is sent as "never", the largest date, which the client reads as no end; a time
// of 0 would close it.
namespace Limits {

inline constexpr std::string_view Folder = "limits";
inline DateTime Never() {
    return DateTime::MaxValue;
}

std::vector<Ptr<LimitConfig>> All();
// The end of the period that holds now, in the server's UTC.
DateTime ExpireOf(const LimitConfig& config, DateTime now, const ServerData::Player* player);
// When Renew has something to do next.
DateTime NextTurn(const ServerData& model, DateTime now);

// Starts again every limit whose period is over, and adds those that are new. Gives the records it changed.
std::vector<ServerData::Limit> Refresh(ServerData& model, DateTime now);
// The same, pushing "LimitChanged" for each.
void Renew(Turn& turn);
// `count` more uses; pushes "LimitChanged".
void Raise(Turn& turn, ResourceId limit, int32_t count);
// Every limit that counts resource, by count.
void RaiseResource(Turn& turn, ResourceId resource, int32_t count);
// At a mission's start.
void ResetGameplay(Turn& turn);
// Starts one limit again, as a game event's activation does; pushes "LimitChanged" when that changes it.
void Reset(Turn& turn, ResourceId limit);

// As the client judges it, against the account's records. True for no condition.
bool Check(Turn& turn, const LimitCondition* condition);

} // namespace Limits
} // namespace corvane
