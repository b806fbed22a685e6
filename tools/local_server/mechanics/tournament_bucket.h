#pragma once

#include "game/ground/connection/data/reward_records.h"
#include "game/ground/connection/responses/carrier_responses.h"
#include "local_server/core/turn.h"

namespace corvane {

class TournamentLeagueConfig;

// The server's side of the player's tournament: the bucket that it joined, with the bots that fill it, the battles of
// this run and the enemies on offer. It lives beside the account, since the client's model holds only the player's
// place. Ids of bots are below -2, as the client expects of generated players.
struct TournamentBucket {
    int32_t TournamentId = 0;
    ConfigId<TournamentLeagueConfig> League;
    std::vector<TournamentMember> Members;
    std::vector<GetTournamentBattleLogResponse::History> Log; // Oldest first.
    std::vector<PlayerId> Offered;
    DateTime RerollTime;
    DateTime LastBattleTime;
    // The raid under way, whose end changes the player's rating.
    uint64_t RaidFlight = 0;
    PlayerId RaidEnemy;
    // The raid flies one of the rolled bonus ships, which raises what a victory brings.
    bool RaidBonusShip = false;

    TournamentMember* Member(PlayerId id);
    // What a won raid on that member would bring the player.
    int32_t AttackDelta(PlayerId self, PlayerId enemy);

    static void Describe(Fields<TournamentBucket>& f);
};

namespace Tournaments {

// Brings the player's tournament up to the turn's moment: an unlocked player is joined into a new bucket of bots while
// joining is open, and a bucket of an ended run is closed. With `announce` the client hears of it through events;
// without, only the model changes (at sign-in, whose answer carries the model).
void Follow(Turn& turn, bool announce);

// When the tournament's rule next changes its state, which is when Follow has something to do; the maximum
// date-time if it never does.
DateTime NextTurn(Turn& turn);

// The player's bucket; refuses while the player is in none.
TournamentBucket Joined(Turn& turn);
void Save(Turn& turn, const TournamentBucket& bucket);

// Whether the ship is among the player's rolled bonus ships that are not used yet.
bool IsRolled(Turn& turn, ResourceId ship);

// The end of a flight: when it is the player's raid, a victory brings the quoted rating change, and with a bonus ship
// its league's bonus on top, as the briefing quotes it; the raid's log entry and the pushed info take up the whole.
// The enemy loses by the Elo defence. Null for any other flight.
Ptr<TournamentRatingRewardResponse> EndRaid(Turn& turn, uint64_t flight, bool victory);

// The rating change of a won attack by `rating` on `enemyRating`, by the tournament's Elo constants.
int32_t EloDelta(int32_t rating, int32_t enemyRating);

} // namespace Tournaments

} // namespace corvane
