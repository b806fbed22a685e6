/*
 * Describes the answers about carriers, tournaments and the patrol league, and numbers their types
 * under WireScope::Responses. An answer takes in the common part through Base<RequestResponse>()
 * and then gives its own fields a key plus a JsonKey, a dotted path below response. The records
 * inside those answers have neither the base nor a JsonKey and go by their plain keys. A change to
 * a field therefore has to cover both names where there are two.
 */
#include "game/ground/connection/responses/carrier_responses.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane {

void FindCarrierResponse::Describe(Fields<FindCarrierResponse>& f) {
    f.Base<RequestResponse>();
    // The path follows the pattern of the other answers, with response first and then the field's
    // name starting in lower case. This field is itself called Response, so the word appears twice
    // on purpose.
    f("Response", &FindCarrierResponse::Response).With(JsonKey{"response.response"});
}

void GetCarrierByFightIdResponse::Describe(Fields<GetCarrierByFightIdResponse>& f) {
    f.Base<RequestResponse>();
    f("Response", &GetCarrierByFightIdResponse::Response).With(JsonKey{"response.response"});
}

void GetCarrierByTournamentMemberResponse::Describe(Fields<GetCarrierByTournamentMemberResponse>& f) {
    f.Base<RequestResponse>();
    f("Carrier", &GetCarrierByTournamentMemberResponse::Carrier).With(JsonKey{"response.carrier"});
}

void GetTournamentBucketResponse::Describe(Fields<GetTournamentBucketResponse>& f) {
    f.Base<RequestResponse>();
    // Here the plain key is Members and the JSON path response.members; the two differ in case as
    // well as in depth, so one cannot stand in for the other.
    f("Members", &GetTournamentBucketResponse::Members).With(JsonKey{"response.members"});
}

void GetTournamentBattleLogResponse::Describe(Fields<GetTournamentBattleLogResponse>& f) {
    f.Base<RequestResponse>();
    f("Log", &GetTournamentBattleLogResponse::Log).With(JsonKey{"response.log"});
}

void GetTournamentBattleLogResponse::History::Describe(Fields<History>& f) {
    // History is a record inside Log, not an answer, so it has no status part to take in.
    f("Attack", &History::Attack);
    f("BattleTime", &History::BattleTime);
    f("EnemyId", &History::EnemyId);
    f("RatingDelta", &History::RatingDelta);
}

void GetTournamentEnemiesAttackRatingResponse::Describe(Fields<GetTournamentEnemiesAttackRatingResponse>& f) {
    f.Base<RequestResponse>();
    f("Enemies", &GetTournamentEnemiesAttackRatingResponse::Enemies).With(JsonKey{"response.enemies"});
}

void RerollTournamentEnemiesResponse::Describe(Fields<RerollTournamentEnemiesResponse>& f) {
    f.Base<RequestResponse>();
    f("Enemies", &RerollTournamentEnemiesResponse::Enemies).With(JsonKey{"response.enemies"});
    // A second field beside the list, with its own full path: a JsonKey starts from response again
    // and does not build on the entry above it.
    f("RerollTime", &RerollTournamentEnemiesResponse::RerollTime).With(JsonKey{"response.rerollTime"});
}

void GetPatrolLeagueInfoResponse::Describe(Fields<GetPatrolLeagueInfoResponse>& f) {
    f.Base<RequestResponse>();
    // Names the single record; its own fields are described separately in
    // PatrolPlayerRatingInfo::Describe below.
    f("PatrolPlayerRatingInfo", &GetPatrolLeagueInfoResponse::PatrolPlayerRatingInfo)
        .With(JsonKey{"response.patrolPlayerRatingInfo"});
}

void PatrolPlayerRatingInfo::Describe(Fields<PatrolPlayerRatingInfo>& f) {
    f("GenerateTime", &PatrolPlayerRatingInfo::GenerateTime);
    f("LastGrowTime", &PatrolPlayerRatingInfo::LastGrowTime);
    f("LeagueType", &PatrolPlayerRatingInfo::LeagueType);
    f("Position", &PatrolPlayerRatingInfo::Position);
    f("RatingPercents", &PatrolPlayerRatingInfo::RatingPercents);
    f("Scores", &PatrolPlayerRatingInfo::Scores);
    // A list of PatrolPlayerInfo records, which are described by the method that follows.
    f("TopInfo", &PatrolPlayerRatingInfo::TopInfo);
}

void PatrolPlayerInfo::Describe(Fields<PatrolPlayerInfo>& f) {
    f("LastGrowTime", &PatrolPlayerInfo::LastGrowTime);
    f("PlayerID", &PatrolPlayerInfo::PlayerID);
    f("Position", &PatrolPlayerInfo::Position);
    // Singular, for one player, whereas PatrolPlayerRatingInfo has Scores, a list. The keys differ
    // by one letter, so take care when moving fields between the two.
    f("Score", &PatrolPlayerInfo::Score);
}

namespace {

// The answers without fields are listed as well, since they need a number even though they have no
// Describe here. The records History, PatrolPlayerRatingInfo and PatrolPlayerInfo have lines
// beside the answers that contain them.
const WireTypes types = {
    WireScope::Responses,
    Wire<FindCarrierResponse>(452520046),
    Wire<GetCarrierByFightIdResponse>(3128803090),
    Wire<GetCarrierByTournamentMemberResponse>(2938642606),
    Wire<CarrierUpdateResponse>(2091639779),
    Wire<PlatformUpdateResponse>(827155669),
    Wire<CollectWreckagesResponse>(2336124541),
    Wire<SellPlatformResponse>(3204581053),
    Wire<UpgradePlatformEnergyResponse>(2131527235),
    Wire<RestorePlatformResponse>(1663674736),
    Wire<GetTournamentBucketResponse>(2348987862),
    Wire<GetTournamentBattleLogResponse>(3974417899),
    Wire<GetTournamentBattleLogResponse::History>(1116523745),
    Wire<GetTournamentEnemiesAttackRatingResponse>(2583468963),
    Wire<RerollTournamentEnemiesResponse>(1432820379),
    Wire<RerollTournamentShipsResponse>(1842423817),
    Wire<GetPatrolLeagueInfoResponse>(3098082136),
    Wire<PatrolPlayerRatingInfo>(291817027),
    Wire<PatrolPlayerInfo>(377339059),
};

} // namespace
} // namespace corvane
