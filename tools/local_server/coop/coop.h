#pragma once

#include "game/ground/connection/events/social_events.h"
#include "local_server/core/turn.h"

namespace corvane {

// Co-op flights while they gather: the starter's invitation goes to another player who is signed in, who accepts it;
// once both are ready, both hear the same pushed start. Whoever turns it down ends it for both.
namespace Coop {

// How long an invitation stands.
constexpr int64_t InviteSeconds = 60;

// Keeps the invitation, tells the starter of it as a change, and invites the first other player signed in who is in
// no other invitation.
void Invite(Turn& turn, CoopInvitation invitation);

// The invitation as the clients read it, with the profiles of those who have joined.
ServerData::Coop Record(Turn& turn, const CoopInvitation& invitation);

// To the starter and to whoever was asked or has joined.
void PushToBoth(Turn& turn, const CoopInvitation& invitation, const std::function<void(Account&)>& push);

// Starts the flight for both players: takes what it costs each, and a challenge flight where the point counts them (a
// helper who has cleared the point at the complexity flies for free), and gives each the battle's limits afresh. Only
// the start takes anything, since each client checks every co-op event against its wallet and its flights left, and
// what was taken earlier would turn the invitation down there.
void StartBoth(Turn& turn, const CoopInvitation& invitation);

// Null for an id that gathers no invitation.
CoopInvitation* Find(Turn& turn, uint64_t id);

} // namespace Coop
} // namespace corvane
