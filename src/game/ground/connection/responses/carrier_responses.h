/*
 * Declares the answers that bring back carriers, tournament tables and patrol ratings, together
 * with the records inside them. Lists arrive in a WireArray and single records in a std::optional,
 * so a reader can tell a missing record from one with default values. Answers with no data of
 * their own add nothing to RequestResponse.
 */
#pragma once

#include "game/ground/connection/data/carrier_descriptor.h"
#include "game/ground/connection/data/find_carrier_data.h"
#include "game/ground/connection/data/server_data.h"

// The answers about carriers, tournaments and the patrol league.

namespace corvane {

// Bronze is 0, Silver 1 and Gold 2 by position, so a league inserted in the middle would renumber
// those after it. The list is repeated in CORVANE_ENUM and must be kept the same there.
enum class PatrolLeagueType : int32_t { Bronze, Silver, Gold };
CORVANE_ENUM(PatrolLeagueType, Bronze, Silver, Gold)

// A carrier to raid, for a mode point and a complexity.
struct FindCarrierResponse : RequestResponse {
    // Empty until an answer fills it, so test it before reading; dereferencing an empty optional
    // is undefined.
    std::optional<FindCarrierData> Response;

    static void Describe(Fields<FindCarrierResponse>& f);
};

// The carrier met in a past fight, for a revenge.
struct GetCarrierByFightIdResponse : RequestResponse {
    std::optional<FindCarrierData> Response;

    static void Describe(Fields<GetCarrierByFightIdResponse>& f);
};

struct GetCarrierByTournamentMemberResponse : RequestResponse {
    std::optional<CarrierDescriptor> Carrier;

    static void Describe(Fields<GetCarrierByTournamentMemberResponse>& f);
};

struct GetTournamentBucketResponse : RequestResponse {
    WireArray<TournamentMember> Members;

    static void Describe(Fields<GetTournamentBucketResponse>& f);
};

struct GetTournamentBattleLogResponse : RequestResponse {
    struct History {
        bool Attack = false;
        DateTime BattleTime;
        PlayerId EnemyId;
        // Signed, so a loss of rating can be held as a negative number.
        int32_t RatingDelta = 0;

        static void Describe(Fields<History>& f);
    };

    WireArray<History> Log;

    static void Describe(Fields<GetTournamentBattleLogResponse>& f);
};

struct GetTournamentEnemiesAttackRatingResponse : RequestResponse {
    WireArray<TournamentEnemy> Enemies;

    static void Describe(Fields<GetTournamentEnemiesAttackRatingResponse>& f);
};

struct RerollTournamentEnemiesResponse : RequestResponse {
    WireArray<TournamentEnemy> Enemies;
    DateTime RerollTime;

    static void Describe(Fields<RerollTournamentEnemiesResponse>& f);
};

struct PatrolPlayerInfo {
    DateTime LastGrowTime;
    PlayerId PlayerID;
    int32_t Position = 0;
    int32_t Score = 0;

    static void Describe(Fields<PatrolPlayerInfo>& f);
};

// Its two lists of numbers go by patrol point, from point 1.
struct PatrolPlayerRatingInfo {
    DateTime GenerateTime;
    DateTime LastGrowTime;
    // The empty initialiser gives the value 0, which is Bronze, so a record that was never filled
    // looks like one from that league.
    PatrolLeagueType LeagueType = {};
    int32_t Position = 0;
    // Point p is at index p - 1 here and in Scores: point 3 is read from index 2. There is no
    // entry for a point 0.
    WireArray<int32_t> RatingPercents;
    WireArray<int32_t> Scores;
    WireArray<PatrolPlayerInfo> TopInfo;

    static void Describe(Fields<PatrolPlayerRatingInfo>& f);
};

struct GetPatrolLeagueInfoResponse : RequestResponse {
    // The member has the same name as its type, so the type is written with its namespace; the
    // bare name would mean two things within the struct.
    std::optional<corvane::PatrolPlayerRatingInfo> PatrolPlayerRatingInfo;

    static void Describe(Fields<GetPatrolLeagueInfoResponse>& f);
};

// These carry only their status.
struct CarrierUpdateResponse : RequestResponse {};
// Alike in content but separate types, so that each can have its own number in the table of wire
// types; merging them would lose that.
struct PlatformUpdateResponse : RequestResponse {};
struct CollectWreckagesResponse : RequestResponse {};
struct SellPlatformResponse : RequestResponse {};
struct UpgradePlatformEnergyResponse : RequestResponse {};
struct RestorePlatformResponse : RequestResponse {};
struct RerollTournamentShipsResponse : RequestResponse {};

} // namespace corvane
