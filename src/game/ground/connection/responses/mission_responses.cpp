/*
 * Lays out the mission and co-op answers and registers them with their numbers. Describe is
 * written once for a family: the solo, world, friends, revenge and tournament starts inherit it
 * from StartMissionResponse, and accept, ready and reject from CoopResponseWithData. The derived
 * types therefore show up only in the types list, where each has its own entry.
 */
#include "game/ground/connection/responses/mission_responses.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane {

void StartMissionResponse::Describe(Fields<StartMissionResponse>& f) {
    f.Base<RequestResponse>();
    // Changing this line affects every start answer derived from StartMissionResponse.
    f("Response", &StartMissionResponse::Response).With(JsonKey{"response.response"});
}

void StartMissionResponse::ResponseData::Describe(Fields<ResponseData>& f) {
    f("Coop", &ResponseData::Coop);
}

void SelfAttackResponse::Describe(Fields<SelfAttackResponse>& f) {
    f.Base<RequestResponse>();
    // The payload has the same shape as that of a mission start, but no JsonKey is given, so the
    // two are not addressed alike in JSON.
    f("Response", &SelfAttackResponse::Response);
}

void SelfAttackResponse::ResponseData::Describe(Fields<ResponseData>& f) {
    f("Coop", &ResponseData::Coop);
}

void CompleteMissionResponse::Describe(Fields<CompleteMissionResponse>& f) {
    f.Base<RequestResponse>();
    f("Response", &CompleteMissionResponse::Response).With(JsonKey{"response.response"});
}

void CompleteMissionResponse::Data::Describe(Fields<Data>& f) {
    // Rewards lie one step below the record, so their full JSON path runs through
    // response.response first.
    f("Results", &Data::Results);
}

void CoopResponseWithData::Describe(Fields<CoopResponseWithData>& f) {
    f.Base<RequestResponse>();
    f("response", &CoopResponseWithData::response).With(JsonKey{"response.response"});
}

void CoopResponseWithData::Data::Describe(Fields<Data>& f) {
    f("message", &Data::message);
    f("status", &Data::status);
}

namespace {

// Both ResponseData records are listed, each under its own number, since equal fields do not make
// them the same type.
const WireTypes types = {
    WireScope::Responses,
    Wire<StartMissionResponse>(2515276194),
    Wire<StartMissionResponse::ResponseData>(4084627994),
    Wire<StartPveSoloResponse>(3094980066),
    Wire<StartPveWorldResponse>(2653919420),
    Wire<StartPvpSoloResponse>(1027847339),
    Wire<StartPvpWorldResponse>(189334305),
    Wire<StartPveFriendsResponse>(1693262267),
    Wire<StartRevengeSoloResponse>(3806985628),
    Wire<StartRevengeCoopResponse>(1164738785),
    Wire<StartRevengeResponse>(3022123301),
    Wire<StartTournamentBattleResponse>(4291313745),
    Wire<SelfAttackResponse>(3993485570),
    Wire<SelfAttackResponse::ResponseData>(1492142040),
    Wire<CompleteMissionResponse>(893431218),
    Wire<CompleteMissionResponse::Data>(292300071),
    Wire<IntermediateMissionResultResponse>(627329818),
    Wire<ResurrectResponse>(3748108990),
    Wire<StageUnlockResponse>(2044361243),
    Wire<ActivateSyncGameEventResponse>(1663834493),
    Wire<CoopResponseWithData>(827901470),
    Wire<CoopResponseWithData::Data>(2237806593),
    Wire<CoopAcceptResponse>(948271672),
    Wire<CoopReadyResponse>(2574506336),
    Wire<CoopRejectResponse>(2800940914),
};

} // namespace
} // namespace corvane
