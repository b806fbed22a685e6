/*
 * Lists the fields of the mission and co-op requests and ties the types to their numbers. Requests
 * built on the mission and co-op templates call DescribeBase, which adds IRequest and the template
 * fields the type has, and then add their own. Those derived straight from RequestBase name
 * IRequest themselves. The struct's base decides which start is right: with f.Base alone an
 * inherited mission would be left out and the code would still compile.
 */
#include "game/ground/connection/requests/mission_requests.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane {

namespace {

// The fields of a generic base. The generated forms put them before the request's own, whatever their names.
template <class T>
void DescribeBase(Fields<T>& f) {
    // The type of f depends on T, so without the word template the < would be read as less-than.
    f.template Base<IRequest>();
    // The test is by name at compile time. For an inherited member, &T::name is a pointer to a
    // member of the base, and the cast makes it one of T. Digits sort before letters, so key "1"
    // puts the mission ahead of carrierOwner, which it would follow by name.
    if constexpr (requires { &T::missionInfoReference; })
        f("missionInfoReference", static_cast<MissionInfoReference T::*>(&T::missionInfoReference)).With(SortedAs{"1"});
    // StartRevengeSoloRequest gets the mission as "1" and flightId as "2", and skips the two co-op
    // fields.
    if constexpr (requires { &T::flightId; })
        f("flightId", static_cast<int64_t T::*>(&T::flightId)).With(SortedAs{"2"});
    // Key "1" can serve again because no request here has both a mission and a coop.
    if constexpr (requires { &T::coop; })
        f("coop", static_cast<uint64_t T::*>(&T::coop)).With(SortedAs{"1"});
    // None of the requests described below has a starter, so for them this branch is left out.
    if constexpr (requires { &T::starter; })
        f("starter", static_cast<PlayerId T::*>(&T::starter)).With(SortedAs{"2"});
}

} // namespace

// A record held inside requests, not a request, so it has no IRequest base to name.
void MissionInfoReference::Describe(Fields<MissionInfoReference>& f) {
    f("config", &MissionInfoReference::config);
    f("point", &MissionInfoReference::point);
    f("complexity", &MissionInfoReference::complexity);
    f("ship", &MissionInfoReference::ship);
}

void StartPveSoloRequest::Describe(Fields<StartPveSoloRequest>& f) {
    DescribeBase(f);
    f("powerUps", &StartPveSoloRequest::powerUps);
}

void StartPveWorldRequest::Describe(Fields<StartPveWorldRequest>& f) {
    DescribeBase(f);
}

void StartPvpSoloRequest::Describe(Fields<StartPvpSoloRequest>& f) {
    DescribeBase(f);
}

void StartPvpWorldRequest::Describe(Fields<StartPvpWorldRequest>& f) {
    DescribeBase(f);
}

void StartPveFriendsRequest::Describe(Fields<StartPveFriendsRequest>& f) {
    DescribeBase(f);
    // The JSON key has a capital U, while the field's own name stays uids.
    f("uids", &StartPveFriendsRequest::uids).With(JsonKey{"Uids"});
}

void StartRevengeSoloRequest::Describe(Fields<StartRevengeSoloRequest>& f) {
    DescribeBase(f);
}

// Despite its name it has no coop field: it derives from StartRevengeRequets, so DescribeBase
// finds the mission and flightId.
void StartRevengeCoopRequest::Describe(Fields<StartRevengeCoopRequest>& f) {
    DescribeBase(f);
}

void StartTournamentBattleRequest::Describe(Fields<StartTournamentBattleRequest>& f) {
    DescribeBase(f);
    f("carrierOwner", &StartTournamentBattleRequest::carrierOwner);
    f("powerUps", &StartTournamentBattleRequest::powerUps);
}

void CompleteMissionRequest::Describe(Fields<CompleteMissionRequest>& f) {
    f.Base<IRequest>();
    f("result", &CompleteMissionRequest::result);
}

void IntermediateMissionResultRequest::Describe(Fields<IntermediateMissionResultRequest>& f) {
    f.Base<IRequest>();
    f("result", &IntermediateMissionResultRequest::result);
}

void ResurrectRequest::Describe(Fields<ResurrectRequest>& f) {
    f.Base<IRequest>();
    f("ship", &ResurrectRequest::ship);
    f("resurrectPayIdx", &ResurrectRequest::resurrectPayIdx);
}

void RemoteResurrectRequest::Describe(Fields<RemoteResurrectRequest>& f) {
    f.Base<IRequest>();
    f("state", &RemoteResurrectRequest::state);
}

void CoopAcceptRequest::Describe(Fields<CoopAcceptRequest>& f) {
    DescribeBase(f);
}

void CoopReadyRequest::Describe(Fields<CoopReadyRequest>& f) {
    DescribeBase(f);
    f("ship", &CoopReadyRequest::ship).With(JsonKey{"shipId"});
    f("shipMates", &CoopReadyRequest::shipMates);
}

void CoopRejectRequest::Describe(Fields<CoopRejectRequest>& f) {
    DescribeBase(f);
    f("cause", &CoopRejectRequest::cause);
}

namespace {

// MissionInfoReference has its own number beside the requests that carry it, although it has no
// action or reply.
const WireTypes types = {
    WireScope::Requests,
    Wire<MissionInfoReference>(1084587721),
    Wire<StartPveSoloRequest>(193170976),
    Wire<StartPveWorldRequest>(662298847),
    Wire<StartPvpSoloRequest>(3981177688),
    Wire<StartPvpWorldRequest>(2722361750),
    Wire<StartPveFriendsRequest>(1979315921),
    Wire<StartRevengeSoloRequest>(3473304379),
    Wire<StartRevengeCoopRequest>(1074819137),
    Wire<StartTournamentBattleRequest>(1128709889),
    Wire<CompleteMissionRequest>(2038634475),
    Wire<IntermediateMissionResultRequest>(1916055365),
    Wire<ResurrectRequest>(3897151696),
    Wire<RemoteResurrectRequest>(648602354),
    Wire<CoopAcceptRequest>(1542637542),
    Wire<CoopReadyRequest>(97147432),
    Wire<CoopRejectRequest>(1059919284),
};

} // namespace
} // namespace corvane
