/*
 * Gives the mode requests their field lists and their numbers. Each Describe names IRequest and
 * then the request's own members. Four types in the table have no Describe here because they add
 * no field: GetChallengeInfoRequest, RerollTournamentEnemiesRequest, GetTournamentBucketRequest
 * and GetTournamentBattleLogRequest. Three others also set a TextForm, whose $names have to match
 * the names passed to f.
 */
#include "game/ground/connection/requests/mode_requests.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane {

void RerollChallengeShipRequest::Describe(Fields<RerollChallengeShipRequest>& f) {
    f.Base<IRequest>();
    // The string and the member pointer are independent: renaming the member leaves the described
    // name as it was, while changing the string changes it.
    f("slot", &RerollChallengeShipRequest::slot);
}

void RerollBonusShipsRequest::Describe(Fields<RerollBonusShipsRequest>& f) {
    f.Base<IRequest>();
    f("config", &RerollBonusShipsRequest::config);
    f("free", &RerollBonusShipsRequest::free);
}

void RerollPointBonusShipsRequest::Describe(Fields<RerollPointBonusShipsRequest>& f) {
    f.Base<IRequest>();
    f("config", &RerollPointBonusShipsRequest::config);
    f("free", &RerollPointBonusShipsRequest::free);
    f("point", &RerollPointBonusShipsRequest::point);
}

void GetTeamUpModePointsRequest::Describe(Fields<GetTeamUpModePointsRequest>& f) {
    f.Base<IRequest>();
    // Named resourceId where the neighbouring requests say config, though both hold a ResourceId.
    f("resourceId", &GetTeamUpModePointsRequest::resourceId);
}

void GetPatrolLeagueInfoRequest::Describe(Fields<GetPatrolLeagueInfoRequest>& f) {
    f.Base<IRequest>();
    f("config", &GetPatrolLeagueInfoRequest::config);
}

void GetHelpersByConditionsRequest::Describe(Fields<GetHelpersByConditionsRequest>& f) {
    f.Base<IRequest>();
    f("mode", &GetHelpersByConditionsRequest::mode);
    // Complexity is listed before point, the other way round from MissionInfoReference.
    f("complexity", &GetHelpersByConditionsRequest::complexity);
    f("point", &GetHelpersByConditionsRequest::point);
    f("uids", &GetHelpersByConditionsRequest::uids);
}

void GetModeUsedShipsRequest::Describe(Fields<GetModeUsedShipsRequest>& f) {
    // The printed name is GetModeShipsRequest, without Used, so search printed text for that.
    f.With(TextForm{"(GetModeShipsRequest){ request=$request, config=$config }"});
    f.Base<IRequest>();
    f("config", &GetModeUsedShipsRequest::config);
}

void GetUniversalEventModeInfoRequest::Describe(Fields<GetUniversalEventModeInfoRequest>& f) {
    f.Base<IRequest>();
    f("config", &GetUniversalEventModeInfoRequest::config);
}

void ResetUniversalEventModeRequest::Describe(Fields<ResetUniversalEventModeRequest>& f) {
    f.Base<IRequest>();
    f("config", &ResetUniversalEventModeRequest::config);
}

void GetUniversalEventModifiersRequest::Describe(Fields<GetUniversalEventModifiersRequest>& f) {
    // Unlike the braced form above, this one has no $request, so the common part of the request is
    // not in the text.
    f.With(TextForm{"GetUniversalEventModifiersRequest(config = $config)"});
    f.Base<IRequest>();
    f("config", &GetUniversalEventModifiersRequest::config);
}

void ResetUniversalEventModifiersRequest::Describe(Fields<ResetUniversalEventModifiersRequest>& f) {
    f.Base<IRequest>();
    f("config", &ResetUniversalEventModifiersRequest::config);
}

void GetUniversalEventPointsRequest::Describe(Fields<GetUniversalEventPointsRequest>& f) {
    // A field added below would stay out of this text until its $name is added here as well.
    f.With(TextForm{"GetUniversalEventPointsRequest(config = $config)"});
    f.Base<IRequest>();
    f("config", &GetUniversalEventPointsRequest::config);
}

void ResetUniversalEventPointsRequest::Describe(Fields<ResetUniversalEventPointsRequest>& f) {
    f.Base<IRequest>();
    f("config", &ResetUniversalEventPointsRequest::config);
}

void RerollTournamentShipsRequest::Describe(Fields<RerollTournamentShipsRequest>& f) {
    f.Base<IRequest>();
    // The flag is described as freeOpen, where the bonus-ship rerolls say free.
    f("freeOpen", &RerollTournamentShipsRequest::freeOpen);
}

void GetTournamentEnemiesAttackRatingRequest::Describe(Fields<GetTournamentEnemiesAttackRatingRequest>& f) {
    f.Base<IRequest>();
    f("enemies", &GetTournamentEnemiesAttackRatingRequest::enemies);
}

void GetCarrierByTournamentMemberRequest::Describe(Fields<GetCarrierByTournamentMemberRequest>& f) {
    f.Base<IRequest>();
    f("playerId", &GetCarrierByTournamentMemberRequest::playerId);
}

namespace {

// Requests without fields stand here too, since a type with no Describe still needs its number.
// Nothing in this file uses types by name, so whatever it does happens while it is constructed.
// The order of that relative to the tables in other source files is not fixed by the language, so
// no table can count on another being ready.
const WireTypes types = {
    WireScope::Requests,
    Wire<GetChallengeInfoRequest>(3176748501),
    Wire<RerollChallengeShipRequest>(3325200125),
    Wire<RerollBonusShipsRequest>(3742112755),
    Wire<RerollPointBonusShipsRequest>(2432181884),
    Wire<GetTeamUpModePointsRequest>(4009075124),
    Wire<GetPatrolLeagueInfoRequest>(1093390808),
    Wire<GetHelpersByConditionsRequest>(2751155826),
    Wire<GetModeUsedShipsRequest>(2183118045),
    Wire<GetUniversalEventModeInfoRequest>(355756526),
    Wire<ResetUniversalEventModeRequest>(2594641089),
    Wire<GetUniversalEventModifiersRequest>(687987585),
    Wire<ResetUniversalEventModifiersRequest>(902792178),
    Wire<GetUniversalEventPointsRequest>(173877043),
    Wire<ResetUniversalEventPointsRequest>(3498329579),
    Wire<RerollTournamentShipsRequest>(2126899713),
    Wire<RerollTournamentEnemiesRequest>(3903804936),
    Wire<GetTournamentBucketRequest>(3706098728),
    Wire<GetTournamentBattleLogRequest>(1936153897),
    Wire<GetTournamentEnemiesAttackRatingRequest>(1671057494),
    Wire<GetCarrierByTournamentMemberRequest>(3546298897),
};

} // namespace
} // namespace corvane
