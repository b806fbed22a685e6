#pragma once

#include "game/ground/connection/data/find_carrier_data.h"
#include "game/ground/connection/data/mission_result_data.h"
#include "game/ground/connection/data/reward_records.h"
#include "local_server/core/turn.h"

namespace corvane {

// The raids on the player's carrier: their logs, newest first, and the wreckages that they left until the player
// collects them. Rivals raid a player who has been away, when the server is set to have them (ServerOptions), and
// otherwise only when a test asks them to.
namespace Raids {

// "PvpLogsSummory" with every log and wreckage the player has.
void PushSummary(Turn& turn);
// A rival (or the player `raider`, when one is named) raids the player's carrier and destroys the platforms of the
// stages in the bit set (two bits a stage: the lower destroyed, the upper present). Pushes "Robbery", "Wreckage" and
// "CarrierShieldChanged".
void Raid(Turn& turn, int32_t destroyedPlatforms, int32_t raider = 0);
// At a fresh sign-in, with the server's rivals set to raid: when the player's carrier is open to raids (a raid mode
// open to the player, a platform on a stage, no shield) and the last raid on it, or the account's making when there
// was none, lies the set hours back, one of the rivals raids it through `Raid`, destroying the platforms of some of
// its stages as the server's draws decide, at least one. Gives whether it did.
bool RaidByRival(Turn& turn);
// The bit set of a raid that destroys every platform on a stage.
int32_t AllStanding(Turn& turn);
// The carrier's raid shield now lasts this long, as after a raid or a purchase. Pushes "CarrierShieldChanged".
void RaiseShield(Turn& turn, TimeSpan lasting);
// Pays every wreckage into its currency and clears them.
void Collect(Turn& turn);
// The carrier of the player who made that raid on the player's own (for a rival, the one that the matchmaking matches
// to the player); refuses a raid that the player has no log of.
FindCarrierData RaiderOf(Turn& turn, int64_t flightId);
// The raider's carrier for a revenge of that raid, which is flown once: refuses a raid already avenged, or whose
// revenge is over.
FindCarrierData RevengeTarget(Turn& turn, int64_t flightId);
// The revenge of that raid has taken off: a revenge left half-way cannot be flown again.
void RevengeFlown(Turn& turn, int64_t flightId);
// The raid flight against that carrier, with what the carrier yields as its briefing showed it.
AccountStore::RaidFlight FlightAgainst(uint64_t flight, const FindCarrierData& carrier, int64_t revengeOf = 0);
// The end of the player's raid on the target's carrier: the loot in proportion to the platforms the player destroyed
// goes into the result (of the gold and tech points that a found carrier yields, or for a revenge so many coins a
// stage), the player gets "AttackLog" (or "RobberyRevenged" for a revenge) and the target's logs the raid, which its
// next login shows, with the coins that the raid took from the target's account, as many of the loot's as it held.
// The coins paid are returned.
int32_t Finish(Turn& turn, const AccountStore::RaidFlight& raid, const MissionResultData& result,
               std::vector<Ptr<RewardResponse>>& rewards);

} // namespace Raids
} // namespace corvane
